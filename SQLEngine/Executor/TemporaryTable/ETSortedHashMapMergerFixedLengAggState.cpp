/*
 * Completes the merger for entries that need nothing beyond the row: the base reader and the base
 * record layout are used unchanged, and only reader creation and GetRow are supplied.
 */
#include "SQLEngine/Executor/TemporaryTable/ETSortedHashMapMergerFixedLengAggState.h"

namespace Vireo
{
namespace SQLEngine
{
    ETSortedHashMapMergerFixedLengAggState::ETSortedHashMapMergerFixedLengAggState(
        const RowForm& in_rowForm, unsigned in_alignment, unsigned in_avgEntrySize,
        const std::vector<std::pair<vireo_int64, vireo_int64>>& in_runs, IHashMapEntryMerge& in_entryMerger,
        Support::IFile& in_file, unsigned in_memoryLimit, ETAllocator& in_allocator) :
        ETSortedHashMapMerger(in_rowForm, in_alignment, in_avgEntrySize, in_runs, in_entryMerger, in_file,
                              in_memoryLimit, in_allocator)
    {
        // Start calls CreateHeapElement, which resolves to this class only once the base
        // constructor is done.
        Start();
    }

    ETSortedHashMapMergerFixedLengAggState::~ETSortedHashMapMergerFixedLengAggState()
    {
    }

    void ETSortedHashMapMergerFixedLengAggState::GetRow(std::vector<val_s>& out_row, ETAllocator*&)
    {
        ThrowIfNoCurrentEntry();
        // The allocator argument is left untouched, as no state lies outside the row.
        out_row = m_currEntry;
    }

    std::unique_ptr<ETSortedHashMapMerger::HeapElement> ETSortedHashMapMergerFixedLengAggState::CreateHeapElement(
        vireo_int64 in_start, vireo_int64 in_end, vireo_uint32)
    {
        return std::unique_ptr<HeapElement>(new HeapElement(m_file, in_start, in_end, *this));
    }
}
}
