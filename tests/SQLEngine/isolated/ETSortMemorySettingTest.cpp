// The sorting storage under the driver's memory settings, which the memory
// manager reads once per process: one process per setting, named by
// VIREO_SORT_TEST_MEMORY: "roomy" (limit 1024 MB), "tight" (limit 8 MB) or
// "memory" (strategy 1, nothing swapped).

#include <sql.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/MemoryManager.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURCursorType.h"
#include "RUR/RURDriverSingleton.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/Executor/ETResultFixture.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETSortSqlTestSupport.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/Executor/TemporaryTable/ETMergeSort.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/Executor/TemporaryTable/SortedTemporaryTableWrapper.h"
#include "SQLEngine/isolated/MemorySettingTestSupport.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/VireoSettingReader.h"
#include "support/TestDriver/TestRURDriver.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestGeneratedRelation.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::RUR::MemoryManager;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::VireoSettingReader;

namespace
{
    const char* const SORT_MEMORY_VARIABLE = "VIREO_SORT_TEST_MEMORY";

    ::testing::Environment* const g_sortSettings = ::testing::AddGlobalTestEnvironment(
        new EngineTestHelpers::MemorySettingEnvironment(SORT_MEMORY_VARIABLE, "/tmp/vireo-sort-test-XXXXXX"));

    // The harness engine with the memory manager made from its driver's
    // settings, as a driver makes it.
    class ETSortMemoryTest : public ETResultTestHelpers::ETResultFixture
    {
    protected:
        ETSortMemoryTest() : m_cancel(false)
        {
            // Made again on its next use, from the installed driver.
            MemoryManager::SetInstance(nullptr);
        }

        void ExpectTheSetting()
        {
            EngineTestHelpers::ExpectMemorySetting(EngineTestHelpers::MemorySettingOf(SORT_MEMORY_VARIABLE));
        }

        EngineTestHelpers::LentDataFactory m_dataFactory;
        std::atomic<bool> m_cancel;
    };

    // The k column of every row of an opened, sorted wrapper.
    std::vector<vireo_int32> WrapperKeys(SortedTemporaryTableWrapper& io_wrapper, Vireo::RUR::IColumns& in_columns)
    {
        Vireo::Support::SqlDataFactory factory;
        AutoPtr<Vireo::Support::SqlData> data = factory.CreateNewSqlData(*in_columns.GetColumn(0)->GetMetadata());
        std::vector<vireo_int32> keys;
        while (io_wrapper.Move(Vireo::RUR::RUR_DIR_NEXT, 0))
        {
            io_wrapper.RetrieveData(0, data.Get(), 0, -1);
            vireo_int32 key = 0;
            std::memcpy(&key, data->GetBuffer(), sizeof(key));
            keys.push_back(key);
        }
        return keys;
    }
}

// With a maximum row size of 1024 bytes the heap holds 2048 rows: an input
// that reports 1000 rows is sorted in the heap, one that reports 3000 or
// no count in the sorted table, and both tables give the same rows.
TEST_F(ETSortMemoryTest, TheWrapperChoosesByTheReportedCountAndBothTablesAgree)
{
    ExpectTheSetting();
    std::vector<TestColumnSpec> specs;
    for (vireo_uint32 width = 1; width < 2048; ++width)
    {
        TestColumnSpec text = TypedColumn("v", SQL_VARCHAR);
        text.m_length = width;
        const std::vector<TestColumnSpec> candidate = { TypedColumn("k", SQL_INTEGER), text };
        AutoPtr<Vireo::RUR::IColumns> columns(MakeTestColumns("", "", "sorted", candidate).release());
        if (1024 == Vireo::RUR::RowProperties(columns.Get(), nullptr, 0, false).m_maxRowSize)
        {
            specs = candidate;
            break;
        }
    }
    ASSERT_FALSE(specs.empty());
    AutoPtr<Vireo::RUR::IColumns> columns(MakeTestColumns("", "", "sorted", specs).release());
    struct WrapperCase
    {
        vireo_uint64 m_rows;
        TestRowCountAnswer m_count;
        bool m_heap;
    };
    const std::vector<WrapperCase> cases = { { 1000, { true, 1000 }, true },
                                             { 3000, { true, 3000 }, false },
                                             { 1000, { false, 0 }, false } };
    std::vector<std::vector<vireo_int32>> outputs;
    for (const WrapperCase& c : cases)
    {
        SCOPED_TRACE(c.m_rows);
        TestGeneratedRelation relation("g", specs, c.m_rows, [](vireo_uint64 in_row, vireo_uint16 in_column) {
            // Scattered keys with ties; v a long text.
            return (0 == in_column) ? IntCell(static_cast<vireo_int32>((in_row * 7919) % 997))
                                    : TextCell(GeneratedText(in_row, 900));
        });
        relation.m_countAfterOpen = c.m_count;
        relation.Open(ETRelationalExpr::Context());
        SortedTemporaryTableWrapper wrapper(m_engine.GetContext(), relation, *columns, { { 0, true } }, 0, m_cancel,
                                            &m_engine.GetContext());
        wrapper.Open(ETRelationalExpr::Context());
        EXPECT_EQ(c.m_heap, wrapper.IsHeapTableUsed());
        wrapper.Sort();
        wrapper.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
        outputs.push_back(WrapperKeys(wrapper, *columns));
        EXPECT_EQ(c.m_rows, outputs.back().size());
        EXPECT_TRUE(std::is_sorted(outputs.back().begin(), outputs.back().end()));
        wrapper.CloseCursor();
    }
    EXPECT_EQ(outputs[0], outputs[2]);
}

// More than 300 blocks of a few rows merged through one swap manager's
// blocks: the rows come out sorted and complete, and the store keeps its
// minimum.
TEST_F(ETSortMemoryTest, AMergeOfHundredsOfBlocksSortsEveryRow)
{
    ExpectTheSetting();
    AutoPtr<Vireo::RUR::IColumns> columns(
        MakeTestColumns("", "", "sorted", { TypedColumn("k", SQL_INTEGER), TypedColumn("id", SQL_INTEGER) })
            .release());
    ETKeySet keys(ETKeySet::KeysOf({ { 0, false } }, *columns), *m_engine.GetContext().GetCustomBehaviorProvider(), 1);
    ETRowComparator comparator(keys);
    AutoPtr<Vireo::RUR::SwapManager> store(new Vireo::RUR::SwapManager(
        m_engine.GetContext(), 64, columns.Get(), nullptr, 256, 3,
        new ETMSSwapAssistant(MemoryManager::GetInstance()->ChooseBlockCount(8)), false));
    std::mt19937 random(305);
    std::vector<std::pair<vireo_int32, vireo_int32>> rows;
    for (vireo_int32 id = 0; id < 1500; ++id)
    {
        rows.emplace_back(static_cast<vireo_int32>(random() % 500), id);
        Vireo::RUR::RowBlock* block = store->AppendRow();
        block->WriteData(0, &rows.back().first, sizeof(vireo_int32));
        block->WriteData(1, &rows.back().second, sizeof(vireo_int32));
    }
    store->MarkFinishAppending();
    ASSERT_LT(300u, store->GetBlockCount());
    ETMergeSort(256, comparator).Sort(store, m_cancel);
    EXPECT_LE(3u, store->GetOwnedBlockCount());
    EXPECT_EQ(3u, store->GetMinimumBlockCount());

    std::vector<std::pair<vireo_int32, vireo_int32>> sorted;
    Vireo::RUR::RowBlock* block = nullptr;
    for (vireo_uint64 r = 0; r < store->GetRowCount(); ++r)
    {
        store->MoveToRow(block, r, true);
        std::pair<vireo_int32, vireo_int32> row;
        std::memcpy(&row.first, block->GetCell(r, 0).data, sizeof(vireo_int32));
        std::memcpy(&row.second, block->GetCell(r, 1).data, sizeof(vireo_int32));
        sorted.push_back(row);
    }
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const std::pair<vireo_int32, vireo_int32>& in_l,
                                                               const std::pair<vireo_int32, vireo_int32>& in_r) {
        return in_l.first > in_r.first;
    }));
    std::sort(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(rows, sorted);
}

namespace
{
    // b is too wide for the heap table: the sorts go through the sorted
    // table's blocks.
    class ETSortMemorySqlTest : public ETSortMemoryTest
    {
    protected:
        ETSortMemorySqlTest()
        {
            EngineTestHelpers::AddSortSqlTable(m_engine, 600);
        }

        // The rows of the statement; every memory token is back after the
        // result closes, and the sort went through more than one block.
        std::vector<std::string> Rows(const std::string& in_sql)
        {
            EngineTestHelpers::DriverLogCapture log(Vireo::Support::LOG_DEBUG);
            EXPECT_TRUE(log.IsInstalled());
            const vireo_uint64 allocatedBefore = MemoryManager::GetInstance()->GetAllocatedMemorySize();
            const std::vector<std::string> rows = EngineTestHelpers::SortSqlRowsOf(m_engine, m_executor, in_sql);
            EXPECT_EQ(allocatedBefore, MemoryManager::GetInstance()->GetAllocatedMemorySize());
            EXPECT_LT(1u, LargestSortedBlockCount(log)) << in_sql;
            return rows;
        }

        // The largest block count a merge sort started with.
        static vireo_uint64 LargestSortedBlockCount(const EngineTestHelpers::DriverLogCapture& in_log)
        {
            vireo_uint64 largest = 0;
            const std::string marker = ", Block count ";
            for (const std::string& call : in_log.Lines())
            {
                if ((0 == call.find("LogDebug:Src Swap Manager ")) && (std::string::npos != call.find(marker)))
                {
                    largest = std::max<vireo_uint64>(
                        largest, std::strtoull(call.c_str() + call.find(marker) + marker.size(), nullptr, 10));
                }
            }
            return largest;
        }

        void ExpectOrderByBDescendingThenA(vireo_uint16 in_collation)
        {
            m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_NULL_COLLATION, in_collation);
            EXPECT_EQ(EngineTestHelpers::SortSqlOrderByBDescendingThenA(),
                      Rows("SELECT a, b FROM big ORDER BY b DESC, a"));
        }

        // DISTINCT b ORDER BY b: NULL first when low (1), last at the end (4).
        void ExpectDistinctOrdered(vireo_uint16 in_collation)
        {
            m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_NULL_COLLATION, in_collation);
            EXPECT_EQ(EngineTestHelpers::SortSqlDistinctB(1 == in_collation),
                      Rows("SELECT DISTINCT b FROM big ORDER BY b"));
        }
    };
}

// The engine's context reads the null collation once: one test each.
TEST_F(ETSortMemorySqlTest, OrderByAndDistinctOverSpilledSortsMatchAReferenceWhenNullsAreLow)
{
    ExpectTheSetting();
    ExpectOrderByBDescendingThenA(1);
    ExpectDistinctOrdered(1);
}

TEST_F(ETSortMemorySqlTest, OrderByAndDistinctOverSpilledSortsMatchAReferenceWhenNullsAreAtTheEnd)
{
    ExpectTheSetting();
    ExpectOrderByBDescendingThenA(4);
    ExpectDistinctOrdered(4);
}
