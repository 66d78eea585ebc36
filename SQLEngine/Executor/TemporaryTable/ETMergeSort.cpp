/*
 * Sorts the rows held by a swap manager with an external merge sort. Each block is first treated
 * as a run and sorted through a list of row numbers; passes then merge several runs at a time
 * through a heap into a second swap manager, and the two managers exchange roles after each pass
 * until one run is left. A single block takes a shorter path that copies its rows in order. The
 * row comparator is shared by block sorting and merging, so it has to be pointed at the right
 * blocks before each use. Sort hands a manager back to the caller on failure too.
 */
#include "SQLEngine/Executor/TemporaryTable/ETMergeSort.h"

#include <algorithm>

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/RURExceptionUtilities.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const MERGE_SORT_CLASS = "ETMergeSort";

        // A pass reads at least two runs and writes through one block; the
        // sorted table reads and keeps one more.
        const vireo_uint32 MERGE_SORT_MIN_OWNED = 3;

        // The %llu conversions need exactly unsigned long long, whatever type vireo_uint64 is on
        // the platform.
        unsigned long long MergeSortULL(vireo_uint64 in_value)
        {
            return static_cast<unsigned long long>(in_value);
        }
    }

    // m_curRow is a position in the run. In a block sorted through row numbers it is mapped to the
    // real row: for a block starting at 128, position 130 reads m_sortedRows[2], which may be row
    // 145. In runs that are already sorted, position and row are the same.
    vireo_uint64 ETMergeSort::ETChunk::CurrentRow() const
    {
        return m_isSortedOrder ? m_sortedRows[m_curRow - m_curBlock->m_startRowNum] : m_curRow;
    }

    // Tells whether the first chunk's current row sorts after the second's. The row comparator is
    // bound anew on each call, because the chunks change from call to call and SortBlockRows binds
    // the same object to a single block.
    bool ETMergeSort::ETChunkComparator::operator()(const ETChunk* in_chunk1, const ETChunk* in_chunk2) const
    {
        VIREO_ASSERT_MSG(in_chunk1 && in_chunk2, "%s", "in_chunk1 && in_chunk2");
        // Asked as (c2, c1): the standard heap keeps its greatest on top, so
        // this keeps the row that sorts first there.
        m_rowComparator->SetData(in_chunk2->m_curBlock, in_chunk1->m_curBlock);
        return (*m_rowComparator)(in_chunk2->CurrentRow(), in_chunk1->CurrentRow());
    }

    ETMergeSort::ETMergeSort(vireo_uint32 in_maxMergeFanIn, ETRowComparator& in_rowComparator) :
        m_maxMergeFanIn(in_maxMergeFanIn),
        m_rowComparator(in_rowComparator),
        m_chunkComparator(new ETChunkComparator(in_rowComparator))
    {
    }

    ETMergeSort::~ETMergeSort()
    {
        // The chunks go before the managers, since they point into blocks the managers hold.
        DeleteChunks();
        // The destination may hold blocks lent by the source: it goes first.
        m_dstSwapMgr.Reset(nullptr);
        m_srcSwapMgr.Reset(nullptr);
    }

    void ETMergeSort::DeleteChunks()
    {
        for (ETChunk* chunk : m_mergeChunkHeap)
        {
            delete chunk;
        }
        m_mergeChunkHeap.clear();
    }

    ILogger* ETMergeSort::GetDriverLog()
    {
        RUR::IDriver* driver = RUR::RURDriverSingleton::GetRURDriver();
        return driver ? driver->GetDriverLog() : nullptr;
    }

    // Takes the manager over for the duration of the sort and gives one back on every way out: the
    // source when there was nothing to sort, after a merge or after an exception, and the
    // destination after the one-block path.
    void ETMergeSort::Sort(AutoPtr<RUR::SwapManager>& io_swapManager, const std::atomic<bool>& in_cancel)
    {
        VIREO_ASSERT_MSG(!io_swapManager.IsNull(), "%s", "!io_swapManager.IsNull()");
        m_srcSwapMgr = io_swapManager;
        try
        {
            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort",
                      "Src Swap Manager %p, Block count %llu, Owned block count %llu. Min owned block count %zu.",
                      static_cast<void*>(m_srcSwapMgr.Get()), MergeSortULL(m_srcSwapMgr->GetBlockCount()),
                      MergeSortULL(m_srcSwapMgr->GetOwnedBlockCount()), m_srcSwapMgr->GetMinimumBlockCount());
            // Merging needs its blocks guaranteed up front, so a shortage is reported here, before
            // any row has been moved.
            if (!m_srcSwapMgr->AllocateToMinimumNumberOfOwnedBlocks())
            {
                RUR::RURExceptionUtilities::RURThrowMemAllocException();
            }
            m_srcSwapMgr->MarkFinishAppending();
            m_srcSwapMgr->MarkFinishRetrieving(nullptr);

            const vireo_uint64 blockCount = m_srcSwapMgr->GetBlockCount();
            if (0 == blockCount)
            {
                DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort",
                          "Nothing to sort, swap manager %p not changed.", static_cast<void*>(m_srcSwapMgr.Get()));
                io_swapManager = m_srcSwapMgr;
                return;
            }
            if (1 == blockCount)
            {
                SortOneBlock();
                io_swapManager = m_dstSwapMgr;
                return;
            }

            VIREO_ASSERT_MSG(MERGE_SORT_MIN_OWNED <= m_srcSwapMgr->GetOwnedBlockCount(), "%s",
                             "3 <= m_srcSwapMgr->GetOwnedBlockCount()");
            // Remembered because the passes lower the minimum to 2 and 1; it is put back once the
            // merge is over.
            const size_t initialMinimum = m_srcSwapMgr->GetMinimumBlockCount();
            VIREO_ASSERT_MSG(MERGE_SORT_MIN_OWNED <= initialMinimum, "%s", "3 <= initialMinimum");
            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort", "Set min blocks for src swap manager to two.");
            // Two blocks for the source and one for the destination add up to the three a pass
            // cannot do without: two runs to read and one block to write.
            m_srcSwapMgr->SetMinimumBlockCount(2);
            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort", "Set min blocks for dest swap manager to one.");
            m_dstSwapMgr.Reset(new RUR::SwapManager(*m_srcSwapMgr, 1));
            MergeBlocks(in_cancel);
            // The destination goes before the source allocates up to its restored minimum, so that
            // its blocks no longer compete for the memory.
            m_dstSwapMgr.Reset(nullptr);
            VIREO_ASSERT_MSG(MERGE_SORT_MIN_OWNED <= m_srcSwapMgr->GetOwnedBlockCount(), "%s",
                             "3 <= m_srcSwapMgr->GetOwnedBlockCount()");

            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort", "Set min blocks for src to initial minimum %zu.",
                      initialMinimum);
            m_srcSwapMgr->SetMinimumBlockCount(static_cast<vireo_uint32>(initialMinimum));
            const bool allocated = m_srcSwapMgr->AllocateToMinimumNumberOfOwnedBlocks();
            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort", "Allocated min blocks - %s.",
                      allocated ? "Y" : "N");
            m_srcSwapMgr->MarkFinishAppending();
            m_srcSwapMgr->MarkFinishRetrieving(nullptr);
            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort", "Reset io swap manager to src - %p.",
                      static_cast<void*>(m_srcSwapMgr.Get()));
            io_swapManager = m_srcSwapMgr;
        }
        catch (...)
        {
            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort", "Exception, reset io swap manager to src - %p.",
                      static_cast<void*>(m_srcSwapMgr.Get()));
            // The chunks point into source blocks and the destination may hold borrowed ones, so
            // both are dropped before the source goes back to the caller. The rows in it are not
            // to be taken as sorted.
            DeleteChunks();
            m_dstSwapMgr.Reset(nullptr);
            io_swapManager = m_srcSwapMgr;
            throw;
        }
    }

    void ETMergeSort::SortOneBlock()
    {
        DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort",
                  "One block, create dest swap manager with min one block.");
        // The source keeps only the block it is read from, so that its other
        // blocks can serve the destination when the memory manager has none.
        m_srcSwapMgr->SetMinimumBlockCount(1);
        m_dstSwapMgr.Reset(new RUR::SwapManager(*m_srcSwapMgr, 1));
        RUR::RowBlock* block = nullptr;
        m_srcSwapMgr->MoveToRow(block, 0, true);
        VIREO_ASSERT_MSG(block, "%s", "block");
        std::vector<vireo_uint64> rows;
        // Only row numbers are sorted; the rows are then copied to the destination in that order,
        // so the block itself is never rearranged.
        SortBlockRows(*block, rows);
        for (const vireo_uint64 row : rows)
        {
            m_dstSwapMgr->AppendRow()->WriteRow(*block, row);
        }
        // Comes after the last copy, because WriteRow reads from this block until then.
        m_srcSwapMgr->MarkFinishRetrieving(block);
        DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "Sort", "Dest swap manager %p is the new io swap manager.",
                  static_cast<void*>(m_dstSwapMgr.Get()));
        // With a minimum of 0 the source may give up all its blocks to the destination in the
        // transfer below.
        m_srcSwapMgr->SetMinimumBlockCount(0);
        // Every row is in the destination now: the source's blocks are free,
        // the cache block of compressed rows among them, and go over without
        // being written to the swap file first.
        m_srcSwapMgr->Reset();
        m_srcSwapMgr->MarkFinishedWriting(true);
        m_dstSwapMgr->SetMinimumBlockCount(MERGE_SORT_MIN_OWNED);
        const bool bBlocksTransferred =
            m_srcSwapMgr->TransferBlocksUntilDestinationReachesNumber(*m_dstSwapMgr, MERGE_SORT_MIN_OWNED);
        VIREO_ASSERT_MSG(bBlocksTransferred, "%s", "bBlocksTransferred");
    }

    // Fills out_rows with the block's row numbers in sorted order. A block of three rows starting
    // at 128 gives 128, 129, 130 before the sort and perhaps 130, 128, 129 after it. Rows that
    // compare equal may come out in either order, since std::sort is not stable.
    void ETMergeSort::SortBlockRows(RUR::RowBlock& in_block, std::vector<vireo_uint64>& out_rows)
    {
        // Both sides are the same block here, and the binding must precede the sort, which passes
        // nothing but row numbers.
        m_rowComparator.SetData(&in_block, &in_block);
        out_rows.resize(in_block.m_numRows);
        for (vireo_uint32 i = 0; i < in_block.m_numRows; ++i)
        {
            out_rows[i] = in_block.m_startRowNum + i;
        }
        const ETRowComparator& comparator = m_rowComparator;
        // The lambda holds a reference, because std::sort copies its comparator freely and the row
        // comparator should not be copied along.
        std::sort(out_rows.begin(), out_rows.end(),
                  [&comparator](vireo_uint64 in_left, vireo_uint64 in_right) { return comparator(in_left, in_right); });
    }

    // Runs passes until a single run is left in m_srcSwapMgr. With 20 blocks and 9 runs per merge,
    // the first pass merges 9, 9 and 2 blocks into 3 runs, and the second merges those 3 into one.
    void ETMergeSort::MergeBlocks(const std::atomic<bool>& in_cancel)
    {
        vireo_uint64 runCount = m_srcSwapMgr->GetBlockCount();
        DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "MergeBlocks", "Block count %llu.", MergeSortULL(runCount));
        // Every block is a run of its own, sorted as it is read.
        ETMergeInfo info(in_cancel);
        while ((1 < runCount) && !in_cancel.load())
        {
            m_srcSwapMgr->SetMinimumBlockCount(2);
            m_dstSwapMgr->SetMinimumBlockCount(1);
            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "MergeBlocks", "Set min owned block for src-2 and dest-1.");
            const vireo_uint64 ownedTogether = m_srcSwapMgr->GetOwnedBlockCount() + m_dstSwapMgr->GetOwnedBlockCount();
            // One of the blocks owned by both managers is set aside for writing. With 10 owned, a
            // maximum of 16 and 20 runs the fan-in is 9. It must reach 2, or a pass would not
            // reduce the number of runs.
            const vireo_uint64 mergeFanIn =
                std::min<vireo_uint64>(std::min<vireo_uint64>(m_maxMergeFanIn, ownedTogether - 1), runCount);
            // From the second pass on the destination is the previous source, so its old rows are
            // discarded before it is written again.
            m_dstSwapMgr->Reset();
            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "MergeBlocks", "Reset dest swap manager.");
            VIREO_ASSERT_MSG((3 <= m_srcSwapMgr->GetOwnedBlockCount() + m_dstSwapMgr->GetOwnedBlockCount()) &&
                                 (2 <= mergeFanIn),
                             "%s",
                             "(3 <= m_srcSwapMgr->GetOwnedBlockCount() + m_dstSwapMgr->GetOwnedBlockCount()) && "
                             "(2 <= mergeFanIn)");
            // One resident block per merged run.
            m_dstSwapMgr->TransferBlocksUntilDestinationReachesNumber(*m_srcSwapMgr, mergeFanIn);
            if (!m_srcSwapMgr->AllocateToMinimumNumberOfOwnedBlocks())
            {
                RUR::RURExceptionUtilities::RURThrowMemAllocException();
            }
            // Taken from what the source really owns after the transfer, since each merged run
            // needs a resident block of its own to read from.
            const vireo_uint64 chunksPerMerge =
                std::min<vireo_uint64>(m_maxMergeFanIn, m_srcSwapMgr->GetOwnedBlockCount());

            // Each pair holds the first and last row of a run, both inclusive. The last pair is a
            // placeholder for the run about to be written.
            std::vector<std::pair<vireo_uint64, vireo_uint64>> newRuns(1, std::make_pair(0, 0));
            vireo_uint64 producedRuns = 0;
            if (!in_cancel.load())
            {
                vireo_uint64 firstRunIndex = 0;
                vireo_uint64 remainingRuns = runCount;
                do
                {
                    info.m_chunkCount = std::min(chunksPerMerge, remainingRuns);
                    // A merge writes as many rows as it reads, so the first row of the new run is
                    // also the first unread source row, which is where the first pass finds its
                    // next block.
                    MakeChunks(info, firstRunIndex, newRuns.back().first);
                    const vireo_uint64 written = MergeChunks(info);
                    // If the first merge writes 100 rows, its run becomes 0 to 99 and the next
                    // placeholder starts at 100.
                    newRuns.back().second = newRuns.back().first + written - 1;
                    newRuns.push_back(std::make_pair(newRuns.back().first + written, 0));
                    ++producedRuns;
                    // May step past runCount after a short last group, which ends the loop;
                    // remainingRuns is clamped instead because it is unsigned.
                    firstRunIndex += chunksPerMerge;
                    remainingRuns -= std::min(chunksPerMerge, remainingRuns);
                } while ((firstRunIndex < runCount) && !in_cancel.load());
            }
            // Drops the placeholder left after the last merge, or the initial one if a
            // cancellation kept the loop from starting.
            newRuns.pop_back();
            info.m_runs.swap(newRuns);
            // Later passes read runs that are sorted already.
            info.m_useRuns = true;
            info.m_sortBlocks = false;
            m_dstSwapMgr->MarkFinishAppending();
            m_dstSwapMgr->MarkFinishedWriting(true);

            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "MergeBlocks", "Swap the destination and source.");
            // Relinquished first, so that assigning the old source to m_dstSwapMgr does not
            // destroy the merged rows.
            RUR::SwapManager* merged = m_dstSwapMgr.Relinquish();
            m_dstSwapMgr = m_srcSwapMgr;
            m_srcSwapMgr.Reset(merged);
            DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "MergeBlocks",
                      "New src manager %p, blocks %llu, owned blocks %llu, min blocks %zu.",
                      static_cast<void*>(m_srcSwapMgr.Get()), MergeSortULL(m_srcSwapMgr->GetBlockCount()),
                      MergeSortULL(m_srcSwapMgr->GetOwnedBlockCount()), m_srcSwapMgr->GetMinimumBlockCount());
            // A cancelled pass may report too few runs, even 0. The loop then ends and the check
            // after it raises the cancellation.
            runCount = producedRuns;
        }

        DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "MergeBlocks", "Set dest manager min blocks to zero.");
        // The old destination is finished with and may give up every block, which lets the source
        // reach the three that Sort asserts next.
        m_dstSwapMgr->SetMinimumBlockCount(0);
        m_dstSwapMgr->TransferBlocksUntilDestinationReachesNumber(*m_srcSwapMgr, MERGE_SORT_MIN_OWNED);
        DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "MergeBlocks",
                  "Final src manager %p, blocks %llu, owned blocks %llu, min blocks %zu.",
                  static_cast<void*>(m_srcSwapMgr.Get()), MergeSortULL(m_srcSwapMgr->GetBlockCount()),
                  MergeSortULL(m_srcSwapMgr->GetOwnedBlockCount()), m_srcSwapMgr->GetMinimumBlockCount());
        DEBUG_LOG(GetDriverLog(), "Vireo", MERGE_SORT_CLASS, "MergeBlocks",
                  "Final dest manager %p, blocks %llu, owned blocks %llu, min blocks %zu.",
                  static_cast<void*>(m_dstSwapMgr.Get()), MergeSortULL(m_dstSwapMgr->GetBlockCount()),
                  MergeSortULL(m_dstSwapMgr->GetOwnedBlockCount()), m_dstSwapMgr->GetMinimumBlockCount());
        // A cancellation the loop conditions saw left unsorted or partly
        // merged rows: that must never pass for a sorted result.
        CheckAndThrowIfCanceled(in_cancel);
    }

    // Opens one chunk per run of the next merge and puts it in the heap. The heap is empty on
    // entry, because MergeChunks returns only after draining it.
    void ETMergeSort::MakeChunks(const ETMergeInfo& in_info, vireo_uint64 in_firstRunIndex, vireo_uint64 in_startRow)
    {
        CheckAndThrowIfCanceled(in_info.m_cancel);
        vireo_uint64 startRow = in_startRow;
        // With the capacity reserved, push_back cannot throw once the AutoPtr has relinquished the
        // chunk, so no chunk is lost.
        m_mergeChunkHeap.reserve(m_mergeChunkHeap.size() + static_cast<size_t>(in_info.m_chunkCount));
        for (vireo_uint64 i = 0; i < in_info.m_chunkCount; ++i)
        {
            AutoPtr<ETChunk> chunk;
            if (in_info.m_useRuns)
            {
                const std::pair<vireo_uint64, vireo_uint64>& run = in_info.m_runs[in_firstRunIndex + i];
                chunk.Reset(new ETChunk(run.first));
                chunk->m_endRow = run.second;
            }
            else
            {
                chunk.Reset(new ETChunk(startRow));
            }
            MoveToRow(chunk.Get(), in_info);
            VIREO_ASSERT_MSG(chunk->m_curBlock, "%s", "chunk->m_curBlock");
            // A run has to begin at a block boundary. MergeChunks ensures that for later passes by
            // closing the block after each run.
            VIREO_ASSERT_MSG(chunk->m_curRow == chunk->m_curBlock->m_startRowNum, "%s",
                             "chunk->m_curRow == chunk->m_curBlock->GetStartRow()");
            if (!in_info.m_useRuns)
            {
                // In the first pass the length of a run is known only once its block is loaded.
                // Blocks of 100, 100 and 40 rows give runs 0 to 99, 100 to 199 and 200 to 239.
                chunk->m_endRow = startRow + chunk->m_curBlock->m_numRows - 1;
                startRow += chunk->m_curBlock->m_numRows;
            }
            m_mergeChunkHeap.push_back(chunk.Relinquish());
            std::push_heap(m_mergeChunkHeap.begin(), m_mergeChunkHeap.end(), *m_chunkComparator);
            CheckAndThrowIfCanceled(in_info.m_cancel);
        }
    }

    // Writes the heap's runs as one sorted run and returns its row count. The top chunk supplies
    // each row and then either leaves the heap, when its run is used up, or moves on and is sifted
    // to its new place. A heap with one chunk simply copies that run.
    vireo_uint64 ETMergeSort::MergeChunks(const ETMergeInfo& in_info)
    {
        VIREO_ASSERT_MSG(!m_mergeChunkHeap.empty(), "%s", "!m_mergeChunkHeap.empty()");
        vireo_uint64 written = 0;
        RUR::RowBlock* lastBlock = nullptr;
        for (;;)
        {
            CheckAndThrowIfCanceled(in_info.m_cancel);
            if (m_mergeChunkHeap.empty())
            {
                // The next run starts in a block of its own.
                m_dstSwapMgr->CloseBlockForWrite(lastBlock);
                return written;
            }
            // The top chunk stays in the heap while its row is written, so
            // that a failure leaves it to DeleteChunks.
            ETChunk* chunk = m_mergeChunkHeap.front();
            lastBlock = m_dstSwapMgr->AppendRow();
            lastBlock->WriteRow(*chunk->m_curBlock, chunk->CurrentRow());
            ++written;
            ++chunk->m_curRow;
            // m_endRow is inclusive, so the run is used up only when the position has passed it.
            if (chunk->m_curRow > chunk->m_endRow)
            {
                std::pop_heap(m_mergeChunkHeap.begin(), m_mergeChunkHeap.end(), *m_chunkComparator);
                m_mergeChunkHeap.pop_back();
                // The block is released before the chunk is deleted, as the chunk holds the
                // pointer to it.
                m_srcSwapMgr->MarkFinishRetrieving(chunk->m_curBlock);
                delete chunk;
                continue;
            }
            // The next row must be loaded before the sift, whose comparisons read it through
            // m_curBlock.
            MoveToRow(chunk, in_info);
            SiftTopDown();
        }
    }

    void ETMergeSort::SiftTopDown()
    {
        // The top's next row usually sorts with or before the other runs'
        // (a run's rows follow each other, grouping keys repeat), so it
        // often stays on top after one or two comparisons, where taking it
        // out and putting it back costs a comparison per level of the heap.
        const std::size_t count = m_mergeChunkHeap.size();
        // The top is held aside while smaller children move up into the hole, and is stored once
        // at the end. With next rows 5, 3, 4 the 3 moves up and the 5 takes its place, giving 3,
        // 5, 4.
        ETChunk* const top = m_mergeChunkHeap.front();
        const ETChunkComparator& sortsAfter = *m_chunkComparator;
        std::size_t hole = 0;
        for (;;)
        {
            std::size_t child = 2 * hole + 1;
            if (child >= count)
            {
                break;
            }
            // Picks the child that sorts first; moving up the other one would put it above a row
            // that belongs before it.
            if ((child + 1 < count) && sortsAfter(m_mergeChunkHeap[child], m_mergeChunkHeap[child + 1]))
            {
                ++child;
            }
            // On equal rows the top stays where it is, which saves further comparisons.
            if (!sortsAfter(top, m_mergeChunkHeap[child]))
            {
                break;
            }
            // Children sit at 2 * hole + 1 and 2 * hole + 2, the layout of the standard heap, so
            // push_heap and pop_heap can work on the result.
            m_mergeChunkHeap[hole] = m_mergeChunkHeap[child];
            hole = child;
        }
        m_mergeChunkHeap[hole] = top;
    }

    void ETMergeSort::MoveToRow(ETChunk* io_chunk, const ETMergeInfo& in_info)
    {
        const bool changed = m_srcSwapMgr->MoveToRow(io_chunk->m_curBlock, io_chunk->m_curRow, true);
        VIREO_ASSERT_MSG(NULL != io_chunk->m_curBlock, "%s", "NULL != io_chunk->m_curBlock");
        // Sorting is needed only when another block has come in; a step within the same block
        // keeps the list. In the first pass a chunk covers one block, so each block is sorted as
        // its chunk is opened.
        if (changed && in_info.m_sortBlocks)
        {
            SortBlockRows(*io_chunk->m_curBlock, io_chunk->m_sortedRows);
            io_chunk->m_isSortedOrder = true;
        }
    }
}
}
