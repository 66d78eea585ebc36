#ifndef VIREO_SQLENGINE_ETSUMDISTINCTINTERVALSECONDAGGRFN_H
#define VIREO_SQLENGINE_ETSUMDISTINCTINTERVALSECONDAGGRFN_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // SUM(DISTINCT x) over the interval kinds with seconds (DAY, HOUR and
    // MINUTE TO SECOND, SECOND), delivered in the argument's own type: the
    // distinct values added at the argument's fractional-seconds precision,
    // NULL for none. The 4 members are instantiated in the family's source.
    template <typename R, typename A>
    class ETSumDistinctIntervalSecondAggrFn : public ETDistinctAggregateFn<R, A>
    {
        static_assert(std::is_same<R, A>::value, "the sum has the argument's type");

    public:
        // The metadata and the cancellation flag must outlive the node.
        ETSumDistinctIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                          const Support::SqlTypeMetadata& in_metadata,
                                          const std::atomic<bool>& in_isCanceled, RURExtExecutorContext& in_context);

        ~ETSumDistinctIntervalSecondAggrFn() override;

        // "ETSumDistinctIntervalSecondAggrFn".
        Support::vireo_wstring GetLogString() const override;

        // The base's, into an output of the argument's type; the sum then
        // meets the output's leading precision.
        bool RetrieveData(Support::DataRequest& io_request) override;

    protected:
        bool CalculateValue(R& out_value) override;

    private:
        vireo_int16 m_fractionPrecision;
    };

#define VIREO_ET_SUM_DISTINCT_SECONDS_EXTERN(in_r, in_a)                                                           \
    extern template class ETSumDistinctIntervalSecondAggrFn<in_r, in_a>

    VIREO_ET_SECOND_INTERVAL_MEMBERS(VIREO_ET_SUM_DISTINCT_SECONDS_EXTERN);

#undef VIREO_ET_SUM_DISTINCT_SECONDS_EXTERN
}
}

#endif
