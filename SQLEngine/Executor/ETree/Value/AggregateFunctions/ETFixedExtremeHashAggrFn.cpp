#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETFixedExtremeHashAggrFn.h"

#include <new>
#include <type_traits>

#include "SQLEngine/Executor/ETree/Boolean/ComparisonAlgorithms/ETTypedOrderT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // True when the held value stays against a challenger: it is strictly
    // beyond it in the aggregate's direction. A tie lets the challenger in.
    template <typename T, bool in_isMax>
    bool FixedExtremeHeldBeats(const T& in_held, const T& in_challenger)
    {
        return in_isMax ? ETTypedOrderT<T>::IsGreater(in_held, in_challenger)
                        : ETTypedOrderT<T>::IsLess(in_held, in_challenger);
    }
}

    template <typename T, bool in_isMax>
    ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateManager::ExtremeAggrFnStateManager(
        const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateManager(&in_metadata)
    {
    }

    template <typename T, bool in_isMax>
    ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateManager::~ExtremeAggrFnStateManager()
    {
    }

    template <typename T, bool in_isMax>
    void ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateManager::ConstructState(void* io_state)
    {
        VIREO_ASSERT(io_state);
        new (io_state) State();
    }

    template <typename T, bool in_isMax>
    void ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateManager::DestroyState(ETAllocator&,
                                                                                        void* io_state) noexcept
    {
        VIREO_ABORT_ASSERT(io_state);
    }

    template <typename T, bool in_isMax>
    void ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateManager::MergeState(
        ETAllocator&, void* in_leftState, ETAllocator&, void* in_rightState, ETAllocator&, void* io_resultState)
    {
        VIREO_ASSERT(in_leftState);
        VIREO_ASSERT(in_rightState);
        VIREO_ASSERT(io_resultState);
        // The result may be the left state: the winner is copied out before
        // it is written.
        const State& left = *static_cast<const State*>(in_leftState);
        const State& right = *static_cast<const State*>(in_rightState);
        State& result = *static_cast<State*>(io_resultState);
        if (!left.m_hasValue && !right.m_hasValue)
        {
            result.m_hasValue = false;
            return;
        }
        const bool leftWins =
            !right.m_hasValue || (left.m_hasValue && FixedExtremeHeldBeats<T, in_isMax>(left.m_value, right.m_value));
        if (leftWins)
        {
            if (&result != &left)
            {
                result.m_value = left.m_value;
            }
        }
        else
        {
            result.m_value = right.m_value;
        }
        result.m_hasValue = true;
    }

    template <typename T, bool in_isMax>
    void ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateManager::ResetState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        static_cast<State*>(io_state)->Reset();
    }

    template <typename T, bool in_isMax>
    bool ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateManager::RetrieveDataFromState(
        ETAllocator&, Support::DataRequest& io_dataRequest, void* in_state)
    {
        VIREO_ASSERT(in_state);
        const State& state = *static_cast<const State*>(in_state);
        Support::SqlData& data = *io_dataRequest.GetSqlData();
        if (!state.m_hasValue)
        {
            data.SetNull(true);
            return false;
        }
        *static_cast<T*>(data.GetBuffer()) = state.m_value;
        data.SetNull(false);
        return false;
    }

    template <typename T, bool in_isMax>
    ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateUpdater::ExtremeAggrFnStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateUpdater(in_operand, &in_metadata), m_data(nullptr)
    {
        VIREO_ASSERT(!in_metadata.IsCharacterOrBinaryType());
        m_data = static_cast<const T*>(GetRequest().GetSqlData()->GetBuffer());
    }

    template <typename T, bool in_isMax>
    ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateUpdater::~ExtremeAggrFnStateUpdater()
    {
    }

    template <typename T, bool in_isMax>
    void ETFixedExtremeHashAggrFn<T, in_isMax>::ExtremeAggrFnStateUpdater::UpdateState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        if (!RetrieveOperandValue())
        {
            return;
        }
        State& state = *static_cast<State*>(io_state);
        if (!state.m_hasValue || !FixedExtremeHeldBeats<T, in_isMax>(state.m_value, *m_data))
        {
            state.m_value = *m_data;
            state.m_hasValue = true;
        }
    }

    template <typename T, bool in_isMax>
    ETFixedExtremeHashAggrFn<T, in_isMax>::ETFixedExtremeHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                                                    SEAggrFunctionID in_aggregationType,
                                                                    SESetQuantifier in_quantifierType) :
        ETHashAggregateFn(&in_metadata, in_aggregationType, in_quantifierType, false)
    {
        VIREO_ASSERT(!in_metadata.IsCharacterOrBinaryType());
    }

    template <typename T, bool in_isMax>
    ETFixedExtremeHashAggrFn<T, in_isMax>::~ETFixedExtremeHashAggrFn()
    {
    }

    template <typename T, bool in_isMax>
    Support::vireo_wstring ETFixedExtremeHashAggrFn<T, in_isMax>::GetLogString() const
    {
        return Support::vireo_wstring(in_isMax ? L"ETMaxHashAggrFn" : L"ETMinHashAggrFn");
    }

    template <typename T, bool in_isMax>
    vireo_uint32 ETFixedExtremeHashAggrFn<T, in_isMax>::GetStateSize() const
    {
        return static_cast<vireo_uint32>(sizeof(State));
    }

    template <typename T, bool in_isMax>
    vireo_uint32 ETFixedExtremeHashAggrFn<T, in_isMax>::GetStateAlignment() const
    {
        return static_cast<vireo_uint32>(alignof(State));
    }

    template <typename T, bool in_isMax>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> ETFixedExtremeHashAggrFn<T, in_isMax>::CreateStateManager()
    {
        return Support::AutoPtr<AggrFnStateManager>(new ExtremeAggrFnStateManager(*m_metadata));
    }

    template <typename T, bool in_isMax>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateUpdater> ETFixedExtremeHashAggrFn<T, in_isMax>::CreateStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand)
    {
        return Support::AutoPtr<AggrFnStateUpdater>(new ExtremeAggrFnStateUpdater(in_operand, *m_metadata));
    }

// Each member with its nested manager and updater; the states are raw bytes.
#define VIREO_ET_FIXED_EXTREME_INSTANCE(in_t, in_isMax)                                                            \
    template class ETFixedExtremeHashAggrFn<in_t, in_isMax>;                                                       \
    static_assert(std::is_trivially_copyable<ETFixedExtremeHashAggrFn<in_t, in_isMax>::State>::value,             \
                  "a state is copied as bytes")

    VIREO_ET_FIXED_EXTREME_MEMBERS(VIREO_ET_FIXED_EXTREME_INSTANCE, true);
    VIREO_ET_FIXED_EXTREME_MEMBERS(VIREO_ET_FIXED_EXTREME_INSTANCE, false);

#undef VIREO_ET_FIXED_EXTREME_INSTANCE
}
}
