/*
 * Sums the distinct values of the operand. The base class provides the distinct values one at a
 * time, CalculateValue adds them up, and RetrieveData wraps the base's read in the shared
 * distinct-sum helper. The inputs 3, 3 and 5 give 8.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn.h"

namespace
{
    const char* const SUM_DISTINCT_FILE = "Executor/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn";
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETSumDistinctAggrFn<R, A>::ETSumDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                                   const Support::SqlTypeMetadata& in_metadata,
                                                   const std::atomic<bool>& in_isCanceled,
                                                   RURExtExecutorContext& in_context) :
        ETDistinctAggregateFn<R, A>(std::move(in_operand), in_metadata, SE_FUNCT_SUM, in_isCanceled, in_context)
    {
    }

    template <typename R, typename A>
    ETSumDistinctAggrFn<R, A>::~ETSumDistinctAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETSumDistinctAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(L"ETSumDistinctAggrFn");
    }

    template <typename R, typename A>
    bool ETSumDistinctAggrFn<R, A>::RetrieveData(Support::DataRequest& io_request)
    {
        return ReadDistinctSum<R>(io_request, *this->m_metadata, SUM_DISTINCT_FILE, __LINE__,
                                  [this](Support::DataRequest& io_r) {
                                      // Qualified with the base class, since a plain call would
                                      // come back to this override without end.
                                      return ETDistinctAggregateFn<R, A>::RetrieveData(io_r);
                                  });
    }

    // Uses up the distinct values in a single pass and returns true when there were none, which
    // sets an empty input apart from a sum of zero.
    template <typename R, typename A>
    bool ETSumDistinctAggrFn<R, A>::CalculateValue(R& out_value)
    {
        out_value = R();
        vireo_uint64 count = 0;
        while (this->MoveToNextDistinctValue())
        {
            A value = A();
            this->GetDistinctValue(value);
            ++count;
            ETDistinctSumOf<R, A>::Add(out_value, value, *this->m_metadata);
        }
        // The distinct values -5 and 5 give a sum of 0 with a count of 2, so false is returned and
        // 0 is a real result.
        return 0 == count;
    }

#define VIREO_ET_SUM_DISTINCT_INSTANCE(in_r, in_a) template class ETSumDistinctAggrFn<in_r, in_a>

    VIREO_ET_SUM_AVG_MEMBERS(VIREO_ET_SUM_DISTINCT_INSTANCE);

#undef VIREO_ET_SUM_DISTINCT_INSTANCE
}
}
