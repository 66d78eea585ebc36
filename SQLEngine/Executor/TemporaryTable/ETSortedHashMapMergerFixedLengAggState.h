/*
 * Declares the simpler merger variant, which adds no fields and inherits loading, merging and
 * writing from its base. A caller constructs it, then alternates MoveToNextRow and GetRow until
 * the former returns false.
 */
#ifndef VIREO_SQLENGINE_ETSORTEDHASHMAPMERGERFIXEDLENGAGGSTATE_H
#define VIREO_SQLENGINE_ETSORTEDHASHMAPMERGERFIXEDLENGAGGSTATE_H

#include "SQLEngine/Executor/TemporaryTable/ETSortedHashMapMerger.h"

namespace Vireo
{
namespace SQLEngine
{
    // The merger of runs whose entries hold all their states in the row.
    // Construction runs every merge pass but the last.
    class ETSortedHashMapMergerFixedLengAggState : public ETSortedHashMapMerger
    {
    public:
        // Reads and appends to in_file before returning, so the file and the entry merger must be
        // ready for use by then.
        ETSortedHashMapMergerFixedLengAggState(const RowForm& in_rowForm, unsigned in_alignment,
                                               unsigned in_avgEntrySize,
                                               const std::vector<std::pair<vireo_int64, vireo_int64>>& in_runs,
                                               IHashMapEntryMerge& in_entryMerger, Support::IFile& in_file,
                                               unsigned in_memoryLimit, ETAllocator& in_allocator);

        ~ETSortedHashMapMergerFixedLengAggState() override;

        // Does not set out_allocator, so callers must not rely on it.
        void GetRow(std::vector<val_s>& out_row, ETAllocator*& out_allocator) override;

    protected:
        std::unique_ptr<HeapElement> CreateHeapElement(vireo_int64 in_start, vireo_int64 in_end,
                                                       vireo_uint32 in_fanIn) override;
    };
}
}

#endif
