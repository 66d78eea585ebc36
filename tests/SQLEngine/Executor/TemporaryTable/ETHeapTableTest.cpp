/*
 * Checks a bounded table that sorts its rows by the first column and either drops the rows beyond
 * its size or, in exact mode, refuses them. The fixture turns a list of cells into a relation and
 * builds the table on it; a test then calls RetrieveAndSort and walks the result with a cursor.
 * Rows read back as text such as "1|r2", so a wrong order, a lost row and a wrong choice among
 * equal keys all show in one comparison. The fixture holds one relation at a time, so only the
 * newest table still has its source.
 */
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/RURException.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/TemporaryTable/ETHeapTable.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SqlData;

namespace
{
    const Vireo::RUR::RURDirection HEAP_TEST_NEXT = Vireo::RUR::RUR_DIR_NEXT;

    class ETHeapTableTest : public ETSortFixture
    {
    protected:
        ETHeapTableTest() : m_columns(ColumnsOf(KeyValueColumns())), m_layout(m_columns.Get(), nullptr, 0, false)
        {
        }

        // Sorts ascending on column 0 and keeps at most in_heapSize rows. The caller has to run
        // RetrieveAndSort before reading. The table is built on a reference to m_relation, and a
        // second call destroys the relation of the first, so an earlier table must be done with
        // its input by then.
        AutoPtr<ETHeapTable> Heap(const std::vector<std::vector<TestCell>>& in_rows, vireo_uint32 in_heapSize,
                                  bool in_exact)
        {
            m_relation.reset(new TestGeneratedRelation("g", KeyValueColumns(), in_rows.size(), Cells(in_rows)));
            m_relation->m_bookmarkSize = 0;
            m_relation->Open(ETRelationalExpr::Context());
            RURExtDataEngineContext& context = m_engine.GetContext();
            return AutoPtr<ETHeapTable>(new ETHeapTable(*m_columns, *context.GetCustomBehaviorProvider(),
                                                        { { 0, true } }, 1, *m_relation, in_heapSize, in_exact,
                                                        m_layout, context));
        }

        // Every row by next moves as "k|v".
        std::vector<std::string> Rows(ETHeapTable& io_table)
        {
            Vireo::Support::SqlDataFactory factory;
            std::vector<std::string> rows;
            // Starts from wherever the cursor stands, so a full listing needs a table that has not
            // been moved yet.
            while (io_table.Move(HEAP_TEST_NEXT, 0))
            {
                AutoPtr<SqlData> key = factory.CreateNewSqlData(*m_columns->GetColumn(0)->GetMetadata());
                AutoPtr<SqlData> text = factory.CreateNewSqlData(*m_columns->GetColumn(1)->GetMetadata());
                io_table.RetrieveData(0, key.Get(), 0, -1);
                io_table.RetrieveData(1, text.Get(), 0, -1);
                // The key buffer is read as a 32-bit integer, which fits the integer key column
                // only. The text is built from pointer and length and needs no terminator.
                rows.push_back(std::to_string(*static_cast<const vireo_int32*>(key->GetBuffer())) + "|" +
                               std::string(static_cast<const char*>(text->GetBuffer()), text->GetLength()));
            }
            return rows;
        }

        // Must stay declared before m_layout, because members are initialized in declaration order
        // and m_layout is built from these columns.
        AutoPtr<Vireo::RUR::IColumns> m_columns;
        Vireo::RUR::RowProperties m_layout;
        std::unique_ptr<TestGeneratedRelation> m_relation;
    };

    // Numbers the rows by input position, so that rows with equal keys can be told apart: keys 5,
    // 1, 5 become "5|r0", "1|r1" and "5|r2".
    std::vector<std::vector<TestCell>> RowsOfKeys(const std::vector<vireo_int32>& in_keys)
    {
        std::vector<std::vector<TestCell>> rows;
        for (size_t i = 0; i < in_keys.size(); ++i)
        {
            rows.push_back({ IntCell(in_keys[i]), TextCell("r" + std::to_string(i)) });
        }
        return rows;
    }

    std::string KeyOf(const std::string& in_row)
    {
        return in_row.substr(0, in_row.find('|'));
    }
}

// Compares the table with a full std::sort cut to the same size. The seed is fixed, so each run
// sees the same keys.
TEST_F(ETHeapTableTest, TopNKeepsTheFirstKeysOfAReferenceSort)
{
    std::mt19937 random(20261220);
    // The sizes lie well below, just below, at and above the 200 input rows. With 260 the table
    // simply keeps all 200.
    for (vireo_uint32 heapSize : { 1u, 7u, 50u, 199u, 200u, 260u })
    {
        SCOPED_TRACE(heapSize);
        std::vector<vireo_int32> keys;
        for (int i = 0; i < 200; ++i)
        {
            // Only 40 different values for 200 rows, so ties are certain to occur.
            keys.push_back(static_cast<vireo_int32>(random() % 40));
        }
        AutoPtr<ETHeapTable> table = Heap(RowsOfKeys(keys), heapSize, false);
        table->RetrieveAndSort();
        std::vector<vireo_int32> reference = keys;
        std::sort(reference.begin(), reference.end());
        reference.resize(std::min<size_t>(heapSize, reference.size()));
        const std::vector<std::string> rows = Rows(*table);
        ASSERT_EQ(reference.size(), rows.size());
        EXPECT_EQ(reference.size(), table->Size());
        vireo_uint64 count = 0;
        EXPECT_TRUE(table->GetRowCount(count));
        EXPECT_EQ(reference.size(), count);
        std::vector<std::string> seen;
        for (size_t i = 0; i < rows.size(); ++i)
        {
            // Only keys are compared, since the reference does not say which of several tied rows
            // is kept.
            EXPECT_EQ(std::to_string(reference[i]), KeyOf(rows[i])) << i;
            seen.push_back(rows[i]);
        }
        // Every row kept is a distinct input row.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen.end(), std::adjacent_find(seen.begin(), seen.end()));
    }
}

// With room for two, r0 and r1 come in first. r2 ties with the last kept key 5 and takes the place
// of r0, then r3 takes the place of r2, and 9 sorts too late to enter. With room for one, each 3
// replaces the one before it, which leaves r2.
TEST_F(ETHeapTableTest, ARowTyingWithTheLastKeptReplacesIt)
{
    AutoPtr<ETHeapTable> table = Heap(RowsOfKeys({ 5, 1, 5, 5, 9 }), 2, false);
    table->RetrieveAndSort();
    EXPECT_EQ((std::vector<std::string>{ "1|r1", "5|r3" }), Rows(*table));

    AutoPtr<ETHeapTable> single = Heap(RowsOfKeys({ 3, 3, 3 }), 1, false);
    single->RetrieveAndSort();
    EXPECT_EQ((std::vector<std::string>{ "3|r2" }), Rows(*single));
}

TEST_F(ETHeapTableTest, ExactModeRefusesARowTooManyAndAcceptsRowsMissing)
{
    // The fourth key, 4, sorts behind the three kept ones and would just be dropped in the other
    // mode. Exact mode counts it and fails, naming the limit of 3.
    AutoPtr<ETHeapTable> tooMany = Heap(RowsOfKeys({ 3, 2, 1, 4 }), 3, true);
    ExpectError<SESqlErrorException>([&] { tooMany->RetrieveAndSort(); },
                                     { "42000", Vireo::Support::SQL_ENGINE_ERROR, "MaxRowSizeExceeded", { "3" } });

    // A row missing is only a warning, written when the log takes warnings.
    const std::string warning = "LogWarning:Expecting 4 rows, but only get 3 rows.";
    for (const Vireo::Support::LogLevel level : { Vireo::Support::LOG_ERROR, Vireo::Support::LOG_WARNING })
    {
        SCOPED_TRACE(level);
        // Has to be in place before RetrieveAndSort, which writes the warning. Each pass makes its
        // own capture, so the counts of the two levels stay apart.
        DriverLogCapture log(level);
        ASSERT_TRUE(log.IsInstalled());
        AutoPtr<ETHeapTable> missing = Heap(RowsOfKeys({ 3, 2, 1 }), 4, true);
        missing->RetrieveAndSort();
        EXPECT_EQ((std::vector<std::string>{ "1|r2", "2|r1", "3|r0" }), Rows(*missing));
        EXPECT_EQ(3, missing->GetRowCount());
        EXPECT_EQ((Vireo::Support::LOG_WARNING == level) ? 1u : 0u, log.Count(warning));
    }

    AutoPtr<ETHeapTable> exact = Heap(RowsOfKeys({ 3, 2, 1 }), 3, true);
    exact->RetrieveAndSort();
    EXPECT_EQ(3u, exact->Size());
}

TEST_F(ETHeapTableTest, RetrieveDataReadsFromTheOffsetAndMovesFollowTheCursorRules)
{
    AutoPtr<ETHeapTable> table = Heap({ { IntCell(1), TextCell("0123456789") }, { IntCell(2), TextCell("b") },
                                        { IntCell(3), TextCell("c") }, { IntCell(4), TextCell("d") },
                                        { IntCell(5), TextCell("e") } },
                                      5, true);
    table->RetrieveAndSort();
    Vireo::Support::SqlDataFactory factory;
    AutoPtr<SqlData> text = factory.CreateNewSqlData(*m_columns->GetColumn(1)->GetMetadata());
    ASSERT_TRUE(table->Move(HEAP_TEST_NEXT, 0));
    EXPECT_EQ(0u, table->GetCurrentRow());
    // Offset 4 and length 3 cut "456" out of "0123456789".
    EXPECT_TRUE(table->RetrieveData(1, text.Get(), 4, 3));
    EXPECT_EQ("456", std::string(static_cast<const char*>(text->GetBuffer()), text->GetLength()));
    // Offset 10 equals the length of the value: still accepted, but it yields no data and false.
    // One further, 11, is an error.
    EXPECT_FALSE(table->RetrieveData(1, text.Get(), 10, -1));
    EXPECT_EQ(0u, text->GetLength());
    try
    {
        table->RetrieveData(1, text.Get(), 11, -1);
        // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "an offset past the value was read";
    }
    catch (const Vireo::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidArgument", e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
    }

    // (direction, offset) -> (result, cursor) from the first move on.
    struct HeapMove
    {
        vireo_int32 m_direction;
        vireo_int32 m_offset;
        bool m_result;
        vireo_uint32 m_row;
    };
    // The moves run on one cursor, so each row depends on the entry before it and the order
    // matters. Direction 6 counts from the current position: 3 from the unmoved cursor lands on
    // row 2, and later -2 from row 4 lands on row 2 again. Direction 4 takes a row number from 0,
    // so 5 fails on five rows and leaves the cursor on the last, row 4. Moves past either end
    // return false and stay on the edge row.
    const HeapMove relativeFirst[] = { { 6, 3, true, 2 }, { 3, 0, true, 1 }, { 4, 5, false, 4 },
                                       { 4, 0, true, 0 }, { 3, 0, false, 0 }, { 1, 0, true, 4 },
                                       { 2, 0, false, 4 }, { 6, -2, true, 2 }, { 0, 0, true, 0 } };
    // The list of moves begins at an unmoved cursor, so a new table is built instead of going on
    // with the one read above.
    table->CloseCursor();
    table = Heap({ { IntCell(1), TextCell("a") }, { IntCell(2), TextCell("b") }, { IntCell(3), TextCell("c") },
                   { IntCell(4), TextCell("d") }, { IntCell(5), TextCell("e") } },
                 5, true);
    table->RetrieveAndSort();
    for (const HeapMove& move : relativeFirst)
    {
        SCOPED_TRACE(std::to_string(move.m_direction) + "," + std::to_string(move.m_offset));
        EXPECT_EQ(move.m_result, table->Move(static_cast<Vireo::RUR::RURDirection>(move.m_direction), move.m_offset));
        EXPECT_EQ(move.m_row, table->GetCurrentRow());
    }
    // After CloseCursor nothing is left to move to.
    table->CloseCursor();
    EXPECT_FALSE(table->Move(HEAP_TEST_NEXT, 0));
    EXPECT_EQ(0u, table->Size());
}

TEST_F(ETHeapTableTest, TheSlotsOfAWritableTableAreRefused)
{
    // RetrieveAndSort is not called here; the refusals do not wait for rows to be loaded.
    AutoPtr<ETHeapTable> table = Heap(RowsOfKeys({ 1 }), 1, true);
    ExpectError<Vireo::RUR::RURException>([&] { table->AppendRow(); },
                                          { "HY000", Vireo::Support::RUR_ERROR, "FuncNotSupported", {} });
    const std::string site = "Executor/TemporaryTable/ETHeapTable";
    std::set<vireo_uint32> columns;
    ExpectInvalidOperationAt([&] { table->WriteData(0, nullptr, 0); }, "WriteData", site);
    ExpectInvalidOperationAt([&] { table->SetDataNeeded(0, true); }, "SetDataNeeded", site);
    ExpectInvalidOperationAt([&] { table->GetDataNeeded(0); }, "GetDataNeeded", site);
    ExpectInvalidOperationAt([&] { table->BulkFetch(1, {}); }, "BulkFetch", site);
    // Only the forward-only cursor.
    table->SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    ExpectAssertion([&] { table->SetCursorType(static_cast<Vireo::RUR::RURCursorType>(1)); },
                    "in_cursorType == RUR_FORWARD_ONLY");
}
