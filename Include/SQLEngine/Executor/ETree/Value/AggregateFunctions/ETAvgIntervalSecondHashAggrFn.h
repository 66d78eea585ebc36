#ifndef VIREO_SQLENGINE_ETAVGINTERVALSECONDHASHAGGRFN_H
#define VIREO_SQLENGINE_ETAVGINTERVALSECONDHASHAGGRFN_H

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // AVG without DISTINCT over the interval kinds with seconds (DAY, HOUR
    // and MINUTE TO SECOND, SECOND), in the hash design. Their fraction
    // counts units of 10^-p seconds, so every state carries the argument's
    // fractional-seconds precision p beside its count and its wide total,
    // and every operation takes p from the state it works on (a merge from
    // the left state). The 4 members are instantiated in the family's
    // source.
    template <typename T>
    class ETAvgIntervalSecondHashAggrFn : public ETHashAggregateFn
    {
    public:
        // One group's state: raw bytes the store copies, moves and spills;
        // each group's is a copy of the wrapper's, so all share its p.
        struct State
        {
            vireo_uint64 m_count;
            ETWideSecondSum m_sum;
            vireo_int16 m_precision;

            explicit State(vireo_int16 in_precision) : m_count(0), m_sum{ 0, 0, false }, m_precision(in_precision)
            {
                Reset();
            }

            // p stays.
            void Reset()
            {
                m_count = 0;
                m_sum = ETWideSecondSum{ 0, 0, false };
            }
        };

        class AvgIntervalSecondFnStateManager : public AggrFnStateManager
        {
        public:
            explicit AvgIntervalSecondFnStateManager(const Support::SqlTypeMetadata& in_metadata);

            ~AvgIntervalSecondFnStateManager() override;

            // With p the precision of the argument's metadata.
            void ConstructState(void* io_state) override;

            // Owns nothing; a null state aborts the process.
            void DestroyState(ETAllocator& in_allocator, void* io_state) noexcept override;

            // At the left state's p; the result keeps its own p.
            void MergeState(ETAllocator& in_leftAllocator, void* in_leftState, ETAllocator& in_rightAllocator,
                            void* in_rightState, ETAllocator& in_resultAllocator, void* io_resultState) override;

            void ResetState(ETAllocator& in_allocator, void* io_state) override;

            // NULL at count 0, else the total divided by the whole count.
            bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                       void* in_state) override;
        };

        class AvgIntervalSecondFnStateUpdater : public AggrFnStateUpdater
        {
        public:
            // The argument's value is read through a pointer into its
            // fixed-size holder, taken once.
            AvgIntervalSecondFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                            const Support::SqlTypeMetadata& in_metadata);

            ~AvgIntervalSecondFnStateUpdater() override;

            // A NULL argument, or a failing read or addition, leaves the
            // state as it was.
            void UpdateState(ETAllocator& in_allocator, void* io_state) override;

        private:
            const T* m_data;
        };

        // The metadata is the argument's; it must outlive the aggregate.
        ETAvgIntervalSecondHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                      SEAggrFunctionID in_aggregationType, SESetQuantifier in_quantifierType);

        ~ETAvgIntervalSecondHashAggrFn() override;

        // "ETAvgIntervalSecondHashAggrFn".
        Support::vireo_wstring GetLogString() const override;

        vireo_uint32 GetStateSize() const override;
        vireo_uint32 GetStateAlignment() const override;

        Support::AutoPtr<AggrFnStateManager> CreateStateManager() override;
        Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) override;
    };

    extern template class ETAvgIntervalSecondHashAggrFn<Support::ZUZDaySecondInterval>;
    extern template class ETAvgIntervalSecondHashAggrFn<Support::ZUZHourSecondInterval>;
    extern template class ETAvgIntervalSecondHashAggrFn<Support::ZUZMinuteSecondInterval>;
    extern template class ETAvgIntervalSecondHashAggrFn<Support::ZUZSecondInterval>;
}
}

#endif
