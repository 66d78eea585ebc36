/*
 * Computes MIN and MAX per group for values of varying length. A group's state is an allocator
 * handle and a length; handle 0 means that no value has been seen, while an empty value has a real
 * handle and length 0. The updater folds operand values into a state, and the manager constructs,
 * merges, reads, resets and destroys states. Both decide through the same comparison, so a merged
 * result follows the same ordering as a row-by-row one. The collator belongs to the aggregate and
 * is lent to both as a raw pointer.
 */
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETExtremeVarLengthHashAggrFn.h"

#include <algorithm>
#include <cstring>

#include "RUR/IColumn.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "SQLEngine/Executor/TemporaryTable/ETAllocator.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    typedef ETHashAggregateFn::VariableLengthState ExtremeVarState;

    // Bytes over the common length and then the shorter first; only the
    // sign counts.
    vireo_int32 CompareExtremeBytes(const void* in_first, vireo_uint32 in_firstLength, const void* in_second,
                                    vireo_uint32 in_secondLength)
    {
        // For "ab" against "abc" the common length is 2, memcmp finds no difference, and the
        // lengths 2 and 3 give -1. When one side is empty memcmp is skipped, so its pointer is
        // never read.
        const vireo_uint32 common = std::min(in_firstLength, in_secondLength);
        const int bytes = (0 == common) ? 0 : std::memcmp(in_first, in_second, common);
        if (0 != bytes)
        {
            return (bytes < 0) ? -1 : 1;
        }
        return (in_firstLength < in_secondLength) ? -1 : ((in_firstLength > in_secondLength) ? 1 : 0);
    }

    // Whether the challenger (first) takes the held value's (second) place.
    // Values the collator finds equal may differ (in trailing blanks under
    // the byte-wise collation): the greater by bytes wins among them, for
    // MIN as for MAX, so that the answer is the same whatever order the rows
    // came in, and the value a GROUP BY or DISTINCT answers for such keys.
    bool ExtremeChallengerWins(SEAggrFunctionID in_kind, const RUR::ICollator* in_collator, const void* in_first,
                               vireo_uint32 in_firstLength, const void* in_second, vireo_uint32 in_secondLength)
    {
        const vireo_int32 cmp = (nullptr == in_collator)
                                    ? CompareExtremeBytes(in_first, in_firstLength, in_second, in_secondLength)
                                    : in_collator->Compare(in_first, in_firstLength, in_second, in_secondLength);
        // Take "a" and "a " under a collator that calls them equal: the byte comparison puts the
        // longer one higher, so "a " replaces a held "a", and a later "a" does not replace "a ".
        // Without a collator, a tie means identical bytes, and the held value stays.
        if (0 == cmp)
        {
            return (nullptr != in_collator) &&
                   (0 < CompareExtremeBytes(in_first, in_firstLength, in_second, in_secondLength));
        }
        // MAX needs a strictly greater challenger and MIN a strictly smaller one.
        return ((SE_FUNCT_MAX == in_kind) && (cmp > 0)) || ((SE_FUNCT_MIN == in_kind) && (cmp < 0));
    }

    void CopyExtremeBytes(void* out_target, const void* in_source, vireo_uint32 in_length)
    {
        // memcpy requires valid pointers even for zero bytes, and an empty value may come with a
        // null one.
        if (0 != in_length)
        {
            std::memcpy(out_target, in_source, in_length);
        }
    }

    // Moves the source's value into the destination; the source is spent.
    // With one allocator the destination takes the source's handle; with two
    // the bytes are copied over and the source's allocation freed.
    void AssignExtremeState(ETAllocator& in_sourceAllocator, const ExtremeVarState& in_source,
                            ETAllocator& in_destAllocator, ExtremeVarState& io_dest)
    {
        if (&in_sourceAllocator == &in_destAllocator)
        {
            // Equal handles mean the destination already holds this value, as when the left state
            // wins and is also the result. Freeing first would destroy the very bytes to be kept.
            if (in_source.m_handle != io_dest.m_handle)
            {
                if (0 != io_dest.m_handle)
                {
                    in_destAllocator.Free(io_dest.m_handle);
                }
                // Only the handle changes hands. The caller's source state is not cleared and
                // still names the block, which now belongs to the destination.
                io_dest.m_handle = in_source.m_handle;
            }
        }
        else if (0 == in_source.m_handle)
        {
            // An empty source makes the destination empty too, so a value held there must be given
            // back to its own allocator.
            if (0 != io_dest.m_handle)
            {
                in_destAllocator.Free(io_dest.m_handle);
                io_dest.m_handle = 0;
            }
        }
        else
        {
            if (0 == io_dest.m_handle)
            {
                io_dest.m_handle = in_destAllocator.Create(in_source.m_length);
            }
            else
            {
                // Reuses the block the destination already has; its old bytes are about to be
                // overwritten in full.
                in_destAllocator.Resize(io_dest.m_handle, in_source.m_length);
            }
            // A handle has meaning only in the allocator that issued it, so each address is looked
            // up in its own one. The source may be freed only after this copy.
            CopyExtremeBytes(in_destAllocator.GetAllocation(io_dest.m_handle),
                             in_sourceAllocator.GetAllocation(in_source.m_handle), in_source.m_length);
            in_sourceAllocator.Free(in_source.m_handle);
        }
        // Set on each path, also when the handle was left alone, so that handle and length
        // describe the same value.
        io_dest.m_length = in_source.m_length;
    }

    // A non-null address for the bytes of a held value, also when it is
    // empty: a null one would read as NULL.
    const void* HeldExtremeBytes(ETAllocator& in_allocator, const ExtremeVarState& in_state)
    {
        // Static, so the address stays valid after the return. Callers pass the state's length
        // along, which is 0 for an empty value, so this byte is not part of the value.
        static const unsigned char s_noBytes = 0;
        const void* bytes = in_allocator.GetAllocation(in_state.m_handle);
        return ((0 == in_state.m_length) || (nullptr == bytes)) ? &s_noBytes : bytes;
    }
}

    ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateManager::ExtremeVarLengthAggrFnStateManager(
        const Support::SqlTypeMetadata& in_metadata, SEAggrFunctionID in_aggregationType,
        const RUR::ICollator* in_collator) :
        AggrFnStateManager(&in_metadata), m_aggregationType(in_aggregationType), m_collator(in_collator)
    {
    }

    ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateManager::~ExtremeVarLengthAggrFnStateManager()
    {
    }

    // Writes into raw memory given by the caller without freeing anything, so it is for fresh
    // states; a state already in use goes through ResetState, or its block would be lost.
    void ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateManager::ConstructState(void* io_state)
    {
        VIREO_ASSERT(io_state);
        ExtremeVarState& state = *static_cast<ExtremeVarState*>(io_state);
        state.m_handle = 0;
        state.m_length = 0;
    }

    // Frees the block but leaves the handle in place, so the state must be constructed again
    // before any further use. The allocator must be the one that issued the handle.
    void ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateManager::DestroyState(ETAllocator& in_allocator,
                                                                                       void* io_state) noexcept
    {
        VIREO_ABORT_ASSERT(io_state);
        const ExtremeVarState& state = *static_cast<const ExtremeVarState*>(io_state);
        if (0 != state.m_handle)
        {
            in_allocator.Free(state.m_handle);
        }
    }

    void ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateManager::MergeState(
        ETAllocator& in_leftAllocator, void* in_leftState, ETAllocator& in_rightAllocator, void* in_rightState,
        ETAllocator& in_resultAllocator, void* io_resultState)
    {
        VIREO_ASSERT(in_leftState);
        VIREO_ASSERT(in_rightState);
        VIREO_ASSERT(io_resultState);
        // Copies: the result may be the left state.
        const ExtremeVarState left = *static_cast<const ExtremeVarState*>(in_leftState);
        const ExtremeVarState right = *static_cast<const ExtremeVarState*>(in_rightState);
        ExtremeVarState& result = *static_cast<ExtremeVarState*>(io_resultState);
        // A side without a value cannot win, so the other one is taken without comparing. If both
        // are empty, the empty right state is assigned and the result stays NULL.
        if (0 == left.m_handle)
        {
            AssignExtremeState(in_rightAllocator, right, in_resultAllocator, result);
            return;
        }
        if (0 == right.m_handle)
        {
            AssignExtremeState(in_leftAllocator, left, in_resultAllocator, result);
            return;
        }
        // Checked after the shortcuts because only a real comparison depends on the kind.
        VIREO_ASSERT_MSG((SE_FUNCT_MAX == m_aggregationType) || (SE_FUNCT_MIN == m_aggregationType),
                         "Invalid enum value %lld", static_cast<long long>(m_aggregationType));
        // The left value wins as a challenger to the right one would; equal
        // bytes go to the right.
        if (ExtremeChallengerWins(m_aggregationType, m_collator, HeldExtremeBytes(in_leftAllocator, left),
                                  left.m_length, HeldExtremeBytes(in_rightAllocator, right), right.m_length))
        {
            AssignExtremeState(in_leftAllocator, left, in_resultAllocator, result);
        }
        else
        {
            AssignExtremeState(in_rightAllocator, right, in_resultAllocator, result);
        }
    }

    // Unlike DestroyState, leaves a usable empty state behind: clearing the handle after the free
    // keeps a later fold or destroy from touching the released block.
    void ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateManager::ResetState(ETAllocator& in_allocator,
                                                                                     void* io_state)
    {
        VIREO_ASSERT(io_state);
        ExtremeVarState& state = *static_cast<ExtremeVarState*>(io_state);
        if (0 != state.m_handle)
        {
            in_allocator.Free(state.m_handle);
        }
        state.m_handle = 0;
        state.m_length = 0;
    }

    bool ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateManager::RetrieveDataFromState(
        ETAllocator& in_allocator, Support::DataRequest& io_dataRequest, void* in_state)
    {
        VIREO_ASSERT(in_state);
        const ExtremeVarState& state = *static_cast<const ExtremeVarState*>(in_state);
        Support::SqlData* const result = io_dataRequest.GetSqlData();
        VIREO_ASSERT(result);
        // The handle decides, not the length: a group whose extreme is the empty string has length
        // 0 and must still be answered as a value.
        if (0 == state.m_handle)
        {
            result->SetNull(true);
            return false;
        }
        // From the request's offset, at most its maximum size, as a value
        // held in memory is delivered: a read in parts moves on.
        return SatisfyWith(io_dataRequest, HeldExtremeBytes(in_allocator, state), state.m_length);
    }

    ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateUpdater::ExtremeVarLengthAggrFnStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand, const Support::SqlTypeMetadata& in_metadata,
        SEAggrFunctionID in_aggregationType, const RUR::ICollator* in_collator) :
        AggrFnStateUpdater(in_operand, &in_metadata), m_aggregationType(in_aggregationType), m_collator(in_collator)
    {
    }

    ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateUpdater::~ExtremeVarLengthAggrFnStateUpdater()
    {
    }

    void ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateUpdater::UpdateState(ETAllocator& in_allocator,
                                                                                      void* io_state)
    {
        VIREO_ASSERT(io_state);
        // When no operand value is delivered the state is left alone, so a group that gets none
        // keeps handle 0 and reads as NULL.
        if (!RetrieveOperandValue())
        {
            return;
        }
        Support::SqlData& data = *GetRequest().GetSqlData();
        FoldValue(in_allocator, io_state, data.GetBuffer(), data.GetLength());
    }

    // Keeps a private copy of the winning value, since the operand's buffer is used again for the
    // next row. For MAX over "b", "a", "cc" the first is stored, the second loses, and the third
    // resizes the block to 2 bytes and replaces it.
    void ETExtremeVarLengthHashAggrFn::ExtremeVarLengthAggrFnStateUpdater::FoldValue(ETAllocator& in_allocator,
                                                                                    void* io_state,
                                                                                    const void* in_value,
                                                                                    vireo_uint32 in_length)
    {
        VIREO_ASSERT(io_state);
        ExtremeVarState& state = *static_cast<ExtremeVarState*>(io_state);
        if (0 == state.m_handle)
        {
            // The first value needs no comparison. Handle and length are set only after the bytes
            // are in place, so if Create throws the state is still empty. An empty value also
            // needs a non-zero handle from Create, or it would read as no value.
            const vireo_uint64 handle = in_allocator.Create(in_length);
            CopyExtremeBytes(in_allocator.GetAllocation(handle), in_value, in_length);
            state.m_handle = handle;
            state.m_length = in_length;
            return;
        }
        // An empty operand may have a null buffer, so a valid address is passed for the comparison
        // in its place.
        if (!ExtremeChallengerWins(m_aggregationType, m_collator, (0 == in_length) ? "" : in_value, in_length,
                                   HeldExtremeBytes(in_allocator, state), state.m_length))
        {
            return;
        }
        // Must come after the comparison, which still reads the held bytes.
        in_allocator.Resize(state.m_handle, in_length);
        // The resize may have moved the block and dropped its bytes.
        CopyExtremeBytes(in_allocator.GetAllocation(state.m_handle), in_value, in_length);
        state.m_length = in_length;
    }

    // The quantifier is fixed to ALL because repeated values cannot change a minimum or maximum.
    // The collator may be null, which selects byte order.
    ETExtremeVarLengthHashAggrFn::ETExtremeVarLengthHashAggrFn(SEAggrFunctionID in_functionID,
                                                               const RUR::IColumn& in_column,
                                                               Support::AutoPtr<RUR::ICollator> in_collator) :
        ETHashAggregateFn(in_column.GetMetadata(), in_functionID, SE_SET_QUANTIFIER_ALL, true),
        m_collator(std::move(in_collator))
    {
        VIREO_ASSERT((SE_FUNCT_MAX == in_functionID) || (SE_FUNCT_MIN == in_functionID));
    }

    ETExtremeVarLengthHashAggrFn::~ETExtremeVarLengthHashAggrFn()
    {
    }

    // Size and alignment describe the handle and length alone; the value's bytes live in the
    // allocator, so states have a fixed size whatever the length of the data.
    vireo_uint32 ETExtremeVarLengthHashAggrFn::GetStateSize() const
    {
        return static_cast<vireo_uint32>(sizeof(VariableLengthState));
    }

    vireo_uint32 ETExtremeVarLengthHashAggrFn::GetStateAlignment() const
    {
        return static_cast<vireo_uint32>(alignof(VariableLengthState));
    }

    // The manager keeps the bare collator pointer, so this aggregate must outlive it. The same
    // holds for the updater made below, and both must get the same collator to agree on the order.
    Support::AutoPtr<ETHashAggregateFn::AggrFnStateManager> ETExtremeVarLengthHashAggrFn::CreateStateManager()
    {
        return Support::AutoPtr<AggrFnStateManager>(
            new ExtremeVarLengthAggrFnStateManager(*m_metadata, GetAggregationType(), m_collator.Get()));
    }

    Support::AutoPtr<ETHashAggregateFn::AggrFnStateUpdater> ETExtremeVarLengthHashAggrFn::CreateStateUpdater(
        Support::SharedPtr<ETValueExpr> in_operand)
    {
        return Support::AutoPtr<AggrFnStateUpdater>(
            new ExtremeVarLengthAggrFnStateUpdater(in_operand, *m_metadata, GetAggregationType(), m_collator.Get()));
    }
}
}
