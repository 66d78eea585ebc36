#ifndef VIREO_SQLENGINE_ETSUMINTERVALSECONDHASHAGGRFN_H
#define VIREO_SQLENGINE_ETSUMINTERVALSECONDHASHAGGRFN_H

#include <type_traits>

#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAggrUtilities.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"

namespace Vireo
{
namespace SQLEngine
{
    // SUM without DISTINCT over the interval kinds with seconds (DAY, HOUR
    // and MINUTE TO SECOND, SECOND), in the hash design, delivered in the
    // argument's own type. Every state carries the argument's fractional
    // seconds precision p, at which its fractions are added and carried; a
    // sum out of the interval's range raises the interval's own error, a
    // delivered leading field longer than the output's precision 22015. The
    // 4 members are instantiated in the family's source.
    template <typename R, typename A>
    class ETSumIntervalSecondHashAggrFn : public ETHashAggregateFn
    {
        static_assert(std::is_same<R, A>::value, "the sum has the argument's type");

    public:
        // One group's state: raw bytes the store copies, moves and spills;
        // each group's is a copy of the wrapper's, so all share its p.
        struct State
        {
            A m_sum;
            vireo_int16 m_fractionPrecision;
            bool m_hasValue;

            explicit State(vireo_int16 in_fractionPrecision) : m_sum(), m_fractionPrecision(in_fractionPrecision)
            {
                Reset();
            }

            // p stays.
            void Reset()
            {
                m_hasValue = false;
                m_sum = A();
            }
        };

        class SumIntervalSecondFnStateManager : public AggrFnStateManager
        {
        public:
            explicit SumIntervalSecondFnStateManager(const Support::SqlTypeMetadata& in_metadata);

            ~SumIntervalSecondFnStateManager() override;

            // With p the precision of the argument's metadata.
            void ConstructState(void* io_state) override;

            // Owns nothing; a null state aborts the process.
            void DestroyState(ETAllocator& in_allocator, void* io_state) noexcept override;

            // At the left state's p; two empty inputs give an empty result,
            // and a failing addition leaves the result as it was.
            void MergeState(ETAllocator& in_leftAllocator, void* in_leftState, ETAllocator& in_rightAllocator,
                            void* in_rightState, ETAllocator& in_resultAllocator, void* io_resultState) override;

            void ResetState(ETAllocator& in_allocator, void* io_state) override;

            // NULL without a value (the mark is only ever set); otherwise the
            // sum is written, then its leading field checked against the
            // output's interval precision. An output of another type raises
            // HY004 before anything is written.
            bool RetrieveDataFromState(ETAllocator& in_allocator, Support::DataRequest& io_dataRequest,
                                       void* in_state) override;
        };

        class SumIntervalSecondFnStateUpdater : public AggrFnStateUpdater
        {
        public:
            // The argument's value is read through a pointer into its
            // fixed-size holder, taken once.
            SumIntervalSecondFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                            const Support::SqlTypeMetadata& in_metadata);

            ~SumIntervalSecondFnStateUpdater() override;

            // A NULL argument leaves the state as it was; a failing addition
            // keeps the previous sum, the state marked as holding a value.
            void UpdateState(ETAllocator& in_allocator, void* io_state) override;

        private:
            const A* m_inputValue;
        };

        // The metadata is the argument's; it must outlive the aggregate.
        ETSumIntervalSecondHashAggrFn(const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_aggregationType,
                                      SESetQuantifier in_quantifierType);

        ~ETSumIntervalSecondHashAggrFn() override;

        // "ETSumIntervalSecondHashAggrFn".
        Support::vireo_wstring GetLogString() const override;

        vireo_uint32 GetStateSize() const override;

        // The argument type's alignment.
        vireo_uint32 GetStateAlignment() const override;

        Support::AutoPtr<AggrFnStateManager> CreateStateManager() override;
        Support::AutoPtr<AggrFnStateUpdater> CreateStateUpdater(Support::SharedPtr<ETValueExpr> in_operand) override;
    };

    extern template class ETSumIntervalSecondHashAggrFn<Support::ZUZDaySecondInterval, Support::ZUZDaySecondInterval>;
    extern template class ETSumIntervalSecondHashAggrFn<Support::ZUZHourSecondInterval, Support::ZUZHourSecondInterval>;
    extern template class ETSumIntervalSecondHashAggrFn<Support::ZUZMinuteSecondInterval,
                                                        Support::ZUZMinuteSecondInterval>;
    extern template class ETSumIntervalSecondHashAggrFn<Support::ZUZSecondInterval, Support::ZUZSecondInterval>;
}
}

#endif
