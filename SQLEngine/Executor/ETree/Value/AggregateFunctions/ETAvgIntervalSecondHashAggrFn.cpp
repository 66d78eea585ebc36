#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgIntervalSecondHashAggrFn.h"

#include <new>
#include <type_traits>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The state's total with one more value at its own p; 22015 with the
        // argument's interval precision when the seconds would pass 64 bits.
        ETWideSecondSum SecondSumWith(ETWideSecondSum in_sum, const ETWideSecondSum& in_value,
                                      vireo_int16 in_precision, const Support::SqlTypeMetadata& in_metadata)
        {
            if (!AddToWideSecondSum(in_sum, in_value, in_precision))
            {
                ThrowLeadingPrecisionExceeded(in_metadata.GetIntervalPrecision());
            }
            return in_sum;
        }
    }

    template <typename T>
    ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateManager::AvgIntervalSecondFnStateManager(
        const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateManager(&in_metadata)
    {
    }

    template <typename T>
    ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateManager::~AvgIntervalSecondFnStateManager()
    {
    }

    template <typename T>
    void ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateManager::ConstructState(void* io_state)
    {
        VIREO_ASSERT(io_state);
        new (io_state) State(m_metadata->GetPrecision());
    }

    template <typename T>
    void ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateManager::DestroyState(ETAllocator&,
                                                                                        void* io_state) noexcept
    {
        VIREO_ABORT_ASSERT(io_state);
    }

    template <typename T>
    void ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateManager::MergeState(
        ETAllocator&, void* in_leftState, ETAllocator&, void* in_rightState, ETAllocator&, void* io_resultState)
    {
        VIREO_ASSERT(in_leftState);
        VIREO_ASSERT(in_rightState);
        VIREO_ASSERT(io_resultState);
        // The result may be the left state: both are read before it is
        // written.
        const State& left = *static_cast<const State*>(in_leftState);
        const State& right = *static_cast<const State*>(in_rightState);
        const ETWideSecondSum sum = SecondSumWith(left.m_sum, right.m_sum, left.m_precision, *m_metadata);
        const vireo_uint64 count = left.m_count + right.m_count;
        State& result = *static_cast<State*>(io_resultState);
        result.m_count = count;
        result.m_sum = sum;
    }

    template <typename T>
    void ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateManager::ResetState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        static_cast<State*>(io_state)->Reset();
    }

    template <typename T>
    bool ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateManager::RetrieveDataFromState(
        ETAllocator&, Support::DataRequest& io_dataRequest, void* in_state)
    {
        VIREO_ASSERT(in_state);
        const State& state = *static_cast<const State*>(in_state);
        Support::SqlData& data = *io_dataRequest.GetSqlData();
        if (0 == state.m_count)
        {
            data.SetNull(true);
            return false;
        }
        // The caller has cleared the NULL mark.
        *static_cast<T*>(data.GetBuffer()) = ETIntervalSeconds<T>::FromSeconds(
            DivideWideSecondSum(state.m_sum, state.m_count, state.m_precision));
        return false;
    }

    template <typename T>
    ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateUpdater::AvgIntervalSecondFnStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateUpdater(in_operand, &in_metadata), m_data(nullptr)
    {
        VIREO_ASSERT(!in_metadata.IsCharacterOrBinaryType());
        m_data = static_cast<const T*>(GetRequest().GetSqlData()->GetBuffer());
    }

    template <typename T>
    ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateUpdater::~AvgIntervalSecondFnStateUpdater()
    {
    }

    template <typename T>
    void ETAvgIntervalSecondHashAggrFn<T>::AvgIntervalSecondFnStateUpdater::UpdateState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        if (!RetrieveOperandValue())
        {
            return;
        }
        // The count grows once the addition has succeeded.
        State& state = *static_cast<State*>(io_state);
        state.m_sum =
            SecondSumWith(state.m_sum, ETIntervalSeconds<T>::ToSeconds(*m_data), state.m_precision, *m_metadata);
        ++state.m_count;
    }

    template <typename T>
    ETAvgIntervalSecondHashAggrFn<T>::ETAvgIntervalSecondHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                                                    SEAggrFunctionID in_aggregationType,
                                                                    SESetQuantifier in_quantifierType) :
        ETHashAggregateFn(&in_metadata, in_aggregationType, in_quantifierType, false)
    {
    }

    template <typename T>
    ETAvgIntervalSecondHashAggrFn<T>::~ETAvgIntervalSecondHashAggrFn()
    {
    }

    template <typename T>
    Support::vireo_wstring ETAvgIntervalSecondHashAggrFn<T>::GetLogString() const
    {
        return Support::vireo_wstring(L"ETAvgIntervalSecondHashAggrFn");
    }

    template <typename T>
    vireo_uint32 ETAvgIntervalSecondHashAggrFn<T>::GetStateSize() const
    {
        return static_cast<vireo_uint32>(sizeof(State));
    }

    template <typename T>
    vireo_uint32 ETAvgIntervalSecondHashAggrFn<T>::GetStateAlignment() const
    {
        return static_cast<vireo_uint32>(alignof(State));
    }

    template <typename T>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> ETAvgIntervalSecondHashAggrFn<T>::CreateStateManager()
    {
        return Support::AutoPtr<AggrFnStateManager>(new AvgIntervalSecondFnStateManager(*m_metadata));
    }

    template <typename T>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateUpdater> ETAvgIntervalSecondHashAggrFn<T>::CreateStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand)
    {
        return Support::AutoPtr<AggrFnStateUpdater>(new AvgIntervalSecondFnStateUpdater(in_operand, *m_metadata));
    }

// Each member with its nested manager and updater; the states are raw bytes.
#define VIREO_ET_AVG_INTERVAL_SECOND_HASH_AGGR_FN(in_t)                                                            \
    template class ETAvgIntervalSecondHashAggrFn<in_t>;                                                            \
    static_assert(std::is_trivially_copyable<ETAvgIntervalSecondHashAggrFn<in_t>::State>::value,                  \
                  "a state is copied as bytes")

    VIREO_ET_AVG_INTERVAL_SECOND_HASH_AGGR_FN(Support::ZUZDaySecondInterval);
    VIREO_ET_AVG_INTERVAL_SECOND_HASH_AGGR_FN(Support::ZUZHourSecondInterval);
    VIREO_ET_AVG_INTERVAL_SECOND_HASH_AGGR_FN(Support::ZUZMinuteSecondInterval);
    VIREO_ET_AVG_INTERVAL_SECOND_HASH_AGGR_FN(Support::ZUZSecondInterval);

#undef VIREO_ET_AVG_INTERVAL_SECOND_HASH_AGGR_FN
}
}
