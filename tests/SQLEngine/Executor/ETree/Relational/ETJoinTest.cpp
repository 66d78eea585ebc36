/*
 * Builds joins of each kind over small in-memory inputs and checks their rows, resets, bookmarks,
 * row counts, self-description and what is left after an input fails to open. Many of the tests go
 * through one fixture method that stores both tables and gives the join two scans and a condition
 * reading the current row of each. The tables journal their calls; a test empties the journals
 * after Open and counts what follows, so it sees how the inputs are driven as well as what comes
 * out. Rows are compared as text, with a bar between the columns and a dash for NULL.
 */
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestCatalog.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestRowTable.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;
using Vireo::Support::SharedPtr;
using namespace EngineTestHelpers;

namespace
{
    enum JoinKind
    {
        CROSS,
        INNER,
        LEFT,
        RIGHT,
        FULL
    };

    // Which pairs the condition takes: equal keys (NULL is UNKNOWN), or only
    // the pair ("a1", "b2").
    enum Condition
    {
        EQUAL_KEYS,
        A1_WITH_B2
    };

    // A one-column table of cells (an INTEGER a, or a VARCHAR a when the
    // first cell given is text), with 4-byte bookmarks.
    RowTablePtr OneColumnTable(const std::string& in_name, const std::vector<TestCell>& in_cells,
                               vireo_int16 in_type)
    {
        std::vector<std::vector<TestCell>> rows;
        for (const TestCell& cell : in_cells)
        {
            rows.push_back({ cell });
        }
        return RowTablePtr(new TestRowTable(in_name, { TypedColumn("a", in_type) }, rows, false));
    }

    // Covers what was journaled since m_calls was last emptied, so a caller that wants the resets
    // of one phase has to clear the journal before it.
    size_t ResetsOf(const TestRowTable& in_table)
    {
        return static_cast<size_t>(std::count(in_table.m_calls.begin(), in_table.m_calls.end(), "DoReset"));
    }

    // Two tables l and r joined by hand; the condition reads both scans.
    class ETJoinTest : public ::testing::Test
    {
    protected:
        // Each call replaces the tables held by the fixture, so m_left and m_right describe the
        // latest join only. The operands are given in SQL order for every kind, the right outer
        // join included.
        AutoPtr<ETJoin> MakeJoin(JoinKind in_kind, const std::vector<TestCell>& in_left,
                                 const std::vector<TestCell>& in_right, vireo_int16 in_type = SQL_INTEGER,
                                 Condition in_condition = EQUAL_KEYS)
        {
            m_left = OneColumnTable("l", in_left, in_type);
            m_right = OneColumnTable("r", in_right, in_type);
            AutoPtr<ETRelationalExpr> left(new ETTable(SharedPtr<RURExtResultSet>(m_left.Get()), false));
            AutoPtr<ETRelationalExpr> right(new ETTable(SharedPtr<RURExtResultSet>(m_right.Get()), false));
            // Ownership of both scans moves into the join further down, while the condition still
            // has to read their current rows. These pointers stay good as long as the join does.
            ETRelationalExpr* leftScan = left.Get();
            ETRelationalExpr* rightScan = right.Get();
            // Captures by copy, because the condition is evaluated long after this method and its
            // parameters are gone.
            AutoPtr<ETBooleanExpr> condition(new TestETBoolean([=] {
                const std::string l = CellText(*leftScan, 0);
                const std::string r = CellText(*rightScan, 0);
                // This mode answers FALSE for each other pair and is never UNKNOWN.
                if (A1_WITH_B2 == in_condition)
                {
                    return (("a1" == l) && ("b2" == r)) ? ET_TRUE : ET_FALSE;
                }
                // NULL reads as a dash, so this test has to precede the comparison: two NULL keys
                // would otherwise be equal texts and count as a match.
                if (("-" == l) || ("-" == r))
                {
                    return ET_UNKNOWN;
                }
                return (l == r) ? ET_TRUE : ET_FALSE;
            }));
            m_condition = static_cast<TestETBoolean*>(condition.Get());
            switch (in_kind)
            {
                case CROSS:
                    return AutoPtr<ETJoin>(new ETCrossJoin(std::move(left), std::move(right)));
                case INNER:
                    return AutoPtr<ETJoin>(new ETInnerJoin(std::move(left), std::move(right), std::move(condition)));
                case LEFT:
                    return AutoPtr<ETJoin>(
                        new ETLeftOuterJoin(std::move(left), std::move(right), std::move(condition)));
                case RIGHT:
                    return AutoPtr<ETJoin>(
                        new ETRightOuterJoin(std::move(left), std::move(right), std::move(condition)));
                case FULL:
                    return AutoPtr<ETJoin>(
                        new ETFullOuterJoin(std::move(left), std::move(right), std::move(condition)));
            }
            // Reached only for a value outside the enumeration, as the five kinds return above.
            return AutoPtr<ETJoin>();
        }

        // Declared ahead of the tables, so it is destroyed after them.
        TestSqlDataEngine m_engine;
        LentDataFactory m_dataFactory;
        RowTablePtr m_left;
        RowTablePtr m_right;
        TestETBoolean* m_condition = nullptr;
    };

    TestCell I(vireo_int32 in_value)
    {
        return IntCell(in_value);
    }

    const TestCell NUL = NullCell();

    // Operands are in SQL order. An inner, cross or left join resets the right table once per left
    // row, matched or not. A full join needs one more pass for the right rows nobody matched: for
    // {1,2} x {2,3}, the left row 1 resets and gives 1|-, the left row 2 resets and gives 2|2, and
    // the third reset finds the unmatched 3 and gives -|3. With an empty left table that last pass
    // is the only one.
    const struct
    {
        const char* m_name;
        JoinKind m_kind;
        std::vector<TestCell> m_left;
        std::vector<TestCell> m_right;
        // Compared in order, with the SQL left column first. For the right outer join the order
        // follows the right table, so {2, NULL} on the right gives 2|2 before -|-.
        std::vector<std::string> m_rows;
        // Resets of the input read again per outer row: the right table, or
        // for the right outer join the SQL left one.
        size_t m_innerResets;
    } JOIN_CASES[] = {
        { "cross 3 x 2", CROSS, { I(1), I(2), I(3) }, { I(7), I(8) },
          { "1|7", "1|8", "2|7", "2|8", "3|7", "3|8" }, 3 },
        { "cross, empty left", CROSS, {}, { I(7), I(8) }, {}, 0 },
        { "cross, empty right", CROSS, { I(1), I(2) }, {}, {}, 2 },
        { "inner {1,2} x {1,1}", INNER, { I(1), I(2) }, { I(1), I(1) }, { "1|1", "1|1" }, 2 },
        { "inner, NULL keys are UNKNOWN", INNER, { I(1), NUL, I(2) }, { NUL, I(2), I(1) }, { "1|1", "2|2" }, 3 },
        { "inner, empty right", INNER, { I(1) }, {}, {}, 1 },
        { "left {1,2} x {1,1}", LEFT, { I(1), I(2) }, { I(1), I(1) }, { "1|1", "1|1", "2|-" }, 2 },
        { "left, empty right", LEFT, { I(1), I(2) }, {}, { "1|-", "2|-" }, 2 },
        { "left, every pair UNKNOWN", LEFT, { I(1), NUL }, { NUL, NUL }, { "1|-", "-|-" }, 2 },
        { "left, empty left", LEFT, {}, { I(1) }, {}, 0 },
        { "right, NULL keys", RIGHT, { NUL, I(2) }, { I(2), NUL }, { "2|2", "-|-" }, 2 },
        { "full {1,2} x {2,3}", FULL, { I(1), I(2) }, { I(2), I(3) }, { "1|-", "2|2", "-|3" }, 3 },
        { "full, empty left", FULL, {}, { I(2), I(3) }, { "-|2", "-|3" }, 1 },
        { "full, empty right", FULL, { I(1), I(2) }, {}, { "1|-", "2|-" }, 3 },
        { "full, NULL keys match nothing", FULL, { NUL }, { NUL }, { "-|-", "-|-" }, 2 },
    };
}

// One loop over the case table; each case gets new tables and a new join, so no position or
// journal entry carries over.
TEST_F(ETJoinTest, JoinsGiveTheirRowsInLeftMajorOrderAndResetTheInnerInputPerOuterRow)
{
    for (const auto& row : JOIN_CASES)
    {
        SCOPED_TRACE(row.m_name);
        AutoPtr<ETJoin> join = MakeJoin(row.m_kind, row.m_left, row.m_right);
        join->Open(ETRelationalExpr::Context());
        EXPECT_TRUE(join->IsOpen());
        // Drops what Open journaled, so the counts below belong to the row loop alone.
        m_left->m_calls.clear();
        m_right->m_calls.clear();
        EXPECT_EQ(row.m_rows, RemainingRows(*join));
        // The right outer join swaps the roles: its SQL left table is the one read again, and its
        // SQL right table is the outer input.
        EXPECT_EQ(row.m_innerResets, ResetsOf((RIGHT == row.m_kind) ? *m_left : *m_right));
        EXPECT_EQ(0u, ResetsOf((RIGHT == row.m_kind) ? *m_right : *m_left)) << "the outer input is read once";
        EXPECT_FALSE(join->Move(NEXT_ROW)) << "an exhausted join stays so";
        join->Close();
        EXPECT_FALSE(join->IsOpen());
    }
}

// The right outer join drives its inputs the other way round from the SQL text, so the child order
// and the column order differ. The children show the execution order, while the columns have to
// stay in SQL order.
TEST_F(ETJoinTest, TheRightOuterJoinKeepsItsSqlRightRowsAndShowsItsColumnsInSqlOrder)
{
    // Only a1 with b2 matches. The outer row b1 therefore comes first without a partner, as -|b1,
    // and b2 follows as a1|b2.
    AutoPtr<ETJoin> join =
        MakeJoin(RIGHT, { TextCell("a1") }, { TextCell("b1"), TextCell("b2") }, SQL_VARCHAR, A1_WITH_B2);
    // Child 0 is the outer input, the SQL right operand.
    EXPECT_EQ(m_right->GetSelectColumns()->GetColumn(0),
              static_cast<ETRelationalExpr*>(join->GetChild(0))->GetColumn(0));
    // Both ways to a column, directly and through the column list, must answer the SQL left column
    // at index 0, although that column belongs to child 1.
    EXPECT_EQ(m_left->GetSelectColumns()->GetColumn(0), join->GetColumn(0));
    EXPECT_EQ(m_left->GetSelectColumns()->GetColumn(0), join->GetColumns()->GetColumn(0));
    EXPECT_EQ(m_right->GetSelectColumns()->GetColumn(0), join->GetColumns()->GetColumn(1));
    join->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(join->Move(NEXT_ROW));
    EXPECT_EQ("-|b1", CellText(*join, 0) + "|" + CellText(*join, 1));
    EXPECT_FALSE(join->MarkCell(0)) << "a NULL-extended cell cannot be read again";
    EXPECT_EQ((std::vector<std::string>{ "a1|b2" }), RemainingRows(*join));
    // The join has two columns, so 2 is the first index out of range. This kind raises the error
    // from its own source, where the other kinds raise it from ETJoin.
    ExpectInvalidArgumentAt([&] { join->GetDataNeeded(2); }, "Executor/ETree/Relational/ETRightOuterJoin");
}

// The right outer join is not among the kinds here, because the checks take the left table as the
// outer input and that does not hold for it.
TEST_F(ETJoinTest, AResetRewindsOnlyTheOuterInputAndTheFullJoinForgetsItsMarks)
{
    const std::vector<JoinKind> kinds = { CROSS, INNER, LEFT, FULL };
    for (JoinKind kind : kinds)
    {
        SCOPED_TRACE(kind);
        AutoPtr<ETJoin> join = MakeJoin(kind, { I(1), I(2) }, { I(2), I(3) });
        join->Open(ETRelationalExpr::Context());
        // Runs the join to its end, which gives the full join a matched right row 2 to remember.
        const std::vector<std::string> first = RemainingRows(*join);
        m_left->m_calls.clear();
        m_right->m_calls.clear();
        join->Reset();
        // Counted before any Move, so this is the work of Reset alone.
        EXPECT_EQ(1u, ResetsOf(*m_left));
        EXPECT_EQ(0u, ResetsOf(*m_right)) << "the right input is reset when the next left row is reached";
        if (FULL == kind)
        {
            // The right row 2 matched in the first pass; it does not in this
            // one, so it comes out NULL-extended.
            m_left->m_rows = { { I(1) } };
            // The first pass gave 1|-, 2|2 and -|3. With the left row 2 gone, a mark kept from
            // that pass would hide the right row 2, and -|2 would be missing here.
            EXPECT_EQ((std::vector<std::string>{ "1|-", "-|2", "-|3" }), RemainingRows(*join));
            continue;
        }
        // The tables are unchanged for the other kinds, so the second pass has to repeat the first
        // exactly.
        EXPECT_EQ(first, RemainingRows(*join));
    }
}

// An outer join's bookmark is the left one, the right one, then a byte that
// says which side the row lacks; a lacking side's part is zeros, and going
// to the bookmark leaves that input where it stands.
TEST_F(ETJoinTest, OuterBookmarksAreTheLeftBookmarkTheRightOneAndTheAbsentSide)
{
    AutoPtr<ETJoin> join = MakeJoin(LEFT, { I(1), I(2), I(5) }, { I(1), I(2), I(3) });
    // Has to be set before the join is first asked for its bookmark size, because the join keeps
    // the sizes it reads then. Two different widths also show where the left part ends.
    m_right->m_bookmarkSize = 8;
    // GetBookmark relies on sizes that GetBookmarkSize stores, and asserts when nobody has asked
    // for them yet.
    ExpectAssertion([&] { std::vector<unsigned char> buffer(13); join->GetBookmark(buffer.data()); },
                    "m_bookmarkSizesCached");
    // Four bytes for the left, eight for the right and one for the absent side. This call also
    // stores the sizes that the GetBookmark calls below depend on.
    ASSERT_EQ(13, join->GetBookmarkSize());
    join->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(join->Move(NEXT_ROW));
    // The first Move stops at 1|1 and the second at 2|2, so both inputs stand on their second row.
    ASSERT_TRUE(join->Move(NEXT_ROW));
    EXPECT_EQ("2|2", CellText(*join, 0) + "|" + CellText(*join, 1));
    std::vector<unsigned char> pair(13);
    join->GetBookmark(pair.data());
    // Rows are numbered from zero, so 1 names the second row, once in four bytes and once in
    // eight.
    std::vector<unsigned char> expected = TestRowTable::BookmarkOf(1, 4);
    const std::vector<unsigned char> right = TestRowTable::BookmarkOf(1, 8);
    expected.insert(expected.end(), right.begin(), right.end());
    // Zero in the last byte: neither side is absent.
    expected.push_back(0);
    EXPECT_EQ(expected, pair);

    // The left key 5 has no partner among 1, 2 and 3, so this row is NULL-extended.
    ASSERT_TRUE(join->Move(NEXT_ROW));
    EXPECT_EQ("5|-", CellText(*join, 0) + "|" + CellText(*join, 1));
    std::vector<unsigned char> extended(13);
    join->GetBookmark(extended.data());
    expected = TestRowTable::BookmarkOf(2, 4);
    // The right part keeps its full width of eight although there is no right row, so bookmarks of
    // one join have the same length.
    expected.insert(expected.end(), 8, 0);
    // One in the last byte marks the right side as absent.
    expected.push_back(1);
    EXPECT_EQ(expected, extended);

    // Goes back from the NULL-extended row to a matched pair, so the join must position both
    // inputs and also stop showing the right column as NULL.
    EXPECT_TRUE(join->GotoBookmark(pair.data()));
    EXPECT_EQ("2|2", CellText(*join, 0) + "|" + CellText(*join, 1));
    // Taken after the jump to the pair, which does fetch from the right table, so only fetches
    // made by the next jump would show.
    const size_t rightFetches = m_right->m_indexJournal->m_bookmarkFetches.size();
    EXPECT_TRUE(join->GotoBookmark(extended.data()));
    EXPECT_EQ("5|-", CellText(*join, 0) + "|" + CellText(*join, 1));
    EXPECT_EQ(rightFetches, m_right->m_indexJournal->m_bookmarkFetches.size()) << "the absent side was positioned";
    // The join shows NULL for this column, yet the right scan itself still stands on the row with
    // key 2 from the jump before.
    EXPECT_EQ("2", CellText(*static_cast<ETRelationalExpr*>(join->GetChild(1)), 0));

    // A left part that leads nowhere: false, the right input stays.
    std::vector<unsigned char> nowhere = TestRowTable::BookmarkOf(9, 4);
    // This right row exists and holds key 3. If the join positioned the right input in spite of
    // the failed left part, the check below would read 3 and not 2.
    const std::vector<unsigned char> third = TestRowTable::BookmarkOf(2, 8);
    nowhere.insert(nowhere.end(), third.begin(), third.end());
    nowhere.push_back(0);
    EXPECT_FALSE(join->GotoBookmark(nowhere.data()));
    EXPECT_EQ("2", CellText(*static_cast<ETRelationalExpr*>(join->GetChild(1)), 0));
}

// Every row of a join comes back by its bookmark, the NULL-extended ones of
// either side among them, after the inputs ran past their ends (as a table
// built from the join reads a long value back once the join is spent).
TEST_F(ETJoinTest, EveryRowComesBackByItsBookmark)
{
    // The full join gives seven rows here: 1|-, 2|2 twice, -|- for the left NULL, 4|-, then -|3
    // and -|- for the right rows without a match. That covers matched pairs, duplicates and both
    // absent sides.
    for (JoinKind kind : { INNER, LEFT, RIGHT, FULL })
    {
        SCOPED_TRACE(kind);
        AutoPtr<ETJoin> join = MakeJoin(kind, { I(1), I(2), NUL, I(4) }, { I(2), I(3), I(2), NUL });
        // Read before Open: the size is available on a closed join, and the call stores what
        // GetBookmark needs later.
        const vireo_uint16 size = join->GetBookmarkSize();
        ASSERT_LT(0, size);
        join->Open(ETRelationalExpr::Context());
        std::vector<std::pair<std::string, std::vector<unsigned char>>> rows;
        while (join->Move(NEXT_ROW))
        {
            std::vector<unsigned char> bookmark(size);
            join->GetBookmark(bookmark.data());
            // Text and bookmark are kept together, so each row can be checked once the join has
            // moved on.
            rows.emplace_back(CellText(*join, 0) + "|" + CellText(*join, 1), bookmark);
        }
        ASSERT_FALSE(rows.empty());
        // Walks from the last row to the first, starting with both inputs past their ends, so the
        // jumps run against the order in which the rows were read.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        {
            SCOPED_TRACE(row->first);
            EXPECT_TRUE(join->GotoBookmark(row->second.data()));
            EXPECT_EQ(row->first, CellText(*join, 0) + "|" + CellText(*join, 1));
        }
    }
}

TEST_F(ETJoinTest, BookmarkSizesAreReadOnceAndZeroWhenTheyCannotBeTold)
{
    // A cross join has no absent side, so its size is the plain sum: 4 + 8 = 12. The sum must fit
    // 16 bits: 65000 + 535 = 65535 is still told, while 65000 + 536 = 65536 gives zero. A zero on
    // either side makes the whole zero too.
    const struct
    {
        vireo_uint16 m_left;
        vireo_uint16 m_right;
        vireo_uint16 m_join;
    } rows[] = {
        { 4, 8, 12 }, { 0, 8, 0 }, { 4, 0, 0 }, { 65000, 535, 65535 }, { 65000, 536, 0 }, { 65535, 65535, 0 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.m_left) + "+" + std::to_string(row.m_right));
        AutoPtr<ETRelationalTestRelation> left(new ETRelationalTestRelation(L"L"));
        AutoPtr<ETRelationalTestRelation> right(new ETRelationalTestRelation(L"R"));
        left->m_bookmarkSize = row.m_left;
        right->m_bookmarkSize = row.m_right;
        // The join takes over the relation, but the test changes its size afterwards, so a plain
        // pointer is kept.
        ETRelationalTestRelation* l = left.Get();
        std::unique_ptr<Vireo::RUR::RURResultSetColumns> columns =
            MakeTestColumns("", "", "x", { TypedColumn("a", SQL_INTEGER) });
        left->SetColumns(columns.get());
        right->SetColumns(columns.get());
        ETCrossJoin join{ AutoPtr<ETRelationalExpr>(left.Relinquish()), AutoPtr<ETRelationalExpr>(right.Relinquish()) };
        EXPECT_EQ(row.m_join, join.GetBookmarkSize());
        // For the case 0 + 8, asking the inputs again would now give 12; the join must go on
        // answering 0.
        l->m_bookmarkSize = 4;
        EXPECT_EQ(row.m_join, join.GetBookmarkSize()) << "the sizes are kept for the life of the node";
        // Zero stands for unsupported, so taking a bookmark then has to assert before it writes to
        // the buffer.
        if (0 == row.m_join)
        {
            ExpectAssertion([&] { unsigned char buffer[16]; join.GetBookmark(buffer); },
                            "BOOKMARK_NOT_SUPPORTED != this->GetBookmarkSize()");
        }
    }
}

TEST_F(ETJoinTest, TheCrossJoinCountsTheProductAndOnlyTheLeftInputLosesItsCaches)
{
    // The second case gives 2^31 x 2 = 2^32, which needs more than 32 bits. The third would be
    // 2^64, one past the largest 64-bit count, so the join has to answer that it does not know. An
    // unknown left count makes the product unknown as well.
    const struct
    {
        bool m_leftKnown;
        vireo_uint64 m_left;
        vireo_uint64 m_right;
        bool m_known;
        vireo_uint64 m_product;
    } rows[] = {
        { true, 3, 2, true, 6 },
        { true, 1ull << 31, 2, true, 1ull << 32 },
        { true, 1ull << 32, 1ull << 32, false, 0 },
        { false, 3, 2, false, 0 },
    };
    std::unique_ptr<Vireo::RUR::RURResultSetColumns> columns =
        MakeTestColumns("", "", "x", { TypedColumn("a", SQL_INTEGER) });
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_left);
        // Answers the row count it was given and whether that count is known, so large inputs need
        // no rows.
        class Counted : public ETRelationalTestRelation
        {
        public:
            Counted(bool in_known, vireo_uint64 in_count) : m_known(in_known), m_count(in_count)
            {
            }

            // Writes the count even when it answers false, so a join that ignored the answer would
            // report 6 for the last case.
            bool GetRowCount(vireo_uint64& out_count) override
            {
                out_count = m_count;
                return m_known;
            }

            bool m_known;
            vireo_uint64 m_count;
        };
        // The join below owns both relations; these pointers serve to read the counters while it
        // lives.
        Counted* left = new Counted(row.m_leftKnown, row.m_left);
        Counted* right = new Counted(true, row.m_right);
        left->SetColumns(columns.get());
        right->SetColumns(columns.get());
        ETCrossJoin join{ AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right) };
        // None of the products has this value, so a join that answers true without writing the
        // count fails the check.
        vireo_uint64 count = 77;
        EXPECT_EQ(row.m_known, join.GetRowCount(count));
        if (row.m_known)
        {
            EXPECT_EQ(row.m_product, count);
        }
        // The right input is read again for each left row and so must keep its caches, while the
        // left one is read through once.
        join.DisableCacheSelectivelyInSubtree();
        EXPECT_EQ(1, left->m_disables);
        EXPECT_EQ(0, right->m_disables);
    }
}

TEST_F(ETJoinTest, JoinsDescribeThemselves)
{
    const struct
    {
        JoinKind m_kind;
        ETNodeType m_type;
        const char* m_log;
    } rows[] = {
        { CROSS, ET_NT_CROSS_JOIN, "ETCrossJoin" },        { INNER, ET_NT_INNER_JOIN, "ETInnerJoin" },
        { LEFT, ET_NT_LEFT_OUTER_JOIN, "ETLeftOuterJoin" }, { RIGHT, ET_NT_RIGHT_OUTER_JOIN, "ETRightOuterJoin" },
        { FULL, ET_NT_FULL_OUTER_JOIN, "ETFullOuterJoin" },
    };
    // Overrides the general visit alone and keeps the node it was handed, so m_seen stays null
    // unless the join's own visit ends up there.
    class Visitor : public ETNodeVisitor
    {
    public:
        void DefaultVisit(ETNode* in_node) override
        {
            m_seen = in_node;
        }

        ETNode* m_seen = nullptr;
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_log);
        AutoPtr<ETJoin> join = MakeJoin(row.m_kind, { I(1) }, { I(1) });
        EXPECT_EQ(row.m_type, join->GetNodeType());
        EXPECT_EQ(row.m_log, join->GetLogString().GetAsUTF8());
        EXPECT_TRUE(join->IsJoinExpr());
        EXPECT_EQ(join.Get(), join->GetAsJoin());
        EXPECT_EQ(2u, join->GetChildCount()) << "the condition is no child";
        EXPECT_EQ(2, join->GetColumnCount());
        Visitor visitor;
        join->AcceptVisitor(&visitor);
        EXPECT_EQ(join.Get(), visitor.m_seen);
        // The two inputs are children 0 and 1, so 2 is the first bad index. The error comes from
        // the base shared by binary nodes.
        ExpectInvalidArgumentAt([&] { join->GetChild(2); }, "Include/SQLEngine/Executor/ETree/ETBinaryExprT");
        // The right outer join raises this error from its own source, so it is checked in the test
        // for that join.
        if (RIGHT != row.m_kind)
        {
            ExpectInvalidArgumentAt([&] { join->GetDataNeeded(2); }, "Executor/ETree/Relational/ETJoin");
        }
    }
    AutoPtr<ETRelationalExpr> left(new ETTable(SharedPtr<RURExtResultSet>(MakeRowTableT().Get()), false));
    AutoPtr<ETRelationalExpr> right(new ETTable(SharedPtr<RURExtResultSet>(MakeRowTableU().Get()), false));
    // A conditional join refuses a null condition in its constructor, so no half-built node ever
    // reaches Open.
    ExpectInvalidArgumentAt(
        [&] { ETInnerJoin join(std::move(left), std::move(right), AutoPtr<ETBooleanExpr>()); },
        "Executor/ETree/Relational/ETJoin");
}

// When one input refuses to open, the join must undo what it already opened, stay closed and still
// open normally on a second try.
TEST_F(ETJoinTest, AFailedOpenLeavesTheJoinClosed)
{
    // Throws before the base class opens anything, so the relation itself stays closed. The
    // refusal lasts until m_fail is cleared.
    class FailingOpen : public ETRelationalTestRelation
    {
    public:
        void Open(const Context& in_context) override
        {
            if (m_fail)
            {
                throw std::runtime_error("refused");
            }
            ETRelationalTestRelation::Open(in_context);
        }

        bool m_fail = true;
    };
    std::unique_ptr<Vireo::RUR::RURResultSetColumns> columns =
        MakeTestColumns("", "", "x", { TypedColumn("a", SQL_INTEGER) });
    const std::vector<JoinKind> kinds = { CROSS, INNER, LEFT, FULL };
    for (JoinKind kind : kinds)
    {
        SCOPED_TRACE(kind);
        ETRelationalTestRelation* left = new ETRelationalTestRelation(L"L");
        FailingOpen* right = new FailingOpen();
        left->SetColumns(columns.get());
        right->SetColumns(columns.get());
        // The plain pointer is for reading the open and close counters once the join owns the
        // condition.
        TestETBoolean* condition = new TestETBoolean([] { return ET_TRUE; });
        // The cross join does not take the condition; this owner then frees it at the end of the
        // round.
        AutoPtr<ETBooleanExpr> owned(condition);
        AutoPtr<ETJoin> join;
        AutoPtr<ETRelationalExpr> l(left);
        AutoPtr<ETRelationalExpr> r(right);
        switch (kind)
        {
            case CROSS:
                join = AutoPtr<ETJoin>(new ETCrossJoin(std::move(l), std::move(r)));
                break;
            case INNER:
                join = AutoPtr<ETJoin>(new ETInnerJoin(std::move(l), std::move(r), std::move(owned)));
                break;
            case LEFT:
                join = AutoPtr<ETJoin>(new ETLeftOuterJoin(std::move(l), std::move(r), std::move(owned)));
                break;
            // Only FULL is left of the kinds listed above.
            default:
                join = AutoPtr<ETJoin>(new ETFullOuterJoin(std::move(l), std::move(r), std::move(owned)));
                break;
        }
        EXPECT_THROW(join->Open(ETRelationalExpr::Context()), std::runtime_error);
        EXPECT_FALSE(left->IsOpen()) << "the input already opened is closed again";
        if (CROSS != kind)
        {
            // Compares the two counters rather than fixed numbers, so it holds whether the
            // condition was opened before the refusal or not reached at all.
            EXPECT_EQ(condition->m_opens, condition->m_closes);
        }
        // With the refusal lifted, the same join must open. An input or condition still open from
        // the failed try would get in the way here.
        right->m_fail = false;
        join->Open(ETRelationalExpr::Context());
        EXPECT_TRUE(join->IsOpen());
        join->Close();
    }
}
