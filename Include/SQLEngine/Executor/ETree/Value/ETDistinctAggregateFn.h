#ifndef VIREO_SQLENGINE_ETDISTINCTAGGREGATEFN_H
#define VIREO_SQLENGINE_ETDISTINCTAGGREGATEFN_H

#include <atomic>

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/ETAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETDistinctValueStore.h"
#include "Support/AutoPtr.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtExecutorContext;

    // The base of the sort-based DISTINCT aggregates, computing R from
    // argument values read back as A: a group's non-NULL argument values are
    // collected, duplicates included, and at the first read the subclass's
    // CalculateValue walks each distinct value once, in ascending order. The
    // result is cached until Reset starts the next group. Only the members
    // an aggregate derives from are instantiated (in the family's source).
    template <typename R, typename A>
    class ETDistinctAggregateFn : public ETAggregateFn
    {
    public:
        ~ETDistinctAggregateFn() override;

        // 23.
        ETNodeType GetNodeType() const override;

        // Closes the operand and empties the store; the cached result stays
        // until Reset.
        void Close() override;

        // A new group: the store emptied, nothing cached.
        void Reset() override;

        // The group's result, computed at the first call and repeated after
        // it; false. A cancellation raised meanwhile comes out here.
        bool RetrieveData(Support::DataRequest& io_request) override;

        // The operand's current value joins the group unless it is NULL.
        // After the result was computed: assertion "!m_hasCachedValue".
        void Update() override;

    protected:
        // The metadata and the cancellation flag must outlive the node.
        ETDistinctAggregateFn(Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
                              SEAggrFunctionID in_aggregationType, const std::atomic<bool>& in_isCanceled,
                              RURExtExecutorContext& in_context);

        // The group's result into out_value; true for NULL.
        virtual bool CalculateValue(R& out_value) = 0;

        // The next distinct value; false when none is left.
        bool MoveToNextDistinctValue();

        // The current distinct value; fixed-size arguments only.
        void GetDistinctValue(A& out_value);

    private:
        Support::AutoPtr<ETDistinctValueStore> m_valueStore;
        R m_cachedValue;
        bool m_hasCachedValue;
        bool m_isCachedValueNull;
        bool m_hasCurrentValue;
    };

#define VIREO_ET_DISTINCT_AGGREGATE_MEMBERS(in_macro)                                                              \
    VIREO_ET_SUM_AVG_MEMBERS(in_macro);                                                                            \
    in_macro(unsigned long long, unsigned long long);                                                              \
    VIREO_ET_SECOND_INTERVAL_MEMBERS(in_macro)

#define VIREO_ET_DISTINCT_AGGREGATE_EXTERN(in_r, in_a) extern template class ETDistinctAggregateFn<in_r, in_a>

    VIREO_ET_DISTINCT_AGGREGATE_MEMBERS(VIREO_ET_DISTINCT_AGGREGATE_EXTERN);

#undef VIREO_ET_DISTINCT_AGGREGATE_EXTERN
}
}

#endif
