#ifndef VIREO_SQLENGINE_ETAVGDISTINCTAGGRFN_H
#define VIREO_SQLENGINE_ETAVGDISTINCTAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/ETDistinctAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // AVG(DISTINCT x) in the sort-based design: the average of the group's
    // distinct non-NULL values, NULL for none, summed as AVG sums (double in
    // ascending order, the exact numeric exactly, intervals in a wide total)
    // and divided once. R is double for the integer, BIT and floating types,
    // the exact numeric (rounded to the result scale) for NUMERIC and
    // DECIMAL, the argument's own type for the interval kinds without
    // seconds. The 16 members are instantiated in the family's source.
    template <typename R, typename A>
    class ETAvgDistinctAggrFn : public ETDistinctAggregateFn<R, A>
    {
    public:
        // The metadata and the cancellation flag must outlive the node;
        // in_resultScale is the AVG result type's (read by the exact member).
        ETAvgDistinctAggrFn(Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
                            vireo_int16 in_resultScale, const std::atomic<bool>& in_isCanceled,
                            RURExtExecutorContext& in_context);

        ~ETAvgDistinctAggrFn() override;

        // "ETAvgDistinctAggrFn".
        Support::vireo_wstring GetLogString() const override;

        // The base's, into an output that holds an R (HY004 otherwise,
        // before anything is written).
        bool RetrieveData(Support::DataRequest& io_request) override;

    protected:
        bool CalculateValue(R& out_value) override;

        vireo_int16 m_resultScale;
    };

#define VIREO_ET_AVG_DISTINCT_EXTERN(in_r, in_a) extern template class ETAvgDistinctAggrFn<in_r, in_a>

    VIREO_ET_SUM_AVG_MEMBERS(VIREO_ET_AVG_DISTINCT_EXTERN);

#undef VIREO_ET_AVG_DISTINCT_EXTERN
}
}

#endif
