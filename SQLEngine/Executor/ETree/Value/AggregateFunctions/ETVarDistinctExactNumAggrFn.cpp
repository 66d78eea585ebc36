/*
 * Computes the sample or population variance of distinct exact numerics, staying in exact
 * arithmetic throughout. CalculateValue gathers a count, a sum and a sum of squares from the
 * values the base class steps through, and combines them once at the end.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"

namespace
{
    const char* const VAR_DISTINCT_EXACT_FILE = "Executor/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn";
}

namespace Vireo
{
namespace SQLEngine
{
    ETVarDistinctExactNumAggrFn::ETVarDistinctExactNumAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                                             const Support::SqlTypeMetadata& in_metadata,
                                                             vireo_int16 in_resultScale,
                                                             const std::atomic<bool>& in_isCanceled,
                                                             RURExtExecutorContext& in_context, bool in_isPopulation) :
        ETDistinctAggregateFn<Support::ZUZExactNumericType, Support::ZUZExactNumericType>(
            std::move(in_operand), in_metadata, in_isPopulation ? SE_FUNCT_VAR_POP : SE_FUNCT_VAR, in_isCanceled,
            in_context),
        m_resultScale(in_resultScale),
        m_isPopulation(in_isPopulation)
    {
    }

    ETVarDistinctExactNumAggrFn::~ETVarDistinctExactNumAggrFn()
    {
    }

    Support::vireo_wstring ETVarDistinctExactNumAggrFn::GetLogString() const
    {
        return Support::vireo_wstring(m_isPopulation ? L"ETVarDistinctExactNumAggrFn - Population"
                                                     : L"ETVarDistinctExactNumAggrFn - Sample");
    }

    bool ETVarDistinctExactNumAggrFn::RetrieveData(Support::DataRequest& io_request)
    {
        CheckAggrResultType<Support::ZUZExactNumericType>(io_request, *m_metadata, VAR_DISTINCT_EXACT_FILE, __LINE__);
        return ETDistinctAggregateFn<Support::ZUZExactNumericType, Support::ZUZExactNumericType>::RetrieveData(
            io_request);
    }

    // The textbook formula over two sums serves here, where the double version needs a running
    // mean. Returns true, with out_value left default-constructed, when the count allows no
    // variance.
    bool ETVarDistinctExactNumAggrFn::CalculateValue(Support::ZUZExactNumericType& out_value)
    {
        out_value = Support::ZUZExactNumericType();
        Support::ZUZExactNumericType sum;
        Support::ZUZExactNumericType sumOfSquares;
        Support::ZUZExactNumericType value;
        unsigned long long count = 0;
        while (MoveToNextDistinctValue())
        {
            GetDistinctValue(value);
            ++count;
            sum += value;
            sumOfSquares += value * value;
        }
        vireo_uint64 divisor = 0;
        // Has to precede the formula, which divides by count as well as by divisor: a group
        // without values must leave here.
        if (!VarianceDivisor(count, m_isPopulation, divisor))
        {
            return true;
        }
        // For 2, 4 and 9 the sum is 15 and the sum of squares 101, so the bracket is 101 - 225 / 3
        // = 26, which is then divided by the divisor.
        out_value = (sumOfSquares - (sum * sum) / count) / static_cast<unsigned long long>(divisor);
        // Rounding waits until the end, so that no rounding to the result scale enters the sums.
        out_value.Round(m_resultScale);
        return false;
    }
}
}
