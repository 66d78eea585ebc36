/*
 * Counts rows for hash aggregation, with one 64-bit counter as the state of each group. The state
 * lives in memory supplied from outside: the state manager sets it up, merges, resets and reads
 * it, and the updater steps it row by row. One template serves both COUNT and COUNT(*), which
 * differ in whether the operand is looked at. Counting and merging throw on overflow instead of
 * wrapping.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    void CheckedCountIncrement(vireo_uint64& io_count)
    {
        // Tested before the step, so a full counter keeps its value when this throws.
        if (std::numeric_limits<vireo_uint64>::max() == io_count)
        {
            throw std::runtime_error("ETCountHashAggrFn: Overflow on increment!");
        }
        ++io_count;
    }
}

    template <SEAggrFunctionID in_kind>
    ETCountHashAggrFn<in_kind>::CountAggrFnStateManager::CountAggrFnStateManager(
        const Support::SqlTypeMetadata* in_metadata) :
        AggrFnStateManager(in_metadata)
    {
    }

    template <SEAggrFunctionID in_kind>
    ETCountHashAggrFn<in_kind>::CountAggrFnStateManager::~CountAggrFnStateManager()
    {
    }

    // Must run on a state before it is updated, merged or read, since the memory arrives without a
    // count.
    template <SEAggrFunctionID in_kind>
    void ETCountHashAggrFn<in_kind>::CountAggrFnStateManager::ConstructState(void* io_state)
    {
        VIREO_ASSERT(io_state);
        static_cast<State*>(io_state)->m_count = 0;
    }

    // The state is a plain integer that owns nothing, so there is nothing to release, and the
    // memory itself is not freed here.
    template <SEAggrFunctionID in_kind>
    void ETCountHashAggrFn<in_kind>::CountAggrFnStateManager::DestroyState(ETAllocator&, void* io_state) noexcept
    {
        VIREO_ABORT_ASSERT(io_state);
    }

    template <SEAggrFunctionID in_kind>
    void ETCountHashAggrFn<in_kind>::CountAggrFnStateManager::MergeState(ETAllocator&, void* in_leftState,
                                                                        ETAllocator&, void* in_rightState,
                                                                        ETAllocator&, void* io_resultState)
    {
        VIREO_ASSERT(in_leftState);
        VIREO_ASSERT(in_rightState);
        VIREO_ASSERT(io_resultState);
        // Both counts are read before the result is written, so the result may be the same state
        // as either input.
        const vireo_uint64 left = static_cast<const State*>(in_leftState)->m_count;
        const vireo_uint64 right = static_cast<const State*>(in_rightState)->m_count;
        // Compares with the room left above the left count; testing left + right would miss the
        // overflow, as the sum would already have wrapped.
        if (right > std::numeric_limits<vireo_uint64>::max() - left)
        {
            throw std::runtime_error(
                "ETCountHashAggrFn<>::CountAggrFnStateManager::MergeState(): Overflow during merge!");
        }
        static_cast<State*>(io_resultState)->m_count = left + right;
    }

    template <SEAggrFunctionID in_kind>
    void ETCountHashAggrFn<in_kind>::CountAggrFnStateManager::ResetState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        // Returns the state to what ConstructState made, ready to count another group.
        static_cast<State*>(io_state)->m_count = 0;
    }

    template <SEAggrFunctionID in_kind>
    bool ETCountHashAggrFn<in_kind>::CountAggrFnStateManager::RetrieveDataFromState(
        ETAllocator&, Support::DataRequest& io_dataRequest, void* in_state)
    {
        // The result buffer must have room for 8 bytes. Copying bytes makes no demand on its
        // alignment.
        std::memcpy(io_dataRequest.GetSqlData()->GetBuffer(), &static_cast<const State*>(in_state)->m_count,
                    sizeof(vireo_uint64));
        return false;
    }

    template <SEAggrFunctionID in_kind>
    ETCountHashAggrFn<in_kind>::CountAggrFnStateUpdater::CountAggrFnStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata* in_metadata) :
        AggrFnStateUpdater(in_operand, in_metadata)
    {
    }

    template <SEAggrFunctionID in_kind>
    ETCountHashAggrFn<in_kind>::CountAggrFnStateUpdater::~CountAggrFnStateUpdater()
    {
    }

    template <SEAggrFunctionID in_kind>
    ETValueExpr* ETCountHashAggrFn<in_kind>::CountAggrFnStateUpdater::GetOperand()
    {
        // COUNT(*) has no argument to evaluate, so callers get the updater's own m_nullOperand
        // member. In both cases the pointer stays owned on this side and must not be deleted by
        // the caller.
        return (SE_FUNCT_COUNT_STAR == in_kind) ? &m_nullOperand : m_operand.Get();
    }

    template <SEAggrFunctionID in_kind>
    void ETCountHashAggrFn<in_kind>::CountAggrFnStateUpdater::UpdateState(ETAllocator&, void* io_state)
    {
        VIREO_ASSERT(io_state);
        State& state = *static_cast<State*>(io_state);
        // For COUNT(*) the first test settles it and the operand is not retrieved, so each row
        // counts. COUNT takes only rows whose operand has a value: for 7, null and 7 it gives 2,
        // and COUNT(*) gives 3.
        if ((SE_FUNCT_COUNT_STAR == in_kind) || RetrieveOperandValue())
        {
            CheckedCountIncrement(state.m_count);
        }
    }

    template <SEAggrFunctionID in_kind>
    ETCountHashAggrFn<in_kind>::ETCountHashAggrFn(const Support::SqlTypeMetadata* in_metadata,
                                                  SEAggrFunctionID in_aggregationType,
                                                  SESetQuantifier in_quantifierType) :
        ETHashAggregateFn(in_metadata, in_aggregationType, in_quantifierType, false)
    {
    }

    template <SEAggrFunctionID in_kind>
    ETCountHashAggrFn<in_kind>::~ETCountHashAggrFn()
    {
    }

    template <SEAggrFunctionID in_kind>
    Support::vireo_wstring ETCountHashAggrFn<in_kind>::GetLogString() const
    {
        return Support::vireo_wstring(L"ETCountHashAggrFn");
    }

    template <SEAggrFunctionID in_kind>
    vireo_uint32 ETCountHashAggrFn<in_kind>::GetStateSize() const
    {
        // Together with the alignment below, this tells the allocating side what the casts from
        // void* in the manager and updater rely on.
        return static_cast<vireo_uint32>(sizeof(State));
    }

    template <SEAggrFunctionID in_kind>
    vireo_uint32 ETCountHashAggrFn<in_kind>::GetStateAlignment() const
    {
        return static_cast<vireo_uint32>(alignof(State));
    }

    template <SEAggrFunctionID in_kind>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> ETCountHashAggrFn<in_kind>::CreateStateManager()
    {
        // The caller owns the new manager through the AutoPtr; the metadata is handed over as this
        // function's own pointer.
        return Support::AutoPtr<AggrFnStateManager>(new CountAggrFnStateManager(m_metadata));
    }

    template <SEAggrFunctionID in_kind>
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateUpdater> ETCountHashAggrFn<in_kind>::CreateStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand)
    {
        return Support::AutoPtr<AggrFnStateUpdater>(new CountAggrFnStateUpdater(in_operand, m_metadata));
    }

    // These are the two kinds in use; the comparisons with SE_FUNCT_COUNT_STAR treat any other
    // kind like COUNT.
    template class ETCountHashAggrFn<SE_FUNCT_COUNT>;
    template class ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>;
}
}
