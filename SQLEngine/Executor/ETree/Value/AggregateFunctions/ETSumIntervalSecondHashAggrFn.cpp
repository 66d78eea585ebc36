/*
 * Sums intervals that end in seconds, per group, for hash aggregation, keeping each group's
 * running sum in a small State placed in raw memory that the caller provides. The aggregate object
 * reports the size and alignment of that memory and hands out a manager and an updater, which
 * reach the state through void pointers. The manager has to construct a state before the updater
 * adds rows to it or the manager merges, reads or resets it. State::m_hasValue tells a group with
 * nothing summed, whose result is NULL, from one whose sum happens to be zero.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumIntervalSecondHashAggrFn.h"

#include <new>
#include <type_traits>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/Vireo.h"

namespace
{
    const char* const SUM_INTERVAL_SECOND_HASH_FILE = "Executor/ETree/Value/AggregateFunctions/ETSumIntervalSecondHashAggrFn";
}

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateManager::SumIntervalSecondFnStateManager(
        const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateManager(&in_metadata)
    {
    }

    template <typename R, typename A>
    ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateManager::~SumIntervalSecondFnStateManager()
    {
    }

    // Placement new builds the State in the caller's memory, so nothing is allocated here. The
    // precision has to go in now, because UpdateState later takes it from the state and not from
    // the metadata.
    template <typename R, typename A>
    void ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateManager::ConstructState(void* io_state)
    {
        VIREO_ASSERT(io_state);
        new (io_state) State(m_metadata->GetPrecision());
    }

    // Runs no destructor: State is trivially copyable, as the static_assert near the end of the
    // file enforces, so it has nothing to release. A member that owned memory would need real work
    // here and in MergeState.
    template <typename R, typename A>
    void ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateManager::DestroyState(ETAllocator&,
                                                                                           void* io_state) noexcept
    {
        VIREO_ABORT_ASSERT(io_state);
    }

    template <typename R, typename A>
    void ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateManager::MergeState(
        ETAllocator&, void* in_leftState, ETAllocator&, void* in_rightState, ETAllocator&, void* io_resultState)
    {
        VIREO_ASSERT(in_leftState);
        VIREO_ASSERT(in_rightState);
        VIREO_ASSERT(io_resultState);
        // The result may be the left state: both are read, and the sum
        // formed, before it is written.
        const State left = *static_cast<const State*>(in_leftState);
        const State right = *static_cast<const State*>(in_rightState);
        State& result = *static_cast<State*>(io_resultState);
        // Two empty sides must stay empty, or merging groups without values would turn a NULL
        // result into a zero interval.
        if (!left.m_hasValue && !right.m_hasValue)
        {
            result.Reset();
            return;
        }
        // When one side is empty its m_sum is still added, so an empty state has to hold a zero
        // interval: 1.5 seconds merged with an empty state gives 1.5 + 0 = 1.5, with m_hasValue
        // true. The left state's precision governs the addition.
        const A sum = left.m_sum.Add(right.m_sum, left.m_fractionPrecision);
        // Reset comes before the two assignments, since afterwards it would wipe the merged value.
        result.Reset();
        result.m_hasValue = true;
        result.m_sum = sum;
    }

    template <typename R, typename A>
    void ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateManager::ResetState(ETAllocator&,
                                                                                         void* io_state)
    {
        VIREO_ASSERT(io_state);
        static_cast<State*>(io_state)->Reset();
    }

    // Returns false on both paths; whether the group has a sum is told by the NULL mark alone. The
    // state is only read, so it can be merged or updated further afterwards.
    template <typename R, typename A>
    bool ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateManager::RetrieveDataFromState(
        ETAllocator&, Support::DataRequest& io_dataRequest, void* in_state)
    {
        VIREO_ASSERT(in_state);
        // The store through R* below is valid only when the request's holder keeps an R, so the
        // result type is checked before the buffer is touched.
        CheckAggrResultType<R>(io_dataRequest, *m_metadata, SUM_INTERVAL_SECOND_HASH_FILE, __LINE__);
        const State& state = *static_cast<const State*>(in_state);
        Support::SqlData& data = *io_dataRequest.GetSqlData();
        if (!state.m_hasValue)
        {
            data.SetNull(true);
            return false;
        }
        // The caller has cleared the NULL mark.
        *static_cast<R*>(data.GetBuffer()) = state.m_sum;
        // Runs after the store, so the buffer already holds the sum when the leading precision is
        // judged.
        CheckLeadingPrecision<R>(io_dataRequest, state.m_sum);
        return false;
    }

    template <typename R, typename A>
    ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateUpdater::SumIntervalSecondFnStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateUpdater(in_operand, &in_metadata), m_inputValue(nullptr)
    {
        // The typed pointer into the operand's buffer is taken once and reused for each row, which
        // holds only while the request keeps the same buffer.
        m_inputValue = static_cast<const A*>(GetRequest().GetSqlData()->GetBuffer());
    }

    template <typename R, typename A>
    ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateUpdater::~SumIntervalSecondFnStateUpdater()
    {
    }

    template <typename R, typename A>
    void ETSumIntervalSecondHashAggrFn<R, A>::SumIntervalSecondFnStateUpdater::UpdateState(ETAllocator&,
                                                                                          void* io_state)
    {
        VIREO_ASSERT(io_state);
        // Without an operand value the state stays untouched. A group where this happens on every
        // row keeps m_hasValue false and ends as NULL.
        if (!RetrieveOperandValue())
        {
            return;
        }
        State& state = *static_cast<State*>(io_state);
        state.m_hasValue = true;
        // RetrieveOperandValue has to run first, as it refreshes the buffer m_inputValue points
        // to. Rows of 1.25 and 2.50 seconds take the sum from 0 to 1.25 and then to 3.75.
        state.m_sum = state.m_sum.Add(*m_inputValue, state.m_fractionPrecision);
    }

    template <typename R, typename A>
    ETSumIntervalSecondHashAggrFn<R, A>::ETSumIntervalSecondHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                                                       SEAggrFunctionID in_aggregationType,
                                                                       SESetQuantifier in_quantifierType) :
        ETHashAggregateFn(&in_metadata, in_aggregationType, in_quantifierType, false)
    {
    }

    template <typename R, typename A>
    ETSumIntervalSecondHashAggrFn<R, A>::~ETSumIntervalSecondHashAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETSumIntervalSecondHashAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(L"ETSumIntervalSecondHashAggrFn");
    }

    template <typename R, typename A>
    vireo_uint32 ETSumIntervalSecondHashAggrFn<R, A>::GetStateSize() const
    {
        return static_cast<vireo_uint32>(sizeof(State));
    }

    // Takes the alignment from the interval's metadata instead of alignof(State). The
    // static_assert that both types align alike is what lets the interval's figure stand for the
    // whole state.
    template <typename R, typename A>
    vireo_uint32 ETSumIntervalSecondHashAggrFn<R, A>::GetStateAlignment() const
    {
        return static_cast<vireo_uint8>(m_metadata->GetAlignment());
    }

    template <typename R, typename A>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> ETSumIntervalSecondHashAggrFn<R, A>::CreateStateManager()
    {
        return Support::AutoPtr<AggrFnStateManager>(new SumIntervalSecondFnStateManager(*m_metadata));
    }

    template <typename R, typename A>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateUpdater> ETSumIntervalSecondHashAggrFn<R, A>::CreateStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand)
    {
        return Support::AutoPtr<AggrFnStateUpdater>(new SumIntervalSecondFnStateUpdater(in_operand, *m_metadata));
    }

// Each member with its nested manager and updater; the states are raw bytes
// whose alignment is the interval's.
#define VIREO_ET_SUM_INTERVAL_SECOND_HASH_AGGR_FN(in_t)                                                            \
    template class ETSumIntervalSecondHashAggrFn<in_t, in_t>;                                                      \
    static_assert(std::is_trivially_copyable<ETSumIntervalSecondHashAggrFn<in_t, in_t>::State>::value,            \
                  "a state is copied as bytes");                                                                   \
    static_assert(alignof(ETSumIntervalSecondHashAggrFn<in_t, in_t>::State) == alignof(in_t),                     \
                  "the state is aligned as its interval")

    // The template bodies live in this .cpp, so a further interval type needs its own line here to
    // link. Result and operand are the same interval type in each.
    VIREO_ET_SUM_INTERVAL_SECOND_HASH_AGGR_FN(Support::ZUZDaySecondInterval);
    VIREO_ET_SUM_INTERVAL_SECOND_HASH_AGGR_FN(Support::ZUZHourSecondInterval);
    VIREO_ET_SUM_INTERVAL_SECOND_HASH_AGGR_FN(Support::ZUZMinuteSecondInterval);
    VIREO_ET_SUM_INTERVAL_SECOND_HASH_AGGR_FN(Support::ZUZSecondInterval);

#undef VIREO_ET_SUM_INTERVAL_SECOND_HASH_AGGR_FN
}
}
