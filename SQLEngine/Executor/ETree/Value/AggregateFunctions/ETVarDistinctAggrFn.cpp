/*
 * Computes the sample or population variance of a group's distinct values as a double. The base
 * class supplies the distinct values one at a time, and CalculateValue folds them in a single pass
 * with a running mean, so no list of values is kept here. RetrieveData checks the result type and
 * then leaves the work to the base class.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn.h"

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"

namespace
{
    const char* const VAR_DISTINCT_FILE = "Executor/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn";
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETVarDistinctAggrFn<R, A>::ETVarDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                                   const Support::SqlTypeMetadata& in_metadata,
                                                   vireo_int16 in_resultScale, const std::atomic<bool>& in_isCanceled,
                                                   RURExtExecutorContext& in_context, bool in_isPopulation) :
        ETDistinctAggregateFn<R, A>(std::move(in_operand), in_metadata, in_isPopulation ? SE_FUNCT_VAR_POP : SE_FUNCT_VAR,
                                    in_isCanceled, in_context),
        m_resultScale(in_resultScale),
        m_isPopulation(in_isPopulation)
    {
    }

    template <typename R, typename A>
    ETVarDistinctAggrFn<R, A>::~ETVarDistinctAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETVarDistinctAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(m_isPopulation ? L"ETVarDistinctAggrFn - Population"
                                                     : L"ETVarDistinctAggrFn - Sample");
    }

    // The check comes first, so that a result holder of the wrong type is met before the base
    // class goes through the distinct values.
    template <typename R, typename A>
    bool ETVarDistinctAggrFn<R, A>::RetrieveData(Support::DataRequest& io_request)
    {
        CheckAggrResultType<R>(io_request, *this->m_metadata, VAR_DISTINCT_FILE, __LINE__);
        return ETDistinctAggregateFn<R, A>::RetrieveData(io_request);
    }

    // Welford's method: it avoids subtracting two large, nearly equal sums, which would cost a
    // double its digits. Returns true, with out_value left at 0.0, when the count allows no
    // variance.
    template <typename R, typename A>
    bool ETVarDistinctAggrFn<R, A>::CalculateValue(R& out_value)
    {
        out_value = 0.0;
        double mean = 0.0;
        double sumSqDiff = 0.0;
        vireo_uint64 count = 0;
        while (this->MoveToNextDistinctValue())
        {
            A value = A();
            this->GetDistinctValue(value);
            const double x = static_cast<double>(value);
            ++count;
            const double delta = x - mean;
            mean = mean + delta / static_cast<double>(count);
            // Uses the old mean in delta and the new one in x - mean, so the mean must be updated
            // in between. For 2, 4 and 9 the mean goes 2, 3, 5 and sumSqDiff goes 0, 2, 26.
            sumSqDiff = sumSqDiff + (x - mean) * delta;
        }
        vireo_uint64 divisor = 0;
        if (!VarianceDivisor(count, m_isPopulation, divisor))
        {
            return true;
        }
        out_value = sumSqDiff / static_cast<double>(divisor);
        return false;
    }

    template class ETVarDistinctAggrFn<double, signed char>;
    template class ETVarDistinctAggrFn<double, unsigned char>;
    template class ETVarDistinctAggrFn<double, short>;
    template class ETVarDistinctAggrFn<double, unsigned short>;
    template class ETVarDistinctAggrFn<double, int>;
    template class ETVarDistinctAggrFn<double, unsigned int>;
    template class ETVarDistinctAggrFn<double, long long>;
    template class ETVarDistinctAggrFn<double, unsigned long long>;
    template class ETVarDistinctAggrFn<double, float>;
    template class ETVarDistinctAggrFn<double, double>;
}
}
