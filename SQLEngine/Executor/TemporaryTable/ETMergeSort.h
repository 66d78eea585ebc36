#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETMERGESORT_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETMERGESORT_H

#include <atomic>
#include <utility>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    class RowBlock;
    class SwapManager;
}
namespace Support
{
    class ILogger;
}

namespace SQLEngine
{
    class ETRowComparator;

    // Sorts every row of a swap manager into the comparator's order when the
    // rows may not fit in memory. The rows of a block are ordered by sorting
    // their row numbers as the block is first read; the sorted runs are then
    // merged through a heap, at most the fan-in at a time, pass after pass,
    // into a second swap manager whose blocks are lent by the first, until
    // one run remains. Equal rows come out adjacent, in no guaranteed order.
    class ETMergeSort
    {
    public:
        // The comparator is borrowed; the sort sets its data as it goes.
        ETMergeSort(vireo_uint32 in_maxMergeFanIn, ETRowComparator& in_rowComparator);

        ~ETMergeSort();

        // Takes the holder's swap manager and hands back the one that holds
        // the sorted rows (the same one when there is nothing to sort). On
        // any error the holder gets the source back before the error goes
        // on. A set cancel flag raises "OperationCanceled".
        void Sort(Support::AutoPtr<RUR::SwapManager>& io_swapManager, const std::atomic<bool>& in_cancel);

    private:
        // One input of a merge: rows m_curRow..m_endRow of the source.
        struct ETChunk
        {
            explicit ETChunk(vireo_uint64 in_row) :
                m_curRow(in_row), m_endRow(0), m_curBlock(nullptr), m_isSortedOrder(false)
            {
            }

            // The row that stands for m_curRow.
            vireo_uint64 CurrentRow() const;

            vireo_uint64 m_curRow;
            vireo_uint64 m_endRow;
            RUR::RowBlock* m_curBlock;
            bool m_isSortedOrder;
            // The rows of m_curBlock in comparator order.
            std::vector<vireo_uint64> m_sortedRows;
        };

        // Heap order: the chunk whose current row sorts first stays on top.
        class ETChunkComparator
        {
        public:
            explicit ETChunkComparator(ETRowComparator& in_rowComparator) : m_rowComparator(&in_rowComparator)
            {
            }

            bool operator()(const ETChunk* in_chunk1, const ETChunk* in_chunk2) const;

        private:
            ETRowComparator* m_rowComparator;
        };

        struct ETMergeInfo
        {
            ETMergeInfo(const std::atomic<bool>& in_cancel) :
                m_useRuns(false), m_chunkCount(0), m_sortBlocks(true), m_cancel(in_cancel)
            {
            }

            // (first row, last row) of every run of the source.
            std::vector<std::pair<vireo_uint64, vireo_uint64>> m_runs;
            // Chunks are runs; else each chunk is one block.
            bool m_useRuns;
            vireo_uint64 m_chunkCount;
            // A block's rows are sorted when it becomes a chunk's block.
            bool m_sortBlocks;
            const std::atomic<bool>& m_cancel;
        };

        ETMergeSort(const ETMergeSort&) = delete;
        ETMergeSort& operator=(const ETMergeSort&) = delete;

        void SortOneBlock();

        void MergeBlocks(const std::atomic<bool>& in_cancel);

        void MakeChunks(const ETMergeInfo& in_info, vireo_uint64 in_firstRunIndex, vireo_uint64 in_startRow);

        vireo_uint64 MergeChunks(const ETMergeInfo& in_info);

        // Restores the heap after its top chunk moved to its next row.
        void SiftTopDown();

        void MoveToRow(ETChunk* io_chunk, const ETMergeInfo& in_info);

        // The block's row numbers in comparator order.
        void SortBlockRows(RUR::RowBlock& in_block, std::vector<vireo_uint64>& out_rows);

        void DeleteChunks();

        static Support::ILogger* GetDriverLog();

        Support::AutoPtr<RUR::SwapManager> m_srcSwapMgr;
        Support::AutoPtr<RUR::SwapManager> m_dstSwapMgr;
        vireo_uint32 m_maxMergeFanIn;
        ETRowComparator& m_rowComparator;
        std::vector<ETChunk*> m_mergeChunkHeap;
        Support::AutoPtr<ETChunkComparator> m_chunkComparator;
    };
}
}

#endif
