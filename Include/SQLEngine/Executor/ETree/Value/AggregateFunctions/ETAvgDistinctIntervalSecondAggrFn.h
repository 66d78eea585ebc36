#ifndef VIREO_SQLENGINE_ETAVGDISTINCTINTERVALSECONDAGGRFN_H
#define VIREO_SQLENGINE_ETAVGDISTINCTINTERVALSECONDAGGRFN_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/ETDistinctAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // AVG(DISTINCT x) over the interval kinds with seconds, delivered in the
    // argument's own type: the distinct values added in a wide total at the
    // argument's fractional-seconds precision and divided once, NULL for
    // none. The 4 members are instantiated in the family's source.
    template <typename R, typename A>
    class ETAvgDistinctIntervalSecondAggrFn : public ETDistinctAggregateFn<R, A>
    {
        static_assert(std::is_same<R, A>::value, "the average has the argument's type");

    public:
        // The metadata and the cancellation flag must outlive the node.
        ETAvgDistinctIntervalSecondAggrFn(Support::SharedPtr<ETValueExpr> in_operand,
                                          const Support::SqlTypeMetadata& in_metadata,
                                          const std::atomic<bool>& in_isCanceled, RURExtExecutorContext& in_context);

        ~ETAvgDistinctIntervalSecondAggrFn() override;

        // "ETAvgDistinctIntervalSecondAggrFn".
        Support::vireo_wstring GetLogString() const override;

        // The base's, into an output of the argument's type (HY004
        // otherwise, before anything is written).
        bool RetrieveData(Support::DataRequest& io_request) override;

    protected:
        bool CalculateValue(R& out_value) override;

    private:
        vireo_int16 m_precision;
    };

#define VIREO_ET_AVG_DISTINCT_SECONDS_EXTERN(in_r, in_a)                                                           \
    extern template class ETAvgDistinctIntervalSecondAggrFn<in_r, in_a>

    VIREO_ET_SECOND_INTERVAL_MEMBERS(VIREO_ET_AVG_DISTINCT_SECONDS_EXTERN);

#undef VIREO_ET_AVG_DISTINCT_SECONDS_EXTERN
}
}

#endif
