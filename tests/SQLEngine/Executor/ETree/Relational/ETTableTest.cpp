/*
 * Drives an ETTable node over in-memory tables and checks what the node answers and what it makes
 * the table beneath it do. A test builds a table, sets its flags, hands it to the node through
 * Store and keeps its own pointer, so it can still change the table or read its m_calls journal
 * while the node is in use. Journals are compared whole, so an extra call to the store fails a
 * test just as a missing one does. The node has to be opened before it is moved, and what a read
 * off a row gives depends on the constructor's second argument: nulls when it is true, a call to
 * the store when it is false.
 */
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/IColumns.h"
#include "RUR/IResult.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "Support/SqlData.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZYearMonthInterval.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;
using namespace EngineTestHelpers;

namespace
{
    // Handed to the Expect...At helpers as the place the error is expected to come from; the path
    // carries no extension.
    const char* const TABLE_FILE = "Executor/ETree/Relational/ETTable";

    // The same table seen as a result set; the count is intrusive.
    template <typename Table>
    SharedPtr<RURExtResultSet> Store(const SharedPtr<Table>& in_table)
    {
        // A second owner is made from the raw pointer. That works because the count lives in the
        // table itself, so the test's pointer and the node's pointer share it; with a count kept
        // outside the object, the table would be deleted twice.
        return SharedPtr<RURExtResultSet>(in_table.Get());
    }

    // The harness installs the type factory the tables' columns are made by.
    class ETTableTest : public ::testing::Test
    {
    protected:
        // Only what the node made the table do.
        static void ClearJournal(TestRowTable& io_table)
        {
            // Tests call this right after Open, so that the "SetCursorType 0" entry does not have
            // to be repeated in the journals they expect.
            io_table.m_calls.clear();
        }

        // Members are constructed in the order declared and destroyed in reverse, so the engine is
        // there before m_dataFactory and outlives it.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };

    // Sees which Visit method a node calls.
    class TableVisitor : public ETNodeVisitor
    {
    public:
        void VisitTable(ETTable* in_node) override
        {
            // Keeps the node's address instead of a flag, so that a test can also tell whether the
            // node passed itself.
            m_visited = in_node;
        }

        // Stays null when the node calls some other Visit method, which makes a wrong dispatch
        // visible.
        ETTable* m_visited = nullptr;
    };
}

TEST_F(ETTableTest, RefusesAMissingResultSetOrOneWithoutColumns)
{
    ExpectInvalidArgumentAt([] { ETTable table(SharedPtr<RURExtResultSet>(), false); }, TABLE_FILE);
    DataSourceTablePtr hidden = MakeDataSourceTable("t", { TypedColumn("a", SQL_INTEGER) });
    // Set before the node is built, because it is the constructor of ETTable that looks for the
    // columns and refuses.
    hidden->m_hideColumns = true;
    ExpectInvalidArgumentAt([&] { ETTable table(Store(hidden), false); }, TABLE_FILE);
}

TEST_F(ETTableTest, IsALeafTableThatCanBeWritten)
{
    RowTablePtr t = MakeRowTableT();
    ETTable table(Store(t), false);
    // Compared with the bare number, so a change to the enumerator's value fails here even if the
    // code still compiles.
    EXPECT_EQ(72, table.GetNodeType());
    EXPECT_EQ(0u, table.GetChildCount());
    // A leaf has no valid index, so even 0 is refused, and as an invalid operation rather than an
    // invalid argument.
    ExpectInvalidOperationAt([&] { table.GetChild(0); }, "GetChild", TABLE_FILE);
    EXPECT_EQ(&table, table.GetAsTable());
    EXPECT_TRUE(table.IsUpdatableRelationalExpr());
    EXPECT_EQ(&table, table.GetAsUpdatableRelationalExpr());
    TableVisitor visitor;
    table.AcceptVisitor(&visitor);
    EXPECT_EQ(&table, visitor.m_visited);
    ExpectAssertion([&] { table.AcceptVisitor(nullptr); }, "in_visitor");
}

TEST_F(ETTableTest, LogStringNamesCatalogSchemaAndTable)
{
    // Both dots are kept when a leading part of the name is missing: "T" has neither catalog nor
    // schema and gives "..T", while "S.T" lacks just the catalog and gives ".S.T".
    const struct
    {
        const char* m_qualifiedName;
        const char* m_logString;
    } rows[] = {
        { "C.S.T", "ETTable: C.S.T" },
        { "T", "ETTable: ..T" },
        { "S.T", "ETTable: .S.T" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_qualifiedName);
        ETTable table(Store(MakeDataSourceTable(row.m_qualifiedName, { TypedColumn("a", SQL_INTEGER) })), false);
        EXPECT_EQ(row.m_logString, table.GetLogString().GetAsUTF8());
    }
    EXPECT_EQ("ETTable: ..t", ETTable(Store(MakeRowTableT()), false).GetLogString().GetAsUTF8());
    // "C.S." has a catalog and a schema but an empty table name. The constructor accepts that; the
    // assertion comes when the log string is asked for.
    ETTable unnamed(Store(MakeDataSourceTable("C.S.", { TypedColumn("a", SQL_INTEGER) })), false);
    ExpectAssertion([&] { unnamed.GetLogString(); }, "tmpStr.GetLength() > 0");
}

TEST_F(ETTableTest, OpensOnceAndClosesTheCursorOnce)
{
    RowTablePtr t = MakeRowTableT();
    ETTable table(Store(t), false);
    EXPECT_FALSE(table.IsOpen());
    // Close before the first Open has to be harmless, so that cleanup code may call it without
    // asking IsOpen.
    table.Close();
    EXPECT_TRUE(t->m_calls.empty()) << "closing a closed table does nothing";

    table.Open(ETRelationalExpr::Context());
    EXPECT_TRUE(table.IsOpen());
    EXPECT_EQ(std::vector<std::string>{ "SetCursorType 0" }, t->m_calls);
    // A second Open throws but must leave the node as it was: still open, with no further call in
    // the journal.
    ExpectInvalidOperationAt([&] { table.Open(ETRelationalExpr::Context()); }, "Open", TABLE_FILE);
    EXPECT_TRUE(table.IsOpen());
    EXPECT_EQ(std::vector<std::string>{ "SetCursorType 0" }, t->m_calls) << "the second Open touches nothing";

    table.Close();
    // The repeated Close adds no second "DoCloseCursor" to the journal checked below.
    table.Close();
    EXPECT_FALSE(table.IsOpen());
    EXPECT_EQ((std::vector<std::string>{ "SetCursorType 0", "DoCloseCursor" }), t->m_calls);

    table.Open(ETRelationalExpr::Context());
    // A closed node can be opened again and starts at the first row. Rows are written with "|"
    // between cells and "-" for a null, so "3|-" is 3 followed by a null.
    EXPECT_EQ((std::vector<std::string>{ "1|x", "2|y", "3|-" }), RemainingRows(table));
}

TEST_F(ETTableTest, CursorTypeTheStoreRefusesLeavesTheTableClosed)
{
    ETTable table(Store(MakeRowTableT()), false);
    ETRelationalExpr::Context keyset;
    // The test store refuses this cursor type, so the error arises in the middle of Open.
    keyset.SetCursorType(static_cast<Vireo::RUR::RURCursorType>(1));
    EXPECT_THROW(table.Open(keyset), Vireo::Support::ErrorException);
    // The node may count itself as open only once the store has accepted the cursor type. If the
    // flag were set earlier, a failed Open would block the next one.
    EXPECT_FALSE(table.IsOpen());
}

TEST_F(ETTableTest, PassesMovesReadsAndBookmarksToTheResultSet)
{
    RowTablePtr t = MakeRowTableT();
    t->m_bookmarkSize = 8;
    // Reads are left out of the journal unless this is set.
    t->m_journalsRetrieveData = true;
    // Set for column 1 alone, so that the two GetDataNeeded checks below can tell a passed-on
    // column index from a fixed answer.
    t->SetDataNeeded(1, true);
    ETTable table(Store(t), false);
    EXPECT_EQ(t->GetSelectColumns(), table.GetColumns());
    EXPECT_EQ(t->GetSelectColumns()->GetColumn(1), table.GetColumn(1));
    EXPECT_EQ(2, table.GetColumnCount());
    EXPECT_FALSE(table.GetDataNeeded(0));
    EXPECT_TRUE(table.GetDataNeeded(1));
    EXPECT_EQ(8, table.GetBookmarkSize());

    table.Open(ETRelationalExpr::Context());
    ClearJournal(*t);
    // Two moves lead to the second row, which the store numbers 1; hence BookmarkOf(1, 8) below,
    // where 8 is the bookmark size set above.
    ASSERT_TRUE(table.Move(NEXT_ROW));
    ASSERT_TRUE(table.Move(NEXT_ROW));
    std::vector<unsigned char> bookmark(8);
    table.GetBookmark(bookmark.data());
    EXPECT_EQ(TestRowTable::BookmarkOf(1, 8), bookmark);
    // Reads on past the end, so that the bookmark has to bring the node back from a position
    // without a row.
    EXPECT_EQ((std::vector<std::string>{ "3|-" }), RemainingRows(table));
    EXPECT_FALSE(table.Move(NEXT_ROW));
    ASSERT_TRUE(table.GotoBookmark(bookmark.data()));
    EXPECT_EQ("y", CellText(table, 1));

    DataRequest piece = RequestFor(table, 1);
    // The offset and size are picked to be recognised in the journal, not to fetch text: "y" is
    // shorter than 3 characters. What counts is that both reach the store unchanged.
    piece.SetOffset(3);
    piece.SetMaxSize(7);
    table.RetrieveData(1, piece);
    // An entry holds the column, the offset and the largest size, with -1 where no size was set.
    // The first two come from reading the row "3|-", the third from CellText after the bookmark,
    // the fourth from the request for a piece. Moves and bookmarks leave no entry.
    EXPECT_EQ((std::vector<std::string>{ "RetrieveData 0 0 -1", "RetrieveData 1 0 -1", "RetrieveData 1 0 -1",
                                         "RetrieveData 1 3 7" }),
              t->m_calls);

    ClearJournal(*t);
    // Reset goes back to before the first row by one call to the store, without closing the cursor
    // and setting its type again.
    table.Reset();
    EXPECT_EQ(std::vector<std::string>{ "DoReset" }, t->m_calls);
    EXPECT_EQ((std::vector<std::string>{ "1|x", "2|y", "3|-" }), RemainingRows(table));
}

TEST_F(ETTableTest, RowCountAndOffsetSupportAreTheStores)
{
    for (const bool known : { false, true })
    {
        SCOPED_TRACE(known ? "known" : "unknown");
        RowTablePtr t = MakeRowTableT();
        t->m_hasRowCount = known;
        t->m_offsetSupported = known;
        // One of the three rows is marked deleted, so a known count must be 2; a node or store
        // that counted all rows would say 3.
        t->m_deleted[0] = true;
        ETTable table(Store(t), false);
        // A marker value: when GetRowCount returns false it has to leave its argument alone, so 99
        // must still be there.
        vireo_uint64 count = 99;
        EXPECT_EQ(known, table.GetRowCount(count));
        EXPECT_EQ(known ? 2u : 99u, count);
        EXPECT_EQ(known, table.IsOffsetSupported());
    }
}

TEST_F(ETTableTest, InnerSideOfAnOuterJoinReadsNullsOffRow)
{
    RowTablePtr t = MakeRowTableT();
    t->m_journalsRetrieveData = true;
    // The second argument, true here, makes the node answer with nulls by itself while it stands
    // on no row.
    ETTable table(Store(t), true);
    table.Open(ETRelationalExpr::Context());
    ClearJournal(*t);

    // Before the first move.
    EXPECT_EQ("-", CellText(table, 0));
    EXPECT_EQ("-", CellText(table, 1));
    EXPECT_FALSE(table.MarkCell(0));
    // The column index is still checked off a row: the table has columns 0 and 1, so 2 is refused
    // instead of being read as null. The request is made for column 0 because there is no column 2
    // to shape one by.
    ExpectInvalidArgumentAt(
        [&] {
            DataRequest request = RequestFor(table, 0);
            table.RetrieveData(2, request);
        },
        TABLE_FILE);
    EXPECT_TRUE(t->m_calls.empty()) << "the null row never asks the store";

    ASSERT_TRUE(table.Move(NEXT_ROW));
    EXPECT_EQ("1", CellText(table, 0));
    // On a row the node goes back to asking the store, with one entry for the one cell read.
    EXPECT_EQ(std::vector<std::string>{ "RetrieveData 0 0 -1" }, t->m_calls);

    // After a move that found no row, after Reset (which clears the on-row
    // flag), and after a bookmark that leads nowhere.
    EXPECT_EQ((std::vector<std::string>{ "2|y", "3|-" }), RemainingRows(table));
    EXPECT_EQ("-", CellText(table, 0));
    table.Reset();
    // Puts the node on a row again, so that the Reset that follows has an on-row flag to clear.
    // Without this move the flag would already be down from reading to the end.
    ASSERT_TRUE(table.Move(NEXT_ROW));
    table.Reset();
    ClearJournal(*t);
    EXPECT_EQ("-", CellText(table, 1));
    ASSERT_TRUE(table.Move(NEXT_ROW));
    // Deletes the third row, number 2, while the node stands on the first. The bookmark made for
    // it then finds nothing, and the failed jump must also take the node off the row it was on.
    t->m_deleted[2] = true;
    const std::vector<unsigned char> gone = TestRowTable::BookmarkOf(2);
    EXPECT_FALSE(table.GotoBookmark(gone.data()));
    EXPECT_EQ("-", CellText(table, 0));
    EXPECT_TRUE(t->m_calls.empty());
}

TEST_F(ETTableTest, OtherTablesAskTheStoreEvenOffRow)
{
    RowTablePtr t = MakeRowTableT();
    t->m_journalsRetrieveData = true;
    // With false the node does not track this case itself: the read goes through, and the error
    // that comes back is the store's own.
    ETTable table(Store(t), false);
    table.Open(ETRelationalExpr::Context());
    ClearJournal(*t);
    DataRequest request = RequestFor(table, 0);
    // The harness's store has no current cell before the first move.
    EXPECT_THROW(table.RetrieveData(0, request), std::logic_error);
    // The entry shows that the request reached the store before the exception was thrown.
    EXPECT_EQ(std::vector<std::string>{ "RetrieveData 0 0 -1" }, t->m_calls);
}

TEST_F(ETTableTest, TypedTableReadsBackExactly)
{
    TestColumnSpec amount = TypedColumn("amount", SQL_NUMERIC);
    // Five digits with two after the point are just enough for -123.45.
    amount.m_precision = 5;
    amount.m_scale = 2;
    TestColumnSpec span = TypedColumn("span", SQL_INTERVAL_DAY_TO_HOUR);
    span.m_length = 3;
    TestColumnSpec age = TypedColumn("age", SQL_INTERVAL_YEAR_TO_MONTH);
    age.m_length = 3;
    TestColumnSpec small = TypedColumn("small", SQL_TINYINT);
    // The value 200 fits an unsigned byte but not a signed one, whose largest value is 127, so
    // losing this flag would show.
    small.m_isUnsigned = true;
    TestColumnSpec notes = TypedColumn("notes", SQL_LONGVARCHAR);
    notes.m_length = 100000;
    RowTablePtr typed(new TestRowTable("typed",
                                       { TypedColumn("day", SQL_TYPE_DATE), TypedColumn("ratio", SQL_DOUBLE), amount,
                                         span, age, small, notes },
                                       { { TextCell("2024-02-29"), TextCell("-2.5E-3"), TextCell("-123.45"),
                                           TextCell("-3 04"), TextCell("1-06"), TextCell("200"),
                                           TextCell("abcdefghij") },
                                         std::vector<TestCell>(7, NullCell()) },
                                       false));
    typed->m_journalsRetrieveData = true;
    ETTable table(Store(typed), false);
    table.Open(ETRelationalExpr::Context());
    ASSERT_TRUE(table.Move(NEXT_ROW));

    // Keeps the six requests until after the loop, because the checks below read the values out of
    // their buffers.
    std::vector<DataRequest> requests;
    for (vireo_uint16 i = 0; i < 6; ++i)
    {
        requests.push_back(RequestFor(table, i));
        // False means that nothing of the value remains to be fetched; the long column, number 6,
        // is left for the reads in parts further down.
        EXPECT_FALSE(table.RetrieveData(i, requests.back())) << i;
        EXPECT_FALSE(requests.back().GetSqlData()->IsNull()) << i;
    }
    const Vireo::Support::ZUZDate& day = *static_cast<Vireo::Support::ZUZDate*>(requests[0].GetSqlData()->GetBuffer());
    EXPECT_EQ(2024, day.Year);
    EXPECT_EQ(2, day.Month);
    EXPECT_EQ(29, day.Day);
    // Compared without a tolerance: the text "-2.5E-3" has to become the very double that the
    // literal gives.
    EXPECT_EQ(-2.5E-3, *static_cast<double*>(requests[1].GetSqlData()->GetBuffer()));
    EXPECT_EQ("-123.45",
              static_cast<Vireo::Support::ZUZExactNumericType*>(requests[2].GetSqlData()->GetBuffer())->ToString(true));
    // The sign is held apart from the fields: "-3 04" becomes 3 days, 4 hours and a flag set to
    // true, not a negative day count.
    EXPECT_EQ(Vireo::Support::ZUZDayHourInterval(3, 4, true),
              *static_cast<Vireo::Support::ZUZDayHourInterval*>(requests[3].GetSqlData()->GetBuffer()));
    EXPECT_EQ(Vireo::Support::ZUZYearMonthInterval(1, 6, false),
              *static_cast<Vireo::Support::ZUZYearMonthInterval*>(requests[4].GetSqlData()->GetBuffer()));
    EXPECT_EQ(200, *static_cast<vireo_uint8*>(requests[5].GetSqlData()->GetBuffer()));

    // A long value in parts, each piece as large as asked, true while more
    // remains.
    ClearJournal(*typed);
    DataRequest part = RequestFor(table, 6);
    std::string text;
    std::vector<bool> more;
    // The ten characters come in three reads: offset 0 gives "abcd", 4 gives "efgh" and 8 gives
    // "ij". The last piece is shorter than asked for and returns false, as nothing follows it.
    for (vireo_int32 offset = 0; offset < 12; offset += 4)
    {
        part.SetOffset(offset);
        part.SetMaxSize(4);
        more.push_back(table.RetrieveData(6, part));
        // Appends by the reported length. The request is reused, so the buffer could still hold
        // characters of an earlier piece behind a short one.
        text.append(static_cast<const char*>(part.GetSqlData()->GetBuffer()), part.GetSqlData()->GetLength());
    }
    EXPECT_EQ("abcdefghij", text);
    EXPECT_EQ((std::vector<bool>{ true, true, false }), more);
    EXPECT_EQ((std::vector<std::string>{ "RetrieveData 6 0 4", "RetrieveData 6 4 4", "RetrieveData 6 8 4" }),
              typed->m_calls);

    // The second row holds a null in all seven columns, so each type is also read as null, the
    // long one included.
    ASSERT_TRUE(table.Move(NEXT_ROW));
    for (vireo_uint16 i = 0; i < 7; ++i)
    {
        EXPECT_EQ("-", CellText(table, i)) << i;
    }
}

TEST_F(ETTableTest, WritesGoToTheStoreWithAValueOrTheDefault)
{
    RowTablePtr d = MakeRowTableD();
    ETTable table(Store(d), false);
    table.Open(ETRelationalExpr::Context());
    // The calls nest: the batch is started, a row appended, its update started, its cells written,
    // and then the row and the batch are finished in that order.
    table.OnStartDMLBatch(RURExtResultSet::DML_INSERT, 1, {});
    table.AppendRow();
    table.OnStartRowUpdate();
    DataRequest key = RequestFor(table, 0);
    const vireo_int32 seven = 7;
    // Copies the four bytes of the integer into the request's own buffer, which is then passed on
    // as the value to write.
    std::memcpy(key.GetSqlData()->GetBuffer(), &seven, sizeof(seven));
    EXPECT_FALSE(table.WriteData(0, key.GetSqlData(), 0, false));
    EXPECT_FALSE(table.WriteData(1, nullptr, 0, true));
    // Exactly one of value and default must be given. This call gives neither and the next one
    // gives both; the same assertion stops the two of them.
    ExpectAssertion([&] { table.WriteData(1, nullptr, 0, false); }, "in_isDefault == !in_sqlData");
    ExpectAssertion([&] { table.WriteData(0, key.GetSqlData(), 0, true); }, "in_isDefault == !in_sqlData");
    table.OnFinishRowUpdate();
    EXPECT_TRUE(table.OnFinishDMLBatch().IsNull());
    ASSERT_EQ(1u, d->m_rows.size());
    EXPECT_EQ(7, d->m_rows[0][0].m_number);
    // The default asked for in column 1 is stored as a null.
    EXPECT_TRUE(d->m_rows[0][1].m_isNull);
    // No move has been made since the row was appended, so that row is the one deleted. The test
    // sees this in the m_deleted mark.
    table.DeleteRow();
    EXPECT_TRUE(d->m_deleted[0]);
    // The same table accepted an insert batch above; an update batch is refused as an invalid
    // operation.
    ExpectInvalidOperation(
        [&] {
            table.OnStartDMLBatch(RURExtResultSet::DML_UPDATE, 1, { 0 });
        },
        "OnStartDMLBatch");
}
