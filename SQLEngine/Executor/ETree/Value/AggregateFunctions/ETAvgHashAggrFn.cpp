#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETAvgHashAggrFn.h"

#include <new>
#include <type_traits>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETAvgHashAggrFn<R, A>::AvgAggrFnStateManager::AvgAggrFnStateManager(const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateManager(&in_metadata)
    {
    }

    template <typename R, typename A>
    ETAvgHashAggrFn<R, A>::AvgAggrFnStateManager::~AvgAggrFnStateManager()
    {
    }

    template <typename R, typename A>
    void ETAvgHashAggrFn<R, A>::AvgAggrFnStateManager::ConstructState(void* io_state)
    {
        VIREO_ASSERT(io_state);
        new (io_state) State();
    }

    template <typename R, typename A>
    void ETAvgHashAggrFn<R, A>::AvgAggrFnStateManager::DestroyState(ETAllocator&, void* io_state) noexcept
    {
        VIREO_ABORT_ASSERT(io_state);
    }

    template <typename R, typename A>
    void ETAvgHashAggrFn<R, A>::AvgAggrFnStateManager::MergeState(ETAllocator&, void* in_leftState, ETAllocator&,
                                                                   void* in_rightState, ETAllocator&,
                                                                   void* io_resultState)
    {
        VIREO_ASSERT(in_leftState);
        VIREO_ASSERT(in_rightState);
        VIREO_ASSERT(io_resultState);
        // The result may be the left state: both are read before it is
        // written.
        const State& left = *static_cast<const State*>(in_leftState);
        const State& right = *static_cast<const State*>(in_rightState);
        const typename Summation::Sum sum = Summation::Merge(left.m_sum, right.m_sum, *m_metadata);
        const vireo_uint64 count = left.m_count + right.m_count;
        State& result = *static_cast<State*>(io_resultState);
        result.m_count = count;
        result.m_sum = sum;
    }

    template <typename R, typename A>
    void ETAvgHashAggrFn<R, A>::AvgAggrFnStateManager::ResetState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        static_cast<State*>(io_state)->Reset();
    }

    template <typename R, typename A>
    bool ETAvgHashAggrFn<R, A>::AvgAggrFnStateManager::RetrieveDataFromState(ETAllocator&,
                                                                              Support::DataRequest& io_dataRequest,
                                                                              void* in_state)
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
        Summation::DeliverAverage(io_dataRequest, state.m_sum, state.m_count);
        return false;
    }

    template <typename R, typename A>
    ETAvgHashAggrFn<R, A>::AvgAggrFnStateUpdater::AvgAggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                                                         const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateUpdater(in_operand, &in_metadata), m_data(nullptr)
    {
        VIREO_ASSERT(!in_metadata.IsCharacterOrBinaryType());
        m_data = static_cast<const A*>(GetRequest().GetSqlData()->GetBuffer());
    }

    template <typename R, typename A>
    ETAvgHashAggrFn<R, A>::AvgAggrFnStateUpdater::~AvgAggrFnStateUpdater()
    {
    }

    template <typename R, typename A>
    void ETAvgHashAggrFn<R, A>::AvgAggrFnStateUpdater::UpdateState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        if (!RetrieveOperandValue())
        {
            return;
        }
        // The count grows once the addition has succeeded.
        State& state = *static_cast<State*>(io_state);
        state.m_sum = Summation::Add(state.m_sum, *m_data, *m_metadata);
        ++state.m_count;
    }

    template <typename R, typename A>
    ETAvgHashAggrFn<R, A>::ETAvgHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                           SEAggrFunctionID in_aggregationType, SESetQuantifier in_quantifierType) :
        ETHashAggregateFn(&in_metadata, in_aggregationType, in_quantifierType, false)
    {
    }

    template <typename R, typename A>
    ETAvgHashAggrFn<R, A>::~ETAvgHashAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETAvgHashAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(L"ETAvgHashAggrFn");
    }

    template <typename R, typename A>
    vireo_uint32 ETAvgHashAggrFn<R, A>::GetStateSize() const
    {
        return static_cast<vireo_uint32>(sizeof(State));
    }

    template <typename R, typename A>
    vireo_uint32 ETAvgHashAggrFn<R, A>::GetStateAlignment() const
    {
        return static_cast<vireo_uint32>(alignof(State));
    }

    template <typename R, typename A>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> ETAvgHashAggrFn<R, A>::CreateStateManager()
    {
        return Support::AutoPtr<AggrFnStateManager>(new AvgAggrFnStateManager(*m_metadata));
    }

    template <typename R, typename A>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateUpdater> ETAvgHashAggrFn<R, A>::CreateStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand)
    {
        return Support::AutoPtr<AggrFnStateUpdater>(new AvgAggrFnStateUpdater(in_operand, *m_metadata));
    }

// Each member with its nested manager and updater; the states are raw bytes.
#define VIREO_ET_AVG_HASH_AGGR_FN(in_r, in_a)                                                                      \
    template class ETAvgHashAggrFn<in_r, in_a>;                                                                    \
    static_assert(std::is_trivially_copyable<ETAvgHashAggrFn<in_r, in_a>::State>::value,                          \
                  "a state is copied as bytes")

    VIREO_ET_AVG_HASH_AGGR_FN(double, signed char);
    VIREO_ET_AVG_HASH_AGGR_FN(double, unsigned char);
    VIREO_ET_AVG_HASH_AGGR_FN(double, short);
    VIREO_ET_AVG_HASH_AGGR_FN(double, unsigned short);
    VIREO_ET_AVG_HASH_AGGR_FN(double, int);
    VIREO_ET_AVG_HASH_AGGR_FN(double, unsigned int);
    VIREO_ET_AVG_HASH_AGGR_FN(double, long long);
    VIREO_ET_AVG_HASH_AGGR_FN(double, unsigned long long);
    VIREO_ET_AVG_HASH_AGGR_FN(double, float);
    VIREO_ET_AVG_HASH_AGGR_FN(double, double);
    VIREO_ET_AVG_HASH_AGGR_FN(Support::ZUZExactNumericType, Support::ZUZExactNumericType);
    VIREO_ET_AVG_HASH_AGGR_FN(Support::ZUZSingleFieldInterval, Support::ZUZSingleFieldInterval);
    VIREO_ET_AVG_HASH_AGGR_FN(Support::ZUZYearMonthInterval, Support::ZUZYearMonthInterval);
    VIREO_ET_AVG_HASH_AGGR_FN(Support::ZUZDayHourInterval, Support::ZUZDayHourInterval);
    VIREO_ET_AVG_HASH_AGGR_FN(Support::ZUZDayMinuteInterval, Support::ZUZDayMinuteInterval);
    VIREO_ET_AVG_HASH_AGGR_FN(Support::ZUZHourMinuteInterval, Support::ZUZHourMinuteInterval);

#undef VIREO_ET_AVG_HASH_AGGR_FN
}
}
