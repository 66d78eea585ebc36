#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"
#include "SQLEngine/Executor/TemporaryTable/SortedTemporaryTableWrapper.h"
#include "SQLEngine/SESqlEngineException.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;

namespace
{
    const char* const SORT_FILE = "Executor/ETree/Relational/ETSort";

    const ETMoveRequest FIRST_ROW(static_cast<Vireo::RUR::RURDirection>(0), 0);

    const ExpectedError CANCELED = { "HY008", Vireo::Support::SQL_ENGINE_ERROR, "OperationCanceled", {} };

    std::vector<std::vector<TestCell>> MixedRows()
    {
        return { { IntCell(3), TextCell("c") }, { IntCell(1), TextCell("b") }, { NullCell(), TextCell("x") },
                 { IntCell(1), TextCell("d") }, { IntCell(2), TextCell("z") }, { IntCell(1), TextCell("a") } };
    }

    class ETSortTest : public ETSortFixture
    {
    protected:
        // k ascending, v descending, over the mixed rows.
        std::vector<std::string> SortedMixedRows()
        {
            TestGeneratedRelation* relation = nullptr;
            AutoPtr<ETSort> sort = Sort(Generated(KeyValueColumns(), 6, Cells(MixedRows()), &relation),
                                        KeyValueColumns(), { { 0, true }, { 1, false } });
            sort->Open(ETRelationalExpr::Context());
            std::vector<std::string> rows = RemainingRows(*sort);
            sort->Close();
            return rows;
        }

        // A sort of in_rows rows of PermutedKeys, key k.
        AutoPtr<ETSort> PermutedSort(vireo_uint64 in_rows, TestGeneratedRelation** out_relation)
        {
            return Sort(Generated(KeyValueColumns(), in_rows, PermutedKeys(in_rows), out_relation), KeyValueColumns(),
                        { { 0, true } });
        }
    };

    // Whether the first in_count rows of an open sort are k = 0, 1, ...
    // with their own v; the first mismatch is reported.
    void ExpectKeysInOrder(ETRelationalExpr& io_sort, vireo_uint64 in_count)
    {
        Vireo::Support::DataRequest key = RequestFor(io_sort, 0);
        Vireo::Support::DataRequest text = RequestFor(io_sort, 1);
        for (vireo_uint64 i = 0; i < in_count; ++i)
        {
            ASSERT_TRUE(io_sort.Move(NEXT_ROW)) << "row " << i;
            io_sort.RetrieveData(0, key);
            io_sort.RetrieveData(1, text);
            const vireo_int32 k = *static_cast<const vireo_int32*>(key.GetSqlData()->GetBuffer());
            ASSERT_EQ(static_cast<vireo_int32>(i), k);
            ASSERT_EQ("v" + std::to_string(k),
                      std::string(static_cast<const char*>(text.GetSqlData()->GetBuffer()),
                                  text.GetSqlData()->GetLength()));
        }
    }
}

// NULL sorts as the connection's collation says: low (1, the default)
// puts it first on an ascending key; at the end (4) last.
TEST_F(ETSortTest, OrdersByEveryKeyWithNullPlacedByTheCollation)
{
    EXPECT_EQ((std::vector<std::string>{ "-|x", "1|d", "1|b", "1|a", "2|z", "3|c" }), SortedMixedRows());
}

TEST_F(ETSortTest, NullsGoLastUnderCollationAtEnd)
{
    m_engine.SetConnectionUInt16(Vireo::RUR::RUR_CONN_NULL_COLLATION, 4);
    EXPECT_EQ((std::vector<std::string>{ "1|d", "1|b", "1|a", "2|z", "3|c", "-|x" }), SortedMixedRows());
}

TEST_F(ETSortTest, ConstructionChecksRunInOrder)
{
    TestGeneratedRelation* relation = nullptr;
    ExpectInvalidArgumentAt(
        [&] {
            ETSort sort(m_engine.GetContext(), AutoPtr<ETRelationalExpr>(), ColumnsOf(KeyValueColumns()),
                        { { 0, true } }, 0, m_cancel, &m_engine.GetContext());
        },
        "Include/SQLEngine/Executor/ETree/ETUnaryExprT");
    ExpectInvalidArgumentAt(
        [&] {
            ETSort sort(m_engine.GetContext(), Generated(KeyValueColumns(), 1, PermutedKeys(1), &relation),
                        AutoPtr<Vireo::RUR::IColumns>(), { { 0, true } }, 0, m_cancel, &m_engine.GetContext());
        },
        SORT_FILE);
    ExpectAssertion(
        [&] {
            ETSort sort(m_engine.GetContext(), Generated(KeyValueColumns(), 1, PermutedKeys(1), &relation),
                        ColumnsOf(KeyValueColumns()), { { 0, true } }, 0, m_cancel, nullptr);
        },
        "in_context");
    ExpectAssertion(
        [&] {
            ETSort sort(m_engine.GetContext(), Generated(KeyValueColumns(), 1, PermutedKeys(1), &relation),
                        ColumnsOf(KeyValueColumns()), { { 0, true } }, 3, m_cancel, &m_engine.GetContext());
        },
        "!m_restrictedColCount || (m_restrictedColCount <= m_operand->GetColumnCount())");
    ExpectAssertion(
        [&] {
            ETSort sort(m_engine.GetContext(), Generated(KeyValueColumns(), 1, PermutedKeys(1), &relation),
                        ColumnsOf(KeyValueColumns()), { { 1, true }, { 0, false }, { 1, false } }, 0, m_cancel,
                        &m_engine.GetContext());
        },
        "!hasDuplicateSortKeys(in_sortSpecs)");
}

// The heap is taken when no column is long data and the row limit, or
// else the input's count, fits 2 MiB of rows.
TEST_F(ETSortTest, ChoosesTheBoundedHeapOnlyForSmallInputsWithoutLongData)
{
    const std::vector<TestColumnSpec> specs = KeyValueColumns();
    AutoPtr<Vireo::RUR::IColumns> columns = ColumnsOf(specs);
    const Vireo::RUR::RowProperties layout(columns.Get(), nullptr, 0, false);
    const vireo_uint64 capacity = 2097152 / layout.m_maxRowSize;
    struct Case
    {
        const char* m_name;
        bool m_hasLimit;
        vireo_uint64 m_limit;
        TestRowCountAnswer m_count;
        bool m_longData;
        bool m_heap;
    };
    const std::vector<Case> cases = {
        { "limit at capacity", true, capacity, { false, 0 }, false, true },
        { "limit above, count unknown", true, capacity + 1, { false, 0 }, false, false },
        { "limit above, count fits", true, capacity + 1, { true, 5 }, false, true },
        { "no limit, count at capacity", false, 0, { true, capacity }, false, true },
        { "no limit, count above", false, 0, { true, capacity + 1 }, false, false },
        { "long data, limit 1", true, 1, { true, 1 }, true, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        const std::vector<TestColumnSpec> caseSpecs = c.m_longData ? LongValueColumns() : specs;
        AutoPtr<Vireo::RUR::IColumns> caseColumns = ColumnsOf(caseSpecs);
        TestGeneratedRelation relation("g", caseSpecs, 3, PermutedKeys(3));
        relation.m_countAfterOpen = c.m_count;
        relation.Open(ETRelationalExpr::Context());
        SortedTemporaryTableWrapper wrapper(m_engine.GetContext(), relation, *caseColumns, { { 0, true } }, 0,
                                            m_cancel, &m_engine.GetContext());
        EXPECT_EQ(0u, wrapper.Size());
        ETRelationalExpr::Context context;
        if (c.m_hasLimit)
        {
            context.SetRowLimit(c.m_limit);
        }
        wrapper.Open(context);
        EXPECT_EQ(c.m_heap, wrapper.IsHeapTableUsed());
    }
}

// A bookmark is the 4-byte sorted row: given back after further moves it
// stands on the same row, in the heap and in the sorted table alike. The
// row count is known only once the sort is open (D26.9).
TEST_F(ETSortTest, BookmarksStandOnTheSameRowAndTheCountWaitsForOpen)
{
    for (bool heap : { true, false })
    {
        SCOPED_TRACE(heap ? "heap" : "sorted table");
        TestGeneratedRelation* relation = nullptr;
        AutoPtr<ETSort> sort = PermutedSort(10, &relation);
        vireo_uint64 count = 99;
        EXPECT_FALSE(sort->GetRowCount(count));
        ETRelationalExpr::Context context;
        if (heap)
        {
            context.SetRowLimit(10);
        }
        sort->Open(context);
        EXPECT_FALSE(relation->m_lastContext.HasRowLimit()) << "the sort's input gets a default context";
        ASSERT_TRUE(sort->GetRowCount(count));
        EXPECT_EQ(10u, count);
        ASSERT_EQ(4u, sort->GetBookmarkSize());
        for (int i = 0; i < 4; ++i)
        {
            ASSERT_TRUE(sort->Move(NEXT_ROW));
        }
        unsigned char bookmark[4];
        sort->GetBookmark(bookmark);
        EXPECT_EQ("3|v3", CellText(*sort, 0) + "|" + CellText(*sort, 1));
        ASSERT_TRUE(sort->Move(NEXT_ROW));
        ASSERT_TRUE(sort->Move(NEXT_ROW));
        ASSERT_TRUE(sort->GotoBookmark(bookmark));
        EXPECT_EQ("3|v3", CellText(*sort, 0) + "|" + CellText(*sort, 1));
        EXPECT_EQ((std::vector<std::string>{ "4|v4", "5|v5", "6|v6", "7|v7", "8|v8", "9|v9" }), RemainingRows(*sort));
        const vireo_uint32 past = 10;
        std::memcpy(bookmark, &past, sizeof(past));
        EXPECT_FALSE(sort->GotoBookmark(bookmark));
        sort->Close();
        EXPECT_FALSE(sort->GetRowCount(count));
    }
}

// With the flag clear, Reset rewinds without reading the input again;
// once an input it depends on has moved, Reset sorts again.
TEST_F(ETSortTest, ResetRewindsOrSortsAgainWhenAnInputMoved)
{
    TestGeneratedRelation* relation = nullptr;
    AutoPtr<ETSort> sort = PermutedSort(3, &relation);
    sort->Open(ETRelationalExpr::Context());
    const std::vector<std::string> sorted = { "0|v0", "1|v1", "2|v2" };
    EXPECT_EQ(sorted, RemainingRows(*sort));
    const vireo_uint64 moves = relation->m_moves;
    sort->Reset();
    EXPECT_EQ(sorted, RemainingRows(*sort));
    EXPECT_EQ(moves, relation->m_moves);
    EXPECT_EQ(0u, relation->m_resets);

    sort->SetCacheInvalid(true);
    sort->Reset();
    EXPECT_EQ(1u, relation->m_resets);
    EXPECT_EQ(moves + 4, relation->m_moves) << "three rows and the end read again";
    EXPECT_FALSE(sort->IsCacheInvalid());
    EXPECT_EQ(sorted, RemainingRows(*sort));
    sort->Close();
    EXPECT_EQ(1u, relation->m_closes);
}

TEST_F(ETSortTest, AMoveWithTheCancelFlagSetRaisesOperationCanceled)
{
    TestGeneratedRelation* relation = nullptr;
    AutoPtr<ETSort> sort = PermutedSort(3, &relation);
    sort->Open(ETRelationalExpr::Context());
    m_cancel = true;
    ExpectError<SESqlEngineException>([&] { sort->Move(NEXT_ROW); }, CANCELED);
    m_cancel = false;
    EXPECT_TRUE(sort->Move(NEXT_ROW));
}

// Another thread cancels while the rows are read (at row 1000 of 200,000,
// the reader waiting until the flag is set): Open raises HY008 and leaves
// the input closed; the same tree opens and sorts again afterwards.
TEST_F(ETSortTest, ACancelFromAnotherThreadDuringTheSortStopsItAndTheTreeOpensAgain)
{
    const vireo_uint64 rows = 200000;
    const TestGeneratedRelation::CellFunction keys = PermutedKeys(rows);
    bool armed = true;
    TestGeneratedRelation* relation = nullptr;
    AutoPtr<ETSort> sort = Sort(Generated(KeyValueColumns(), rows,
                                          [&](vireo_uint64 in_row, vireo_uint16 in_column) {
                                              if (armed && (1000 == in_row) && (0 == in_column))
                                              {
                                                  std::thread canceller([this] { m_cancel = true; });
                                                  canceller.join();
                                              }
                                              return keys(in_row, in_column);
                                          },
                                          &relation),
                                KeyValueColumns(), { { 0, true } });
    ExpectError<SESqlEngineException>([&] { sort->Open(ETRelationalExpr::Context()); }, CANCELED);
    EXPECT_FALSE(relation->IsOpen());
    EXPECT_LT(relation->m_moves, rows / 2) << "the sort stopped soon after the flag was set";

    armed = false;
    m_cancel = false;
    sort->Open(ETRelationalExpr::Context());
    ExpectKeysInOrder(*sort, 3);
    sort->Close();
}

// Under a process budget far below the rows' size the sorted table's
// blocks go to the swap store, and the sort still gives every row in order.
class ETSortSpillTest : public ETSortFixture
{
protected:
    ETSortSpillTest() : ETSortFixture(2u << 20)
    {
    }
};

TEST_F(ETSortSpillTest, ASortLargerThanTheBudgetSpillsAndStaysSorted)
{
    const vireo_uint64 rows = 200000;
    {
        TestGeneratedRelation relation("g", KeyValueColumns(), rows, PermutedKeys(rows));
        relation.m_bookmarkSize = 0;
        AutoPtr<Vireo::RUR::IColumns> columns = ColumnsOf(KeyValueColumns());
        relation.Open(ETRelationalExpr::Context());
        AutoPtr<ETSortedTemporaryTable> table = ETRelationalRetriever::CreateTable(
            m_engine.GetContext(), { { 0, true } }, *columns, relation, 65536, 256, m_cancel, &m_engine.GetContext());
        ETRelationalRetriever::RetrieveAll(*columns, relation, *table, m_cancel);
        table->Sort();
        Vireo::RUR::SwapManager& store = table->GetSwapManager();
        EXPECT_LT(store.GetOwnedBlockCount(), store.GetBlockCount()) << "blocks were swapped out";
        EXPECT_EQ(rows, table->Size());
    }
    TestGeneratedRelation* relation = nullptr;
    AutoPtr<ETSort> sort = Sort(Generated(KeyValueColumns(), rows, PermutedKeys(rows), &relation), KeyValueColumns(),
                                { { 0, true } });
    sort->Open(ETRelationalExpr::Context());
    ExpectKeysInOrder(*sort, rows);
    EXPECT_FALSE(sort->Move(NEXT_ROW));
    sort->Close();
}

// Once sorted, a sort's table is only read (a sort again makes a new one):
// of a sort of one block the query keeps that block alone, the two others
// the merge held and its cache block given back for the stores opened after
// it (at a memory limit of 1 MB an ORDER BY over a grouping found none
// left). Its rows still read in order.
TEST_F(ETSortSpillTest, ASortOfOneBlockKeepsThatBlockAlone)
{
    const vireo_uint64 rows = 50;
    TestGeneratedRelation* relation = nullptr;
    AutoPtr<ETSort> sort =
        Sort(Generated(KeyValueColumns(), rows, PermutedKeys(rows), &relation), KeyValueColumns(), { { 0, true } });
    sort->Open(ETRelationalExpr::Context());
    const std::vector<TestReserveBlocksCall>& reservations = m_memory.Get().GetReserveBlocksCalls();
    ASSERT_FALSE(reservations.empty());
    EXPECT_LT(1u, reservations.back().m_numBlocks);
    EXPECT_EQ(reservations.back().m_blockSize,
              m_memory.Get().GetQueryMemoryUsage(m_engine.GetContext().GetQuerySpecificID()));
    ExpectKeysInOrder(*sort, rows);
    EXPECT_FALSE(sort->Move(NEXT_ROW));
    sort->Close();
}
