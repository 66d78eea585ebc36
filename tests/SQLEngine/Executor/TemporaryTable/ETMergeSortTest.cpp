#include <sql.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/MemoryManager.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/EngineErrorExpectations.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/Executor/TemporaryTable/ETMergeSort.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SESqlEngineException.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace EngineTestHelpers;
using Vireo::RUR::MemoryManager;
using Vireo::RUR::RowBlock;
using Vireo::RUR::SwapManager;
using Vireo::TestSqlEngine::TypedColumn;

namespace
{
    // (key, row id) of one stored row; a NULL key is INT32_MIN here.
    typedef std::pair<vireo_int32, vireo_int32> MergeSortRow;

    const vireo_int32 MERGE_SORT_NULL_KEY = INT32_MIN;

    // Blocks of a few rows each: small stores span many blocks.
    const vireo_uint32 MERGE_SORT_TINY_BLOCK = 64;

    class ETMergeSortTest : public ETSortFixture
    {
    protected:
        explicit ETMergeSortTest(vireo_uint32 in_budget = 1u << 28) :
            ETSortFixture(in_budget),
            m_columns(ColumnsOf({ TypedColumn("k", SQL_INTEGER), TypedColumn("id", SQL_INTEGER) })),
            m_keySet(new ETKeySet(ETKeySet::KeysOf({ { 0, true } }, *m_columns),
                                  *m_engine.GetContext().GetCustomBehaviorProvider(), 1)),
            m_comparator(*m_keySet)
        {
        }

        // Lets the driver log take lines of the level from here on.
        void LogAtLevel(LogLevel in_level)
        {
            m_log.reset(new DriverLogCapture(in_level));
            ASSERT_TRUE(m_log->IsInstalled());
        }

        size_t LoggedLines(const std::string& in_text) const
        {
            return m_log->Count("LogDebug:" + in_text);
        }

        AutoPtr<SwapManager> Store(const std::vector<MergeSortRow>& in_rows, bool in_compress = false)
        {
            AutoPtr<SwapManager> store(new SwapManager(m_engine.GetContext(), MERGE_SORT_TINY_BLOCK, m_columns.Get(),
                                                       nullptr, 256, 3, new ETMSSwapAssistant(0), in_compress));
            Append(*store, in_rows);
            return store;
        }

        static void Append(SwapManager& io_store, const std::vector<MergeSortRow>& in_rows)
        {
            for (const MergeSortRow& row : in_rows)
            {
                RowBlock* block = io_store.AppendRow();
                if (MERGE_SORT_NULL_KEY == row.first)
                {
                    block->WriteData(0, nullptr, 0);
                }
                else
                {
                    block->WriteData(0, &row.first, sizeof(row.first));
                }
                block->WriteData(1, &row.second, sizeof(row.second));
            }
            io_store.MarkFinishAppending();
        }

        // Rows in store order.
        std::vector<MergeSortRow> Read(SwapManager& io_store)
        {
            std::vector<MergeSortRow> rows;
            RowBlock* block = nullptr;
            for (vireo_uint64 r = 0; r < io_store.GetRowCount(); ++r)
            {
                io_store.MoveToRow(block, r, true);
                MergeSortRow row(MERGE_SORT_NULL_KEY, 0);
                const Vireo::val_s key = block->GetCell(r, 0);
                if (0 <= key.leng)
                {
                    std::memcpy(&row.first, key.data, sizeof(row.first));
                }
                std::memcpy(&row.second, block->GetCell(r, 1).data, sizeof(row.second));
                rows.push_back(row);
            }
            if (block)
            {
                io_store.MarkFinishRetrieving(block);
            }
            return rows;
        }

        // Seeded keys below in_keys, 0 standing for NULL: with ties where
        // in_keys is small; ids 0..n-1.
        static std::vector<MergeSortRow> RandomRows(vireo_uint32 in_count, vireo_uint32 in_seed,
                                                    vireo_uint32 in_keys = 23)
        {
            std::mt19937 random(in_seed);
            std::vector<MergeSortRow> rows;
            for (vireo_uint32 i = 0; i < in_count; ++i)
            {
                const vireo_int32 key = static_cast<vireo_int32>(random() % in_keys);
                rows.emplace_back((0 == key) ? MERGE_SORT_NULL_KEY : key, static_cast<vireo_int32>(i));
            }
            return rows;
        }

        // The rows per block of the tiny layout: rows that fit before a
        // second block starts.
        vireo_uint32 RowsPerBlock(bool in_compress = false)
        {
            std::vector<MergeSortRow> rows;
            for (vireo_int32 i = 0; i < 10000; ++i)
            {
                rows.emplace_back(i, i);
                if (1 < Store(rows, in_compress)->GetBlockCount())
                {
                    return static_cast<vireo_uint32>(i);
                }
            }
            return 0;
        }

        // Sorted: keys ascending with NULL first (collation 1), and the same
        // rows as the input.
        void ExpectSortedPermutation(const std::vector<MergeSortRow>& in_input, const std::vector<MergeSortRow>& in_output)
        {
            std::vector<vireo_int32> keys;
            for (const MergeSortRow& row : in_output)
            {
                keys.push_back(row.first);
            }
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
            std::vector<MergeSortRow> expected = in_input;
            std::vector<MergeSortRow> actual = in_output;
            std::sort(expected.begin(), expected.end());
            std::sort(actual.begin(), actual.end());
            EXPECT_EQ(expected, actual);
        }

        AutoPtr<Vireo::RUR::IColumns> m_columns;
        AutoPtr<ETKeySet> m_keySet;
        ETRowComparator m_comparator;
        std::unique_ptr<DriverLogCapture> m_log;
    };

    std::string PointerText(const void* in_pointer)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%p", in_pointer);
        return text;
    }
}

TEST_F(ETMergeSortTest, AnEmptyStoreComesBackUnchangedWithItsDebugLineOnly)
{
    for (const LogLevel level : { LOG_INFO, LOG_DEBUG })
    {
        SCOPED_TRACE(level);
        LogAtLevel(level);
        AutoPtr<SwapManager> store = Store({});
        SwapManager* const original = store.Get();
        ETMergeSort(256, m_comparator).Sort(store, m_cancel);
        EXPECT_EQ(original, store.Get());
        const std::string line = "Nothing to sort, swap manager " + PointerText(original) + " not changed.";
        EXPECT_EQ((LOG_DEBUG == level) ? 1u : 0u, LoggedLines(line));
    }
}

// Blocks and fan-in give the number of passes, compressed or not (each ends with the swap of
// the two managers); every sort leaves the rows sorted and complete, the
// store owning at least 3 blocks and its minimum restored.
TEST_F(ETMergeSortTest, BlocksAreMergedInPassesOfTheFanInIntoOneSortedRun)
{
    // Uncompressed cases fill whole blocks but the last; compressed blocks
    // hold as many rows as compress, so those give a row count instead.
    struct MergeCase
    {
        vireo_uint32 m_blocks;
        vireo_uint32 m_fanIn;
        bool m_compress;
        vireo_uint32 m_compressedRows;
        // Keys with ties, or nearly all apart, where a run's next row sinks
        // through the merge's heap.
        vireo_uint32 m_keys;
    };
    const std::vector<MergeCase> cases = { { 1, 256, false, 0, 23 },  { 5, 2, false, 0, 23 },
                                           { 2, 256, false, 0, 23 },  { 9, 3, false, 0, 23 },
                                           { 40, 256, false, 0, 23 }, { 0, 256, true, 300, 23 },
                                           { 0, 2, true, 300, 23 },   { 40, 256, false, 0, 1000000 },
                                           { 9, 3, false, 0, 1000000 } };
    for (const MergeCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_blocks) + " " + std::to_string(c.m_fanIn) + (c.m_compress ? " compressed" : "") +
                     " keys " + std::to_string(c.m_keys));
        LogAtLevel(LOG_DEBUG);
        std::vector<MergeSortRow> rows;
        if (c.m_compress)
        {
            rows = RandomRows(c.m_compressedRows, c.m_fanIn, c.m_keys);
        }
        else
        {
            // The last block is partly filled.
            rows = RandomRows(c.m_blocks * RowsPerBlock() - 1, c.m_blocks, c.m_keys);
        }
        AutoPtr<SwapManager> store = Store(rows, c.m_compress);
        const vireo_uint64 blocks = store->GetBlockCount();
        if (c.m_compress)
        {
            ASSERT_LT(2u, blocks);
        }
        else
        {
            ASSERT_EQ(c.m_blocks, blocks);
        }
        // Each pass merges groups of the fan-in into one run.
        size_t passes = 0;
        for (vireo_uint64 runs = blocks; 1 < runs; runs = (runs + c.m_fanIn - 1) / c.m_fanIn)
        {
            ++passes;
        }
        m_log->Clear();
        SwapManager* const original = store.Get();
        ETMergeSort(c.m_fanIn, m_comparator).Sort(store, m_cancel);
        ASSERT_FALSE(store.IsNull());
        EXPECT_EQ(passes, LoggedLines("Swap the destination and source."));
        EXPECT_EQ((1 == blocks) ? 1u : 0u, LoggedLines("One block, create dest swap manager with min one block."));
        if (1 == blocks)
        {
            EXPECT_NE(original, store.Get());
        }
        EXPECT_LE(3u, store->GetOwnedBlockCount());
        EXPECT_EQ(3u, store->GetMinimumBlockCount());
        ExpectSortedPermutation(rows, Read(*store));
    }
}

// With the memory manager full (the statement's other stores took what the
// store did not): the sorted store gets its blocks from the source instead
// of being refused, and a single block needs no swapping for it.
TEST_F(ETMergeSortTest, AStoreIsSortedWhenTheMemoryManagerHasNoBlockLeft)
{
    struct FullMemoryCase
    {
        vireo_uint32 m_blocks;
        vireo_uint16 m_strategy;
        bool m_compress;
    };
    const vireo_uint32 perBlock = RowsPerBlock();
    for (const FullMemoryCase& c : std::vector<FullMemoryCase>{ { 1, MemoryManager::STRATEGY_MEMORY_ONLY, false },
                                                                { 1, MemoryManager::STRATEGY_MEMORY_ONLY, true },
                                                                { 1, 2, false },
                                                                { 1, 2, true },
                                                                { 3, 2, false },
                                                                { 9, 2, false } })
    {
        SCOPED_TRACE(std::to_string(c.m_blocks) + " blocks, strategy " + std::to_string(c.m_strategy) +
                     (c.m_compress ? " compressed" : ""));
        Vireo::TestSqlEngine::TestScratchFiles scratch(c.m_strategy, 1u << 20);
        MemoryManager* const memory = MemoryManager::GetInstance();
        // A compressed block holds as many rows as compress: a few fit.
        const std::vector<MergeSortRow> rows =
            RandomRows(c.m_compress ? perBlock / 2 : c.m_blocks * perBlock - 1, c.m_blocks);
        AutoPtr<SwapManager> store = Store(rows, c.m_compress);
        ASSERT_EQ(c.m_blocks, store->GetBlockCount());
        const void* const others = memory->GetUniqueMemoryToken();
        for (const vireo_uint64 size : { 4096u, 1u })
        {
            while (memory->AllocateUnreservedBlock(m_engine.GetContext(), others, size))
            {
            }
        }
        const vireo_uint64 allocated = memory->GetAllocatedMemorySize();
        ETMergeSort(256, m_comparator).Sort(store, m_cancel);
        ASSERT_FALSE(store.IsNull());
        EXPECT_EQ(3u, store->GetMinimumBlockCount());
        EXPECT_LE(3u, store->GetOwnedBlockCount());
        ExpectSortedPermutation(rows, Read(*store));
        EXPECT_EQ(allocated, memory->GetAllocatedMemorySize());
        store.Reset(nullptr);
        memory->ReleaseMemoryToken(others);
        EXPECT_EQ(0u, memory->GetAllocatedMemorySize());
    }
}

// A sorted store kept for reading only, as a sorted table keeps it, then
// emptied, takes rows again and sorts them with the minimum of 3 blocks it
// had: whether the sort handed back a manager made for one block or, after
// an odd or an even number of passes, either of the two it swapped.
TEST_F(ETMergeSortTest, AStoreReadThenEmptiedSortsAgain)
{
    const vireo_uint32 perBlock = RowsPerBlock();
    for (const vireo_uint32 blocks : { 1u, 2u, 4u })
    {
        SCOPED_TRACE(blocks);
        AutoPtr<SwapManager> store = Store(RandomRows(blocks * perBlock - 1, blocks));
        ETMergeSort(2, m_comparator).Sort(store, m_cancel);
        store->KeepBlocksForReading((1 < store->GetBlockCount()) ? 2 : 1);
        EXPECT_GE(2u, store->GetMinimumBlockCount());
        store->Reset();
        EXPECT_EQ(3u, store->GetMinimumBlockCount());
        const std::vector<MergeSortRow> rows = RandomRows(5 * perBlock - 1, 100 + blocks);
        Append(*store, rows);
        ASSERT_EQ(5u, store->GetBlockCount());
        ETMergeSort(2, m_comparator).Sort(store, m_cancel);
        ASSERT_FALSE(store.IsNull());
        EXPECT_EQ(3u, store->GetMinimumBlockCount());
        EXPECT_LE(3u, store->GetOwnedBlockCount());
        ExpectSortedPermutation(rows, Read(*store));
    }
}

// A cancellation seen only by the pass loop must not pass for a sorted
// result: the sort raises, and the holder has a store again.
TEST_F(ETMergeSortTest, ACancelledSortRaisesAndHandsTheSourceBack)
{
    const vireo_uint32 perBlock = RowsPerBlock();
    AutoPtr<SwapManager> store = Store(RandomRows(4 * perBlock, 7));
    SwapManager* const original = store.Get();
    m_cancel = true;
    ExpectError<SESqlEngineException>([&] { ETMergeSort(256, m_comparator).Sort(store, m_cancel); },
                                                        { "HY008", SQL_ENGINE_ERROR, "OperationCanceled", {} });
    EXPECT_EQ(original, store.Get());
    EXPECT_EQ(4u * perBlock, store->GetRowCount());
}

// The flag set from a second thread at seeded moments: every sort either
// completes with sorted, complete rows or raises HY008 with a store in the
// holder; none returns normally with rows unsorted or missing.
TEST_F(ETMergeSortTest, ACancelFromAnotherThreadNeverLeavesAnUnsortedResult)
{
    const vireo_uint32 perBlock = RowsPerBlock();
    std::mt19937 random(20261220);
    size_t canceled = 0;
    for (vireo_uint32 round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        const std::vector<MergeSortRow> rows = RandomRows(24 * perBlock, round);
        AutoPtr<SwapManager> store = Store(rows);
        m_cancel = false;
        const std::chrono::microseconds delay(random() % 400);
        std::thread canceler([this, delay] {
            std::this_thread::sleep_for(delay);
            m_cancel = true;
        });
        bool raised = false;
        try
        {
            ETMergeSort(2, m_comparator).Sort(store, m_cancel);
        }
        catch (const SESqlEngineException& e)
        {
            raised = true;
            EXPECT_EQ("OperationCanceled", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
        }
        canceler.join();
        ASSERT_FALSE(store.IsNull());
        if (raised)
        {
            ++canceled;
        }
        else
        {
            ExpectSortedPermutation(rows, Read(*store));
        }
    }
    RecordProperty("canceled", static_cast<int>(canceled));
}
