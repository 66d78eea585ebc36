#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETSumHashAggrFn.h"

#include <new>
#include <type_traits>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    template <typename R, typename A>
    ETSumHashAggrFn<R, A>::SumAggrFnStateManager::SumAggrFnStateManager(const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateManager(&in_metadata)
    {
    }

    template <typename R, typename A>
    ETSumHashAggrFn<R, A>::SumAggrFnStateManager::~SumAggrFnStateManager()
    {
    }

    template <typename R, typename A>
    void ETSumHashAggrFn<R, A>::SumAggrFnStateManager::ConstructState(void* io_state)
    {
        VIREO_ASSERT(io_state);
        new (io_state) State();
    }

    template <typename R, typename A>
    void ETSumHashAggrFn<R, A>::SumAggrFnStateManager::DestroyState(ETAllocator&, void* io_state) noexcept
    {
        VIREO_ABORT_ASSERT(io_state);
    }

    template <typename R, typename A>
    void ETSumHashAggrFn<R, A>::SumAggrFnStateManager::MergeState(ETAllocator&, void* in_leftState, ETAllocator&,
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
        const bool hasValue = left.m_hasValue || right.m_hasValue;
        State& result = *static_cast<State*>(io_resultState);
        result.m_sum = sum;
        result.m_hasValue = hasValue;
    }

    template <typename R, typename A>
    void ETSumHashAggrFn<R, A>::SumAggrFnStateManager::ResetState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        static_cast<State*>(io_state)->Reset();
    }

    template <typename R, typename A>
    bool ETSumHashAggrFn<R, A>::SumAggrFnStateManager::RetrieveDataFromState(ETAllocator&,
                                                                              Support::DataRequest& io_dataRequest,
                                                                              void* in_state)
    {
        VIREO_ASSERT(in_state);
        const State& state = *static_cast<const State*>(in_state);
        Support::SqlData& data = *io_dataRequest.GetSqlData();
        if (!state.m_hasValue)
        {
            data.SetNull(true);
            return false;
        }
        Summation::DeliverSum(io_dataRequest, state.m_sum);
        data.SetNull(false);
        return false;
    }

    template <typename R, typename A>
    ETSumHashAggrFn<R, A>::SumAggrFnStateUpdater::SumAggrFnStateUpdater(Support::SharedPtr<ETValueExpr> in_operand,
                                                                         const Support::SqlTypeMetadata& in_metadata) :
        AggrFnStateUpdater(in_operand, &in_metadata), m_data(nullptr)
    {
        VIREO_ASSERT(!in_metadata.IsCharacterOrBinaryType());
        m_data = static_cast<const A*>(GetRequest().GetSqlData()->GetBuffer());
    }

    template <typename R, typename A>
    ETSumHashAggrFn<R, A>::SumAggrFnStateUpdater::~SumAggrFnStateUpdater()
    {
    }

    template <typename R, typename A>
    void ETSumHashAggrFn<R, A>::SumAggrFnStateUpdater::UpdateState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        if (!RetrieveOperandValue())
        {
            return;
        }
        // Both fields are stored once the addition has succeeded.
        State& state = *static_cast<State*>(io_state);
        const typename Summation::Sum sum = Summation::Add(state.m_sum, *m_data, *m_metadata);
        state.m_sum = sum;
        state.m_hasValue = true;
    }

    template <typename R, typename A>
    ETSumHashAggrFn<R, A>::ETSumHashAggrFn(const Support::SqlTypeMetadata& in_metadata,
                                           SEAggrFunctionID in_aggregationType, SESetQuantifier in_quantifierType) :
        ETHashAggregateFn(&in_metadata, in_aggregationType, in_quantifierType, false)
    {
    }

    template <typename R, typename A>
    ETSumHashAggrFn<R, A>::~ETSumHashAggrFn()
    {
    }

    template <typename R, typename A>
    Support::vireo_wstring ETSumHashAggrFn<R, A>::GetLogString() const
    {
        return Support::vireo_wstring(L"ETSumHashAggrFn");
    }

    template <typename R, typename A>
    vireo_uint32 ETSumHashAggrFn<R, A>::GetStateSize() const
    {
        return static_cast<vireo_uint32>(sizeof(State));
    }

    template <typename R, typename A>
    vireo_uint32 ETSumHashAggrFn<R, A>::GetStateAlignment() const
    {
        return static_cast<vireo_uint32>(alignof(State));
    }

    template <typename R, typename A>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> ETSumHashAggrFn<R, A>::CreateStateManager()
    {
        return Support::AutoPtr<AggrFnStateManager>(new SumAggrFnStateManager(*m_metadata));
    }

    template <typename R, typename A>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateUpdater> ETSumHashAggrFn<R, A>::CreateStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand)
    {
        return Support::AutoPtr<AggrFnStateUpdater>(new SumAggrFnStateUpdater(in_operand, *m_metadata));
    }

// Each member with its nested manager and updater; the states are raw bytes.
#define VIREO_ET_SUM_HASH_AGGR_FN(in_r, in_a)                                                                      \
    template class ETSumHashAggrFn<in_r, in_a>;                                                                    \
    static_assert(std::is_trivially_copyable<ETSumHashAggrFn<in_r, in_a>::State>::value,                          \
                  "a state is copied as bytes")

    VIREO_ET_SUM_HASH_AGGR_FN(double, signed char);
    VIREO_ET_SUM_HASH_AGGR_FN(double, unsigned char);
    VIREO_ET_SUM_HASH_AGGR_FN(double, short);
    VIREO_ET_SUM_HASH_AGGR_FN(double, unsigned short);
    VIREO_ET_SUM_HASH_AGGR_FN(double, int);
    VIREO_ET_SUM_HASH_AGGR_FN(double, unsigned int);
    VIREO_ET_SUM_HASH_AGGR_FN(double, long long);
    VIREO_ET_SUM_HASH_AGGR_FN(double, unsigned long long);
    VIREO_ET_SUM_HASH_AGGR_FN(double, float);
    VIREO_ET_SUM_HASH_AGGR_FN(double, double);
    VIREO_ET_SUM_HASH_AGGR_FN(Support::ZUZExactNumericType, Support::ZUZExactNumericType);
    VIREO_ET_SUM_HASH_AGGR_FN(Support::ZUZSingleFieldInterval, Support::ZUZSingleFieldInterval);
    VIREO_ET_SUM_HASH_AGGR_FN(Support::ZUZYearMonthInterval, Support::ZUZYearMonthInterval);
    VIREO_ET_SUM_HASH_AGGR_FN(Support::ZUZDayHourInterval, Support::ZUZDayHourInterval);
    VIREO_ET_SUM_HASH_AGGR_FN(Support::ZUZDayMinuteInterval, Support::ZUZDayMinuteInterval);
    VIREO_ET_SUM_HASH_AGGR_FN(Support::ZUZHourMinuteInterval, Support::ZUZHourMinuteInterval);

#undef VIREO_ET_SUM_HASH_AGGR_FN
}
}
