/*
 * Averages the distinct values of an argument, for double, exact numeric and interval results.
 * RetrieveData checks the requested result type and leaves the rest to the distinct base class.
 * CalculateValue draws the values from that base one at a time, adds them through ETAggrSumOf and
 * divides by their number, in a way chosen at compile time by the result type.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgDistinctAggrFn.h"

#include <type_traits>

namespace
{
    const char* const AVG_DISTINCT_FILE = "Executor/ETree/Value/AggregateFunctions/ETAvgDistinctAggrFn";
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETAvgDistinctAggrFn<R, A>::ETAvgDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                                   const Support::SqlTypeMetadata& in_metadata,
                                                   vireo_int16 in_resultScale, const std::atomic<bool>& in_isCanceled,
                                                   RURExtExecutorContext& in_context) :
        ETDistinctAggregateFn<R, A>(std::move(in_operand), in_metadata, SE_FUNCT_AVG, in_isCanceled, in_context),
        m_resultScale(in_resultScale)
    {
    }

    template <typename R, typename A>
    ETAvgDistinctAggrFn<R, A>::~ETAvgDistinctAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETAvgDistinctAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(L"ETAvgDistinctAggrFn");
    }

    template <typename R, typename A>
    bool ETAvgDistinctAggrFn<R, A>::RetrieveData(Support::DataRequest& io_request)
    {
        // Checked before the base does its work, so a wrong result type is reported with this file
        // and line.
        CheckAggrResultType<R>(io_request, *this->m_metadata, AVG_DISTINCT_FILE, __LINE__);
        return ETDistinctAggregateFn<R, A>::RetrieveData(io_request);
    }

    // Returns true when there was no value to average, leaving out_value at its default. For 2, 2
    // and 4 the sum is 6 and the count 2, so the average is 3.
    template <typename R, typename A>
    bool ETAvgDistinctAggrFn<R, A>::CalculateValue(R& out_value)
    {
        typedef ETAggrSumOf<R, A> Summation;
        out_value = R();
        typename Summation::Sum sum = Summation::Zero();
        // 64 bits on every target: a count of more than 2^32 distinct values
        // must not wrap into a wrong average.
        vireo_uint64 count = 0;
        while (this->MoveToNextDistinctValue())
        {
            A value = A();
            this->GetDistinctValue(value);
            sum = Summation::Add(sum, value, *this->m_metadata);
            ++count;
        }
        if (0 == count)
        {
            return true;
        }
        // Only the branch for R is compiled; the sum has a different type in each, and the other
        // divisions need not be valid for it.
        if constexpr (std::is_same<R, double>::value)
        {
            out_value = sum / static_cast<double>(count);
        }
        else if constexpr (std::is_same<R, Support::ZUZExactNumericType>::value)
        {
            out_value = sum / static_cast<unsigned long long>(count);
            // Rounded after the division, so 10 over 3 at result scale 2 gives 3.33.
            out_value.Round(m_resultScale);
        }
        else
        {
            // Intervals truncate instead of rounding: 7 units over 2 values give 3.
            const ETWideIntervalSum average = DivideWideIntervalSum(sum, count);
            out_value = ETIntervalUnits<R>::FromUnits(average.m_units, average.m_isNegative);
        }
        return false;
    }

#define VIREO_ET_AVG_DISTINCT_INSTANCE(in_r, in_a) template class ETAvgDistinctAggrFn<in_r, in_a>

    // The member bodies are in this source file, so other units rely on the pairs instantiated
    // here.
    VIREO_ET_SUM_AVG_MEMBERS(VIREO_ET_AVG_DISTINCT_INSTANCE);

#undef VIREO_ET_AVG_DISTINCT_INSTANCE
}
}
