/*
 * Merges runs whose entries keep some states outside the row, as byte strings of varying length.
 * Each reader owns an allocator for the states of its loaded rows, and the row holds only a handle
 * and a length for each. LoadBuffer rebuilds those handles from the file, merging puts its results
 * into the current reader's allocator, and GetRow and WriteMergedEntry pass that same allocator
 * on, since a handle has meaning only there.
 */
#include "SQLEngine/Executor/TemporaryTable/ETSortedHashMapMergerVarLengAggState.h"

#include <cstring>
#include <limits>

#include "SQLEngine/Executor/ETree/Value/ETHashAggregateFn.h"
#include "SQLEngine/Executor/TemporaryTable/ETHashMapVarLengAggState.h"

namespace Vireo
{
namespace SQLEngine
{
    ETSortedHashMapMergerVarLengAggState::HeapElementVarLengAggstate::HeapElementVarLengAggstate(
        Support::IFile& in_file, vireo_int64 in_start, vireo_int64 in_end,
        ETSortedHashMapMergerVarLengAggState& in_merger, unsigned in_stateLimit) :
        HeapElement(in_file, in_start, in_end, in_merger),
        m_varMerger(&in_merger),
        m_limitReached(false),
        m_stateLimit(in_stateLimit)
    {
        m_allocator.SetAllocationListener(*this, m_stateLimit);
    }

    ETSortedHashMapMergerVarLengAggState::HeapElementVarLengAggstate::~HeapElementVarLengAggstate()
    {
    }

    ETAllocator& ETSortedHashMapMergerVarLengAggState::HeapElementVarLengAggstate::GetAllocator()
    {
        return m_allocator;
    }

    vireo_uint64 ETSortedHashMapMergerVarLengAggState::HeapElementVarLengAggstate::IncreaseAllocationLimit(
        vireo_uint64)
    {
        // Only notes that the limit was met and leaves it as it is. LoadBuffer tests the flag
        // after a whole record, so a record is never split and a load brings at least one row even
        // when its states are large.
        m_limitReached = true;
        return m_stateLimit;
    }

    void ETSortedHashMapMergerVarLengAggState::HeapElementVarLengAggstate::LoadBuffer()
    {
        BeginLoad();
        // The states of the previous buffer go.
        m_allocator.SetAllocationListener(*this, m_stateLimit);
        m_limitReached = false;
        const rowform_s* form = m_varMerger->m_rowForm.Get();
        const vireo_uint32 noValue = std::numeric_limits<vireo_uint32>::max();
        while (m_offset < m_end)
        {
            // The minimum of 8 covers the hash and the row length, so length - 8 below cannot
            // wrap.
            const vireo_uint32 length = ReadRecordLength(8);
            unsigned char* hash = nullptr;
            if (!PrepareRecord(length, hash))
            {
                break;
            }
            m_file.ReadFully(hash, 4);
            vireo_uint32 rowLength = 0;
            m_file.ReadFully(&rowLength, sizeof(rowLength));
            // Checked before the row is read, because the buffer was given room only for this
            // record's length.
            if (rowLength > length - 8)
            {
                ThrowCorrupted();
            }
            unsigned char* row = RowPlace(hash);
            m_file.ReadFully(row, rowLength);
            if (rowform_leng(form, row, rowLength) != rowLength)
            {
                ThrowCorrupted();
            }
            // Counts the state bytes not yet read and must end at 0. With length 60 and a row of
            // 40 it starts at 12; a column without a value takes 4, and one of 4 bytes takes 4 +
            // 4, leaving 0.
            vireo_uint32 left = length - 8 - rowLength;
            for (unsigned column : m_varMerger->m_varLengStateCols)
            {
                const val_s value = rowform_val(form, row, column);
                if ((left < 4) || (nullptr == value.data) ||
                    (sizeof(ETHashAggregateFn::VariableLengthState) != static_cast<vireo_uint32>(value.leng)))
                {
                    ThrowCorrupted();
                }
                vireo_uint32 size = 0;
                m_file.ReadFully(&size, sizeof(size));
                left -= 4;
                ETHashAggregateFn::VariableLengthState state = { 0, 0 };
                if (noValue != size)
                {
                    if (size > left)
                    {
                        ThrowCorrupted();
                    }
                    state.m_handle = m_allocator.Create(size);
                    state.m_length = size;
                    m_file.ReadFully(m_allocator.GetAllocation(state.m_handle), size);
                    left -= size;
                }
                // The handle stored in the file belonged to another allocator, so it is replaced
                // by the new one, or by zeros when the column has no value.
                std::memcpy(value.data, &state, sizeof(state));
            }
            if (0 != left)
            {
                ThrowCorrupted();
            }
            m_bufferEnd = static_cast<vireo_uint32>(row - m_buffer) + rowLength;
            m_offset += 4 + static_cast<vireo_int64>(length);
            if (m_limitReached)
            {
                break;
            }
        }
        m_bufferPos = 0;
    }

    ETSortedHashMapMergerVarLengAggState::ETSortedHashMapMergerVarLengAggState(
        const RowForm& in_rowForm, unsigned in_alignment, unsigned in_avgEntrySize,
        const std::vector<std::pair<vireo_int64, vireo_int64>>& in_runs, IHashMapEntryMerge& in_entryMerger,
        Support::IFile& in_file, unsigned in_memoryLimit, unsigned in_stateLimit,
        const std::vector<unsigned>& in_varLengStateCols, ETAllocator& in_allocator) :
        ETSortedHashMapMerger(in_rowForm, in_alignment, in_avgEntrySize, in_runs, in_entryMerger, in_file,
                              in_memoryLimit, in_allocator),
        m_varLengStateCols(in_varLengStateCols),
        m_stateLimit(in_stateLimit)
    {
        // Must follow the initialization of both members: creating readers divides m_stateLimit,
        // and loading and writing walk m_varLengStateCols.
        Start();
    }

    ETSortedHashMapMergerVarLengAggState::~ETSortedHashMapMergerVarLengAggState()
    {
        // The readers hold pointers to this variant.
        m_heap.clear();
        // These own the readers, while m_heap only points to them.
        m_heapElements.clear();
    }

    void ETSortedHashMapMergerVarLengAggState::GetRow(std::vector<val_s>& out_row, ETAllocator*& out_allocator)
    {
        ThrowIfNoCurrentEntry();
        out_row = m_currEntry;
        // Holds until the next MoveToNextRow, when this reader may load again and drop its states.
        out_allocator = &m_currElement->GetAllocator();
    }

    void ETSortedHashMapMergerVarLengAggState::WriteMergedEntry()
    {
        // Has to produce the layout that LoadBuffer reads, as later passes read these records
        // back.
        WriteVarLengRecord(m_file, m_rowForm.Get(), m_currElement->GetCurrentRow(), m_currElement->GetHash(),
                           m_varLengStateCols, m_currElement->GetAllocator());
    }

    std::unique_ptr<ETSortedHashMapMerger::HeapElement> ETSortedHashMapMergerVarLengAggState::CreateHeapElement(
        vireo_int64 in_start, vireo_int64 in_end, vireo_uint32 in_fanIn)
    {
        // The readers share the state limit equally: 1000000 with a fan-in of 5 gives 200000 each.
        // The share stays the same when a later pass uses fewer readers.
        return std::unique_ptr<HeapElement>(
            new HeapElementVarLengAggstate(m_file, in_start, in_end, *this, m_stateLimit / in_fanIn));
    }
}
}
