/*
 * Sums distinct intervals with a seconds part. It follows the same path as a plain distinct sum,
 * with the base class stepping through the distinct values, but adds with the interval type's own
 * Add, which needs the fraction precision taken from the metadata at construction.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumDistinctIntervalSecondAggrFn.h"

#include "Support/SqlTypeMetadata.h"

namespace
{
    const char* const SUM_DISTINCT_INTERVAL_SECOND_FILE =
        "Executor/ETree/Value/AggregateFunctions/ETSumDistinctIntervalSecondAggrFn";
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETSumDistinctIntervalSecondAggrFn<R, A>::ETSumDistinctIntervalSecondAggrFn(
        Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
        const std::atomic<bool>& in_isCanceled, RURExtExecutorContext& in_context) :
        ETDistinctAggregateFn<R, A>(std::move(in_operand), in_metadata, SE_FUNCT_SUM, in_isCanceled, in_context),
        m_fractionPrecision(in_metadata.GetPrecision())
    {
    }

    template <typename R, typename A>
    ETSumDistinctIntervalSecondAggrFn<R, A>::~ETSumDistinctIntervalSecondAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETSumDistinctIntervalSecondAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(L"ETSumDistinctIntervalSecondAggrFn");
    }

    template <typename R, typename A>
    bool ETSumDistinctIntervalSecondAggrFn<R, A>::RetrieveData(Support::DataRequest& io_request)
    {
        // The helper receives the base's read as a callback; the lambda captures this, so it may
        // be used only while the node lives.
        return ReadDistinctSum<R>(io_request, *this->m_metadata, SUM_DISTINCT_INTERVAL_SECOND_FILE, __LINE__,
                                  [this](Support::DataRequest& io_r) {
                                      return ETDistinctAggregateFn<R, A>::RetrieveData(io_r);
                                  });
    }

    // Starts from a default interval and returns true if no distinct value came, in which case
    // out_value is just that start value.
    template <typename R, typename A>
    bool ETSumDistinctIntervalSecondAggrFn<R, A>::CalculateValue(R& out_value)
    {
        out_value = R();
        vireo_uint64 count = 0;
        while (this->MoveToNextDistinctValue())
        {
            A value = A();
            this->GetDistinctValue(value);
            ++count;
            // The sum is the return value of Add, so it has to be assigned back. The same
            // precision is used at each step.
            out_value = out_value.Add(value, m_fractionPrecision);
        }
        return 0 == count;
    }

#define VIREO_ET_SUM_DISTINCT_SECONDS_MEMBER(in_r, in_a) template class ETSumDistinctIntervalSecondAggrFn<in_r, in_a>

    VIREO_ET_SECOND_INTERVAL_MEMBERS(VIREO_ET_SUM_DISTINCT_SECONDS_MEMBER);

#undef VIREO_ET_SUM_DISTINCT_SECONDS_MEMBER
}
}
