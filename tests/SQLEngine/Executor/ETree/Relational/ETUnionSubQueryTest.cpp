/*
 * Tests three relational nodes: ETUnionAll, ETSubQuery and ETDummyTable. Most inputs are
 * one-column integer tables read through an ETTable, and the journal of such a table shows when a
 * node opens, resets or closes what lies beneath it. The union tests follow rows and bookmarks
 * from two inputs through one node. The subquery tests turn on when the operand is opened: at
 * Open, at the first move if the subquery is correlated, or at the first Reset after
 * OpenAtFirstPass. The dummy table has no input and is checked by itself.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnionAll.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;

namespace
{
    RowTablePtr IntTable(const std::string& in_name, const std::vector<vireo_int32>& in_values,
                         vireo_uint16 in_bookmarkSize = 4)
    {
        std::vector<std::vector<TestCell>> rows;
        for (vireo_int32 value : in_values)
        {
            rows.push_back({ IntCell(value) });
        }
        RowTablePtr table(new TestRowTable(in_name, { TypedColumn("a", SQL_INTEGER) }, rows, false));
        // Set before a node is built over the table, since the union tests ask for the bookmark
        // size even before Open.
        table->m_bookmarkSize = in_bookmarkSize;
        return table;
    }

    AutoPtr<ETRelationalExpr> ScanOf(const RowTablePtr& in_table)
    {
        // The node takes its own count on the table, so the caller can go on using its pointer,
        // and two scans may share one table.
        return AutoPtr<ETRelationalExpr>(new ETTable(SharedPtr<RURExtResultSet>(in_table.Get()), false));
    }

    AutoPtr<Vireo::RUR::IColumns> OneIntColumn()
    {
        // Ownership passes from one kind of smart pointer to the other through release. A fresh
        // set of columns is made per call because the node it goes to takes it over.
        return AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns("", "", "u", { TypedColumn("a", SQL_INTEGER) }).release());
    }

    class ETUnionSubQueryTest : public ::testing::Test
    {
    protected:
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
    };
}

TEST_F(ETUnionSubQueryTest, UnionAllGivesTheLeftRowsThenTheRightRows)
{
    // The second and third rows have an empty side: an empty left input must lead straight on to
    // the right one, and an empty right input must simply end the result.
    const struct
    {
        std::vector<vireo_int32> m_left;
        std::vector<vireo_int32> m_right;
        std::vector<std::string> m_rows;
    } rows[] = {
        { { 1, 2 }, { 3 }, { "1", "2", "3" } },
        { {}, { 3 }, { "3" } },
        { { 1 }, {}, { "1" } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_rows.size());
        RowTablePtr left = IntTable("l", row.m_left);
        RowTablePtr right = IntTable("r", row.m_right);
        ETUnionAll unionAll(ScanOf(left), ScanOf(right), OneIntColumn());
        unionAll.Open(ETRelationalExpr::Context());
        EXPECT_EQ(row.m_rows, RemainingRows(unionAll));
        // Asked once more after the end, the union must stay at the end and not start over with
        // the left input.
        EXPECT_FALSE(unionAll.Move(NEXT_ROW));
        vireo_uint64 count = 0;
        EXPECT_FALSE(unionAll.GetRowCount(count)) << "the tables tell no count";
        unionAll.Close();
        EXPECT_FALSE(unionAll.IsOpen());
    }
}

TEST_F(ETUnionSubQueryTest, UnionAllBookmarksEndInTheSideAndLeadBackIntoThatInput)
{
    RowTablePtr left = IntTable("l", { 1, 2 }, 4);
    RowTablePtr right = IntTable("r", { 3, 4, 5 }, 8);
    ETUnionAll unionAll(ScanOf(left), ScanOf(right), OneIntColumn());
    // The larger of the two bookmark sizes, 8, plus one byte that tells which side the row came
    // from.
    ASSERT_EQ(9, unionAll.GetBookmarkSize());
    unionAll.Open(ETRelationalExpr::Context());
    ASSERT_TRUE(unionAll.Move(NEXT_ROW));
    // Filled with a pattern, so that bytes which GetBookmark leaves alone can be told from bytes
    // it writes.
    std::vector<unsigned char> leftMark(9, 0xEE);
    unionAll.GetBookmark(leftMark.data());
    // The side is held in the last byte, here index 8: 1 for the left input and, as checked
    // further down, 0 for the right.
    EXPECT_EQ(1, leftMark[8]);
    EXPECT_EQ(TestRowTable::BookmarkOf(0, 4), std::vector<unsigned char>(leftMark.begin(), leftMark.begin() + 4));
    EXPECT_EQ(std::vector<unsigned char>(4, 0xEE), std::vector<unsigned char>(leftMark.begin() + 4, leftMark.end() - 1))
        << "the bytes between the shorter bookmark and the side byte are not written";
    // The three moves pass the left input's 2 and the right input's 3 and stop on 4. The change of
    // input happens inside Move and the caller does not notice it.
    ASSERT_TRUE(unionAll.Move(NEXT_ROW));
    ASSERT_TRUE(unionAll.Move(NEXT_ROW));
    ASSERT_TRUE(unionAll.Move(NEXT_ROW));
    EXPECT_EQ("4", CellText(unionAll, 0));
    std::vector<unsigned char> rightMark(9);
    unionAll.GetBookmark(rightMark.data());
    EXPECT_EQ(0, rightMark[8]);

    // Takes the union back to its left input, so that the bookmark has to change the side as well
    // as the row.
    unionAll.Reset();
    ASSERT_TRUE(unionAll.GotoBookmark(rightMark.data()));
    EXPECT_EQ("4", CellText(unionAll, 0));
    EXPECT_EQ(std::vector<std::string>{ "5" }, RemainingRows(unionAll)) << "the next move continues on the right";
    // Now the other way round: the right input has been read to its end, and the bookmark leads
    // back to the first row on the left.
    EXPECT_TRUE(unionAll.GotoBookmark(leftMark.data()));
    EXPECT_EQ("1", CellText(unionAll, 0));
    // The right input is not moved back: it was read to its end.
    EXPECT_EQ(std::vector<std::string>{ "2" }, RemainingRows(unionAll));
}

TEST_F(ETUnionSubQueryTest, UnionAllBookmarkSizeFollowsTheLargerInput)
{
    // Works out as the larger size plus one: 8 + 1 = 9 and 65533 + 1 = 65534. An input without
    // bookmarks makes the union's size 0, whichever side it is on. A size of 65534 also gives 0,
    // so 65533 is the largest input size that still yields a bookmark.
    const struct
    {
        vireo_uint16 m_left;
        vireo_uint16 m_right;
        vireo_uint16 m_union;
    } rows[] = {
        { 4, 8, 9 }, { 8, 4, 9 }, { 0, 8, 0 }, { 4, 0, 0 }, { 65533, 4, 65534 }, { 65534, 4, 0 },
    };
    // Stays the owner of these columns: the relations get the bare pointer, so it is declared
    // outside the loop to outlive the nodes that use it.
    std::unique_ptr<Vireo::RUR::RURResultSetColumns> columns =
        MakeTestColumns("", "", "x", { TypedColumn("a", SQL_INTEGER) });
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.m_left) + "," + std::to_string(row.m_right));
        // Kept as plain pointers so that the test can set sizes and read counters. The union owns
        // both relations once it is built, so they are gone at the end of the pass.
        ETRelationalTestRelation* left = new ETRelationalTestRelation(L"L");
        ETRelationalTestRelation* right = new ETRelationalTestRelation(L"R");
        left->SetColumns(columns.get());
        right->SetColumns(columns.get());
        left->m_bookmarkSize = row.m_left;
        right->m_bookmarkSize = row.m_right;
        ETUnionAll unionAll(AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right), OneIntColumn());
        EXPECT_EQ(row.m_union, unionAll.GetBookmarkSize());
        // Switching off a cache may take an input's bookmarks away.
        left->m_bookmarkSize = 0;
        // The size has to be worked out again after this call. A value kept from the constructor
        // would still be 9 for the first row, although the left input no longer has bookmarks.
        unionAll.DisableCacheSelectivelyInSubtree();
        EXPECT_EQ(0, unionAll.GetBookmarkSize());
        // The call must be passed on to both inputs, and once to each.
        EXPECT_EQ(1, left->m_disables);
        EXPECT_EQ(1, right->m_disables);
    }
    ETRelationalTestRelation* left = new ETRelationalTestRelation(L"L");
    ETRelationalTestRelation* right = new ETRelationalTestRelation(L"R");
    left->SetColumns(columns.get());
    right->SetColumns(columns.get());
    // One step beyond the largest size in the table above: 65535 is refused by the constructor
    // instead of giving a size of 0.
    left->m_bookmarkSize = 65535;
    // The plain pointers are handed over inside the lambda, so it may run just once; a second run
    // would give the same objects to new owners.
    ExpectInvalidArgumentAt(
        [&] { ETUnionAll unionAll(AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right), OneIntColumn()); },
        "Executor/ETree/Relational/ETUnionAll");
    RowTablePtr t = MakeRowTableT();
    // The left table has two columns and the right one has one, so the two cannot be put together.
    ExpectInvalidArgumentAt(
        [&] { ETUnionAll unionAll(ScanOf(t), ScanOf(IntTable("r", { 1 })), OneIntColumn()); },
        "Executor/ETree/Relational/ETUnionAll");
    // Both inputs read the same table and therefore agree, which leaves the missing result columns
    // as the reason for the refusal.
    ExpectInvalidArgumentAt(
        [&] { ETUnionAll unionAll(ScanOf(t), ScanOf(t), AutoPtr<Vireo::RUR::IColumns>()); },
        "Executor/ETree/Relational/ETUnionAll");
}

TEST_F(ETUnionSubQueryTest, ACorrelatedSubqueryOpensItsOperandAtTheFirstMoveAndAgainPerReset)
{
    RowTablePtr t = IntTable("t", { 1, 2 });
    MemScopeManager scope({}, AutoVector<MemScopeManager>());
    // The second argument marks the subquery as correlated. Such a subquery needs a scope manager,
    // even one that manages nothing as here.
    ETSubQuery subquery(ScanOf(t), true, false, true, &scope);
    EXPECT_TRUE(subquery.GetOperand()->CanReopenAfterClose());
    ETRelationalExpr::Context context;
    context.SetCursorType(Vireo::RUR::RUR_FORWARD_ONLY);
    subquery.Open(context);
    EXPECT_TRUE(subquery.IsOpen());
    // The subquery counts as open while its operand is still closed, so the state of one cannot be
    // taken for the state of the other.
    EXPECT_FALSE(subquery.GetOperand()->IsOpen());
    EXPECT_TRUE(t->m_calls.empty()) << "nothing is read before the first move";
    EXPECT_EQ((std::vector<std::string>{ "1", "2" }), RemainingRows(subquery));
    EXPECT_EQ(std::vector<std::string>{ "SetCursorType 0" }, t->m_calls);
    t->m_calls.clear();
    subquery.Reset();
    // Reset closes the operand and opens it again at once, without waiting for the next move.
    // Going back to the first row would not be enough, as a correlated operand has to be evaluated
    // anew.
    EXPECT_EQ((std::vector<std::string>{ "DoCloseCursor", "SetCursorType 0" }), t->m_calls);
    // Adds a row to the table itself, so that the second pass can be told from a replay of the
    // first.
    t->m_rows.push_back({ IntCell(3) });
    EXPECT_EQ((std::vector<std::string>{ "1", "2", "3" }), RemainingRows(subquery)) << "evaluated afresh";
    t->m_calls.clear();
    subquery.Close();
    EXPECT_EQ(std::vector<std::string>{ "DoCloseCursor" }, t->m_calls);
    EXPECT_FALSE(subquery.IsOpen());

    // Reopened after Close, and never reading past what it delivered.
    subquery.Open(context);
    EXPECT_EQ((std::vector<std::string>{ "1", "2", "3" }), RemainingRows(subquery));
    subquery.Close();
}

TEST_F(ETUnionSubQueryTest, AnUncorrelatedSubqueryOpensAtOnceAndResetsItsOperand)
{
    RowTablePtr t = IntTable("t", { 1 });
    // No scope manager is needed here, because the second argument says that the subquery is not
    // correlated.
    ETSubQuery subquery(ScanOf(t), false, false, true, nullptr);
    subquery.Open(ETRelationalExpr::Context());
    EXPECT_TRUE(subquery.GetOperand()->IsOpen());
    EXPECT_EQ(std::vector<std::string>{ "1" }, RemainingRows(subquery));
    t->m_calls.clear();
    subquery.Reset();
    // The operand's result does not depend on an outer row, so going back to its start is enough
    // and the cursor stays open.
    EXPECT_EQ(std::vector<std::string>{ "DoReset" }, t->m_calls) << "reset without closing";
    EXPECT_EQ(std::vector<std::string>{ "1" }, RemainingRows(subquery));
    EXPECT_FALSE(subquery.IsOffsetSupported());
    ExpectAssertion([&] { subquery.Open(ETRelationalExpr::Context()); }, "!m_isOpen");
    subquery.Close();
    ExpectAssertion([&] { subquery.Move(NEXT_ROW); }, "m_isOpen");
    MemScopeManager* none = nullptr;
    // The same null pointer that was accepted above is stopped by an assertion once the subquery
    // is correlated.
    ExpectAssertion([&] { ETSubQuery correlated(ScanOf(t), true, false, false, none); }, "m_scopeManager");
    AutoPtr<ETRelationalExpr> open = ScanOf(t);
    // The operand must be closed when it is handed over, since the subquery decides when to open
    // it.
    open->Open(ETRelationalExpr::Context());
    ExpectAssertion([&] { ETSubQuery late(std::move(open), false, false, false, nullptr); }, "!m_operand->IsOpen()");
}

// One whose operand reads a row beside it opens the operand at the first
// Reset, once that row stands, and resets it from then on.
TEST_F(ETUnionSubQueryTest, ASubqueryOpenedAtTheFirstPassLeavesItsOperandClosedUntilThen)
{
    RowTablePtr t = IntTable("t", { 1 });
    ETSubQuery subquery(ScanOf(t), false, false, true, nullptr);
    // Has to come before Open, which would otherwise open the operand at once, as in the test
    // before this one.
    subquery.OpenAtFirstPass();
    subquery.Open(ETRelationalExpr::Context());
    EXPECT_TRUE(subquery.IsOpen());
    EXPECT_FALSE(subquery.GetOperand()->IsOpen());
    // The first Reset opens the operand instead of resetting it; the second one, below, finds it
    // open and leaves a single "DoReset" in the journal.
    subquery.Reset();
    EXPECT_TRUE(subquery.GetOperand()->IsOpen());
    EXPECT_EQ(std::vector<std::string>{ "1" }, RemainingRows(subquery));
    t->m_calls.clear();
    subquery.Reset();
    EXPECT_EQ(std::vector<std::string>{ "DoReset" }, t->m_calls);
    EXPECT_EQ(std::vector<std::string>{ "1" }, RemainingRows(subquery));
    subquery.Close();
    EXPECT_FALSE(subquery.GetOperand()->IsOpen());
}

TEST_F(ETUnionSubQueryTest, AMismatchedCloseReturnsWithTheOperandClosed)
{
    RowTablePtr t = IntTable("t", { 1 });
    MemScopeManager scope({}, AutoVector<MemScopeManager>());
    {
        // The operand closed behind the node's back.
        ETSubQuery subquery(ScanOf(t), false, false, false, nullptr);
        subquery.Open(ETRelationalExpr::Context());
        subquery.GetOperand()->Close();
        t->m_calls.clear();
        // Close has to look at the operand's real state. Relying on what the subquery did itself
        // would send a second close to the operand.
        subquery.Close();
        EXPECT_FALSE(subquery.IsOpen());
        EXPECT_TRUE(t->m_calls.empty()) << "a closed operand is not closed again";
        // The mismatch must leave nothing behind: the same subquery can be opened and read again.
        subquery.Open(ETRelationalExpr::Context());
        EXPECT_EQ(std::vector<std::string>{ "1" }, RemainingRows(subquery));
        subquery.Close();
    }
    {
        // A correlated operand opened behind the node's back.
        ETSubQuery subquery(ScanOf(t), true, false, false, &scope);
        subquery.Open(ETRelationalExpr::Context());
        // Open left this operand closed, as the subquery is correlated and has not been moved, so
        // the test can open it directly.
        subquery.GetOperand()->Open(ETRelationalExpr::Context());
        subquery.Close();
        EXPECT_FALSE(subquery.IsOpen());
        // Close also closes an operand that the subquery did not open, so no cursor is left open
        // below it.
        EXPECT_FALSE(subquery.GetOperand()->IsOpen());
    }
}

TEST_F(ETUnionSubQueryTest, AnExhaustedOuterJoinSubqueryReadsNull)
{
    RowTablePtr t = IntTable("t", { 5 });
    // The third argument, true here, makes the subquery answer with nulls when it stands on no
    // row.
    ETSubQuery subquery(ScanOf(t), false, true, false, nullptr);
    subquery.Open(ETRelationalExpr::Context());
    ASSERT_TRUE(subquery.Move(NEXT_ROW));
    EXPECT_EQ("5", CellText(subquery, 0));
    // The table has one row, so this move runs off the end and the reads that follow have no row
    // to use.
    EXPECT_FALSE(subquery.Move(NEXT_ROW));
    EXPECT_EQ("-", CellText(subquery, 0));
    EXPECT_FALSE(subquery.MarkCell(0));
    DataRequest request = RequestFor(subquery, 0);
    // The index is checked before the null is given: there is just column 0, so column 1 is an
    // error even off a row.
    ExpectInvalidArgumentAt([&] { subquery.RetrieveData(1, request); }, "Executor/ETree/Relational/ETSubQuery");
    EXPECT_EQ(ET_NT_SUBQUERY, subquery.GetNodeType());
    EXPECT_EQ("ETSubQuery", subquery.GetLogString().GetAsUTF8());
    subquery.Close();
}

TEST_F(ETUnionSubQueryTest, TheDummyTableGivesOneRowWithoutColumns)
{
    ETDummyTable dummy;
    EXPECT_EQ(ET_NT_DUMMY_TABLE, dummy.GetNodeType());
    EXPECT_EQ("ETDummyTable", dummy.GetLogString().GetAsUTF8());
    dummy.Open(ETRelationalExpr::Context());
    // A second Open is stopped by an assertion and not by the invalid-operation error that the
    // later calls raise.
    ExpectAssertion([&] { dummy.Open(ETRelationalExpr::Context()); }, "!m_isOpen");
    vireo_uint64 count = 0;
    EXPECT_TRUE(dummy.GetRowCount(count));
    EXPECT_EQ(1u, count);
    EXPECT_EQ(0, dummy.GetColumnCount());
    // Without columns the node gives a null pointer and not an empty set, so a caller has to look
    // at the count or test the pointer before using it.
    EXPECT_EQ(nullptr, dummy.GetColumns());
    EXPECT_TRUE(dummy.Move(NEXT_ROW));
    EXPECT_FALSE(dummy.Move(NEXT_ROW));
    // The single row is a matter of position alone, so Reset is enough to have it delivered again.
    dummy.Reset();
    EXPECT_TRUE(dummy.Move(NEXT_ROW)) << "the row again after Reset";
    EXPECT_FALSE(dummy.Move(NEXT_ROW));
    const char* const file = "Executor/ETree/Relational/ETDummyTable";
    // This direction is refused with an error and not answered with false, although the node is
    // open.
    ExpectInvalidArgumentAt([&] { dummy.Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(3), 1)); }, file);
    ExpectInvalidArgumentAt([&] { dummy.GetColumn(0); }, file);
    // Made directly from an SQL type, because there is no column to shape a request by.
    DataRequest request(SQL_INTEGER, false);
    ExpectInvalidOperationAt([&] { dummy.RetrieveData(0, request); }, "RetrieveData", file);
    ExpectInvalidOperationAt([&] { dummy.MarkCell(0); }, "MarkCell", file);
    ExpectInvalidOperationAt([&] { dummy.GetChild(0); }, "GetChild", file);
    // A size of 0 says that there are no bookmarks, which is why GotoBookmark is refused as an
    // operation whatever it is given.
    EXPECT_EQ(0, dummy.GetBookmarkSize());
    ExpectInvalidOperationAt([&] { dummy.GotoBookmark(nullptr); }, "GotoBookmark", file);
    dummy.Close();
    ExpectAssertion([&] { dummy.Move(NEXT_ROW); }, "m_isOpen");
}
