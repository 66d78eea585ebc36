/*
 * Averages the distinct values of a second interval, keeping whole seconds and their fraction
 * apart so that the fraction stays exact while summing. RetrieveData checks the requested result
 * type before the distinct base class takes over. CalculateValue converts each value to a signed
 * wide sum, adds it, and divides once at the end.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgDistinctIntervalSecondAggrFn.h"

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "Support/SqlTypeMetadata.h"

namespace
{
    const char* const AVG_DISTINCT_INTERVAL_SECOND_FILE =
        "Executor/ETree/Value/AggregateFunctions/ETAvgDistinctIntervalSecondAggrFn";
}

namespace Vireo
{
namespace SQLEngine
{
    // The argument's precision becomes the number of fraction digits for both adding and dividing,
    // so it must be from 0 to 9.
    template <typename R, typename A>
    ETAvgDistinctIntervalSecondAggrFn<R, A>::ETAvgDistinctIntervalSecondAggrFn(
        Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
        const std::atomic<bool>& in_isCanceled, RURExtExecutorContext& in_context) :
        ETDistinctAggregateFn<R, A>(std::move(in_operand), in_metadata, SE_FUNCT_AVG, in_isCanceled, in_context),
        m_precision(in_metadata.GetPrecision())
    {
    }

    template <typename R, typename A>
    ETAvgDistinctIntervalSecondAggrFn<R, A>::~ETAvgDistinctIntervalSecondAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETAvgDistinctIntervalSecondAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(L"ETAvgDistinctIntervalSecondAggrFn");
    }

    template <typename R, typename A>
    bool ETAvgDistinctIntervalSecondAggrFn<R, A>::RetrieveData(Support::DataRequest& io_request)
    {
        CheckAggrResultType<R>(io_request, *this->m_metadata, AVG_DISTINCT_INTERVAL_SECOND_FILE, __LINE__);
        return ETDistinctAggregateFn<R, A>::RetrieveData(io_request);
    }

    template <typename R, typename A>
    bool ETAvgDistinctIntervalSecondAggrFn<R, A>::CalculateValue(R& out_value)
    {
        out_value = R();
        // Starts as a non-negative zero; negative intervals are handled by the sign flag during
        // addition.
        ETWideSecondSum sum{ 0, 0, false };
        vireo_uint64 count = 0;
        while (this->MoveToNextDistinctValue())
        {
            A value = A();
            this->GetDistinctValue(value);
            // 22015 with the argument's interval precision once the whole
            // seconds would pass 64 bits.
            if (!AddToWideSecondSum(sum, ETIntervalSeconds<A>::ToSeconds(value), m_precision))
            {
                ThrowLeadingPrecisionExceeded(this->m_metadata->GetIntervalPrecision());
            }
            ++count;
        }
        // Leaves before the division, which requires a non-zero count; true reports that there is
        // no average.
        if (0 == count)
        {
            return true;
        }
        // At precision 1, 1.5 and 2.0 sum to 3.5. Halved, that is 1 second and 15 / 2 = 7 tenths,
        // so 1.7: the last digit is truncated, not rounded.
        out_value = ETIntervalSeconds<R>::FromSeconds(DivideWideSecondSum(sum, count, m_precision));
        return false;
    }

#define VIREO_ET_AVG_DISTINCT_SECONDS_MEMBER(in_r, in_a) template class ETAvgDistinctIntervalSecondAggrFn<in_r, in_a>

    VIREO_ET_SECOND_INTERVAL_MEMBERS(VIREO_ET_AVG_DISTINCT_SECONDS_MEMBER);

#undef VIREO_ET_AVG_DISTINCT_SECONDS_MEMBER
}
}
