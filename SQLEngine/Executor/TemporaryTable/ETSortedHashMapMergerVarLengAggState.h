#ifndef VIREO_SQLENGINE_ETSORTEDHASHMAPMERGERVARLENGAGGSTATE_H
#define VIREO_SQLENGINE_ETSORTEDHASHMAPMERGERVARLENGAGGSTATE_H

#include "SQLEngine/Executor/TemporaryTable/ETAggStateAllocator.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedHashMapMerger.h"
#include "SQLEngine/Executor/TemporaryTable/IAllocationListener.h"

namespace Vireo
{
namespace SQLEngine
{
    // The merger of runs with variable-length states. Each run reader
    // re-creates the states of the records it loads in an allocator of its
    // own, within a budget of the map's state limit divided by the fan-in;
    // handles never cross readers.
    class ETSortedHashMapMergerVarLengAggState : public ETSortedHashMapMerger
    {
    public:
        class HeapElementVarLengAggstate : public HeapElement, public IAllocationListener
        {
        public:
            HeapElementVarLengAggstate(Support::IFile& in_file, vireo_int64 in_start, vireo_int64 in_end,
                                       ETSortedHashMapMergerVarLengAggState& in_merger, unsigned in_stateLimit);

            ~HeapElementVarLengAggstate() override;

            ETAllocator& GetAllocator() override;

            // Drops the states of the previous load; a load ends after the
            // record that takes the states past the budget.
            void LoadBuffer() override;

            // Marks the budget reached; the allocation proceeds.
            vireo_uint64 IncreaseAllocationLimit(vireo_uint64 in_missing) override;

        private:
            ETSortedHashMapMergerVarLengAggState* m_varMerger;
            bool m_limitReached;
            vireo_uint32 m_stateLimit;
            ETAggStateAllocator m_allocator;
        };

        ETSortedHashMapMergerVarLengAggState(const RowForm& in_rowForm, unsigned in_alignment,
                                             unsigned in_avgEntrySize,
                                             const std::vector<std::pair<vireo_int64, vireo_int64>>& in_runs,
                                             IHashMapEntryMerge& in_entryMerger, Support::IFile& in_file,
                                             unsigned in_memoryLimit, unsigned in_stateLimit,
                                             const std::vector<unsigned>& in_varLengStateCols,
                                             ETAllocator& in_allocator);

        ~ETSortedHashMapMergerVarLengAggState() override;

        // Also sets out_allocator to the current reader's allocator.
        void GetRow(std::vector<val_s>& out_row, ETAllocator*& out_allocator) override;

        void WriteMergedEntry() override;

    protected:
        std::unique_ptr<HeapElement> CreateHeapElement(vireo_int64 in_start, vireo_int64 in_end,
                                                       vireo_uint32 in_fanIn) override;

    private:
        std::vector<unsigned> m_varLengStateCols;
        vireo_uint32 m_stateLimit;
    };
}
}

#endif
