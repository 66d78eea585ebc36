/*
 * Checks ETTop, which passes on a window of its input's rows, given by a count with an optional
 * skip or by a percentage. The cases are data: a TopCase holds the operands and the expected
 * outcome, Input builds the relation to read from and Top picks the constructor that fits the
 * operands. Input also gives back a plain pointer to the generated relation at the bottom, which
 * records opens, moves and the last context; the tree owns that relation, so the pointer is good
 * only as long as the tree lives. Operands are evaluated in Open, so bad values show up there,
 * while missing operands are refused by the constructors.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/Executor/ETSortTestSupport.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/ETTop.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SESqlErrorException.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestETConstant.h"
#include "RUR/IStatement.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    const char* const TOP_FILE = "Executor/ETree/Relational/ETTop";

    // The kinds differ in what they can tell about their row count, which a percentage needs. The
    // table is given its count before and after Open, a percentage over the sort works as well,
    // and one over the filter fails in Open.
    enum InputKind
    {
        TABLE,
        SORT,
        FILTER
    };

    // A value that cannot be read.
    class UnreadableValue : public ETValueExpr
    {
    public:
        void AcceptVisitor(ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        ETNodeType GetNodeType() const override
        {
            return ET_NT_LITERAL;
        }

        Vireo::Support::vireo_wstring GetLogString() const override
        {
            return Vireo::Support::vireo_wstring(L"UnreadableValue");
        }

        void Open() override
        {
        }

        void Close() override
        {
        }

        bool IsOpen() const override
        {
            // Open and Close do nothing here, so the value reports itself as open at all times and
            // the read below is the one thing that fails.
            return true;
        }

        bool RetrieveData(Vireo::Support::DataRequest&) override
        {
            // This error must not reach the caller as it is: the cases expect ETTop to raise its
            // own error instead, with "*" in place of the value it could not read.
            SETHROW(SESqlErrorException(Vireo::Support::vireo_wstring(L"NotReadable")));
        }
    };

    // The cases fill this by position, so the order of the fields matters: a new field in the
    // middle would shift the values of all the tables below.
    struct TopCase
    {
        const char* m_name;
        InputKind m_input;
        vireo_uint64 m_inputRows;
        SharedPtr<ETValueExpr> m_top;
        // Null means that there is no skip, which also decides which constructor Top calls.
        SharedPtr<ETValueExpr> m_skip;
        // Has an effect only without a skip, as the constructor that takes a skip has no such
        // flag.
        bool m_isPercent;
        std::vector<std::string> m_rows;
        // -1: GetRowCount false.
        vireo_int64 m_rowCount;
        // Empty when Open succeeds.
        std::string m_key;
        // Looked at only together with a key, that is, when Open is expected to fail.
        const char* m_sqlState;
        // The text of the refused operand: its number, "NULL", or "*" for a NaN or a value that
        // cannot be read.
        std::vector<std::string> m_params;
    };

    SharedPtr<ETValueExpr> Count(vireo_int64 in_count)
    {
        // The temporary pointer is gone at the end of the statement. The returned one has by then
        // taken its own count on the same object, so the constant lives on.
        return SharedPtr<ETValueExpr>(TestETConstant::BigInt(in_count).Get());
    }

    SharedPtr<ETValueExpr> Percent(double in_percent)
    {
        return SharedPtr<ETValueExpr>(TestETConstant::Double(in_percent).Get());
    }

    SharedPtr<ETValueExpr> NullValue()
    {
        return SharedPtr<ETValueExpr>(TestETConstant::Null().Get());
    }

    // Builds the text that RemainingRows gives for such rows: key 3 becomes "3|v3".
    std::vector<std::string> Keys(std::initializer_list<int> in_keys)
    {
        std::vector<std::string> rows;
        for (int k : in_keys)
        {
            rows.push_back(std::to_string(k) + "|v" + std::to_string(k));
        }
        return rows;
    }

    class ETTopTest : public ETSortFixture
    {
    protected:
        // An input of in_rows rows k = 0 .. in_rows - 1 as each kind gives
        // them: a table that knows its count, a sort (of permuted rows) and
        // a filter that passes every row.
        AutoPtr<ETRelationalExpr> Input(InputKind in_kind, vireo_uint64 in_rows, TestGeneratedRelation** out_relation)
        {
            if (SORT == in_kind)
            {
                // Sort returns a pointer to the derived node, so ownership is released there and
                // taken up by a pointer to the base class. The sort is on column 0, ascending,
                // which brings the permuted keys back to 0, 1, 2 and so on.
                return AutoPtr<ETRelationalExpr>(
                    Sort(Generated(KeyValueColumns(), in_rows, PermutedKeys(in_rows), out_relation), KeyValueColumns(),
                         { { 0, true } })
                        .Relinquish());
            }
            AutoPtr<ETRelationalExpr> table = Generated(
                KeyValueColumns(), in_rows,
                [](vireo_uint64 in_row, vireo_uint16 in_column) {
                    // The key equals the row's number, so an expected key also tells which input
                    // row was delivered.
                    const vireo_int32 k = static_cast<vireo_int32>(in_row);
                    return (0 == in_column) ? IntCell(k) : TextCell("v" + std::to_string(k));
                },
                out_relation);
            (*out_relation)->m_countBeforeOpen = { true, in_rows };
            (*out_relation)->m_countAfterOpen = { true, in_rows };
            if (TABLE == in_kind)
            {
                return table;
            }
            // The relation below the filter knows its count here too. It is the filter that cannot
            // give one, as the number of rows that pass is not known in advance.
            AutoPtr<ETBooleanExpr> always(new TestETBoolean([] { return ET_TRUE; }));
            return AutoPtr<ETRelationalExpr>(new ETSelect(std::move(table), std::move(always)));
        }

        AutoPtr<ETTop> Top(AutoPtr<ETRelationalExpr> in_input, const TopCase& in_case)
        {
            if (!in_case.m_skip.IsNull())
            {
                // The skip comes before the count in this constructor. Both have the same type, so
                // swapping them would compile and quietly move the window.
                return AutoPtr<ETTop>(new ETTop(Statement(), std::move(in_input), in_case.m_skip, in_case.m_top));
            }
            return AutoPtr<ETTop>(new ETTop(Statement(), std::move(in_input), in_case.m_top, in_case.m_isPercent));
        }

        Vireo::RUR::IStatement& Statement()
        {
            return *m_engine.GetContext().GetStatement();
        }
    };
}

// The window skip + 1 .. skip + top, the counts of D26.9 and the errors of
// D26.11, per input kind. Percentages are n * p / 100.0, truncated.
TEST_F(ETTopTest, DeliversItsWindowOrRaisesForEachCase)
{
    // Any ordered comparison with a NaN is false, so a range check written as "below 0 or above
    // 100" would let it through. The case below requires that it is refused like 150 or -1.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Some cases worked through: a count of 5 after a skip of 3 asks for rows 4 to 8, and of 6
    // rows that leaves 3, with keys 3, 4 and 5. Half of 7 is 3.5 and gives 3 rows; 33.3 percent of
    // 10 is 3.33 and also gives 3. A row count of -1 beside an empty key means that Open succeeds
    // but the count stays unknown.
    const std::vector<TopCase> cases = {
        { "TOP 0", TABLE, 6, Count(0), nullptr, false, {}, 0, "", "", {} },
        { "TOP 5 skip 3 over 6", TABLE, 6, Count(5), Count(3), false, Keys({ 3, 4, 5 }), 3, "", "", {} },
        { "TOP 2 over 1", TABLE, 1, Count(2), nullptr, false, Keys({ 0 }), 1, "", "", {} },
        { "TOP 2 over a filter", FILTER, 5, Count(2), nullptr, false, Keys({ 0, 1 }), -1, "", "", {} },
        { "TOP 2 skip 1 over a sort", SORT, 5, Count(2), Count(1), false, Keys({ 1, 2 }), 2, "", "", {} },
        { "50 percent of a table of 7", TABLE, 7, Percent(50), nullptr, true, Keys({ 0, 1, 2 }), 3, "", "", {} },
        { "50 percent of a sort of 7", SORT, 7, Percent(50), nullptr, true, Keys({ 0, 1, 2 }), 3, "", "", {} },
        { "33.3 percent of 10", TABLE, 10, Percent(33.3), nullptr, true, Keys({ 0, 1, 2 }), 3, "", "", {} },
        { "100 percent of 3", TABLE, 3, Percent(100), nullptr, true, Keys({ 0, 1, 2 }), 3, "", "", {} },
        { "0 percent of 3", TABLE, 3, Percent(0), nullptr, true, {}, 0, "", "", {} },
        { "percent of a filter", FILTER, 4, Percent(50), nullptr, true, {}, -1, "TopPercentCantComputeRowCount",
          "HY000", {} },
        { "150 percent", TABLE, 3, Percent(150), nullptr, true, {}, -1, "InvalidValueForTopPercent", "42000",
          { "150" } },
        { "-1 percent", TABLE, 3, Percent(-1), nullptr, true, {}, -1, "InvalidValueForTopPercent", "42000",
          { "-1" } },
        { "NaN percent", TABLE, 3, Percent(nan), nullptr, true, {}, -1, "InvalidValueForTopPercent", "42000",
          { "*" } },
        { "NULL percent", TABLE, 3, NullValue(), nullptr, true, {}, -1, "InvalidValueForTopPercent", "42000",
          { "NULL" } },
        { "unreadable percent", TABLE, 3, SharedPtr<ETValueExpr>(new UnreadableValue()), nullptr, true, {}, -1,
          "InvalidValueForTopPercent", "42000", { "*" } },
        { "NULL count", TABLE, 3, NullValue(), nullptr, false, {}, -1, "InvalidValueForTopN", "42000", { "NULL" } },
        { "-1 count", TABLE, 3, Count(-1), nullptr, false, {}, -1, "InvalidValueForTopN", "42000", { "-1" } },
        { "NULL skip", TABLE, 3, Count(1), NullValue(), false, {}, -1, "InvalidValueForTopN", "42000", { "NULL" } },
        { "-2 skip", TABLE, 3, Count(1), Count(-2), false, {}, -1, "InvalidValueForTopN", "42000", { "-2" } },
        { "unreadable count", TABLE, 3, SharedPtr<ETValueExpr>(new UnreadableValue()), nullptr, false, {}, -1,
          "InvalidValueForTopN", "42000", { "*" } },
    };
    for (const TopCase& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // Filled in by Input and owned by the tree under top, so it must not be used once top is
        // gone at the end of the pass.
        TestGeneratedRelation* relation = nullptr;
        AutoPtr<ETTop> top = Top(Input(c.m_input, c.m_inputRows, &relation), c);
        vireo_uint64 count = 99;
        // Holds even where the table knows its count beforehand, since the operands are not
        // evaluated until Open.
        EXPECT_FALSE(top->GetRowCount(count)) << "unknown before the first Open";
        if (!c.m_key.empty())
        {
            ExpectError<SESqlErrorException>([&] { top->Open(ETRelationalExpr::Context()); },
                                             { c.m_sqlState, Vireo::Support::SQL_ENGINE_ERROR, c.m_key, c.m_params });
            // Whether the operand is refused before or after the input is opened, a failed Open
            // must not leave the input open behind it.
            EXPECT_FALSE(relation->IsOpen()) << "the input is left closed";
            continue;
        }
        top->Open(ETRelationalExpr::Context());
        EXPECT_EQ(c.m_rows, RemainingRows(*top));
        // Asked after the rows have been read, so the answer has to be the size of the whole
        // window and not the number of rows still to come.
        EXPECT_EQ(c.m_rowCount >= 0, top->GetRowCount(count));
        if (c.m_rowCount >= 0)
        {
            EXPECT_EQ(static_cast<vireo_uint64>(c.m_rowCount), count);
        }
        top->Close();
    }
}

// TOP 0 without a skip never moves its input; the input's row limit is
// top + skip, lowered to the caller's; a percentage over an input that
// knows its count before Open still gives it the limit.
TEST_F(ETTopTest, TellsItsInputTheRowLimit)
{
    // Takes just the input size and the operands from its TopCase; the expected rows, count and
    // error in it are not looked at in this test.
    struct Case
    {
        const char* m_name;
        TopCase m_top;
        bool m_callerLimit;
        vireo_uint64 m_expectedLimit;
    };
    // The limits worked out: 5 + 3 = 8, as the skipped rows have to be read too; the smaller of 8
    // and the caller's 4 is 4; and 7 * 50 / 100 = 3.5 gives 3.
    const std::vector<Case> cases = {
        { "TOP 0", { "", TABLE, 6, Count(0), nullptr, false, {}, 0, "", "", {} }, false, 0 },
        { "TOP 5 skip 3", { "", TABLE, 6, Count(5), Count(3), false, {}, 0, "", "", {} }, false, 8 },
        { "TOP 5 skip 3 under a limit of 4", { "", TABLE, 6, Count(5), Count(3), false, {}, 0, "", "", {} }, true,
          4 },
        { "50 percent of 7", { "", TABLE, 7, Percent(50), nullptr, true, {}, 0, "", "", {} }, false, 3 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        TestGeneratedRelation* relation = nullptr;
        AutoPtr<ETTop> top = Top(Input(TABLE, c.m_top.m_inputRows, &relation), c.m_top);
        ETRelationalExpr::Context context;
        // Set so that the check further down can show that the caller's cursor type reaches the
        // input along with the changed limit.
        context.SetCursorType(static_cast<Vireo::RUR::RURCursorType>(1));
        if (c.m_callerLimit)
        {
            context.SetRowLimit(4);
        }
        top->Open(context);
        ASSERT_TRUE(relation->m_lastContext.HasRowLimit());
        EXPECT_EQ(c.m_expectedLimit, relation->m_lastContext.GetRowLimit());
        EXPECT_EQ(1, static_cast<int>(relation->m_lastContext.GetCursorType()));
        // One open is enough even for the percentage, because the table gives its count without
        // being opened first.
        EXPECT_EQ(1u, relation->m_opens);
        // The rows themselves do not matter here. Reading them makes sure that moves were asked of
        // ETTop before the input's moves are counted.
        RemainingRows(*top);
        if (0 == c.m_expectedLimit)
        {
            EXPECT_EQ(0u, relation->m_moves);
        }
        top->Close();
    }
}

// First lands on the input's row K + 1 (D26.12); last and unknown
// directions are refused; absolute and relative stay in the window.
TEST_F(ETTopTest, MovesStayInTheWindow)
{
    TestGeneratedRelation* relation = nullptr;
    // Skips 2 and takes 3 of the keys 0 to 5, so the window holds the keys 2, 3 and 4, which are
    // rows 3 to 5 of the input.
    const TopCase topCase = { "", TABLE, 6, Count(3), Count(2), false, {}, 0, "", "", {} };
    AutoPtr<ETTop> top = Top(Input(TABLE, 6, &relation), topCase);
    top->Open(ETRelationalExpr::Context());
    ASSERT_TRUE(top->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(0), 0)));
    EXPECT_EQ("2", CellText(*top, 0));
    EXPECT_EQ(Keys({ 3, 4 }), RemainingRows(*top));
    // The position counts the input's rows from 1, not those of the window. Row 2 was skipped, and
    // row 6 does exist in the input, so the next check fails on the window's end and not on the
    // end of the data.
    EXPECT_FALSE(top->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(4), 2))) << "a skipped row";
    EXPECT_FALSE(top->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(4), 6))) << "past the window";
    // A negative position is answered with false, not with an exception.
    EXPECT_FALSE(top->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(4), -1)));
    // These directions raise an error, unlike a position outside the window, which is just a move
    // that finds no row.
    for (int direction : { 1, 5, 7 })
    {
        SCOPED_TRACE(direction);
        ExpectInvalidArgumentAt(
            [&] { top->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(direction), 0)); }, TOP_FILE);
    }
    // After a Reset the skip has to be applied again, otherwise the rows would start at key 0.
    top->Reset();
    EXPECT_EQ(Keys({ 2, 3, 4 }), RemainingRows(*top));

    // Input overwrites the relation pointer here; the first tree is still in use but is reached
    // through top alone.
    AutoPtr<ETTop> empty = Top(Input(TABLE, 6, &relation), { "", TABLE, 6, Count(0), nullptr, false, {}, 0, "", "", {} });
    empty->Open(ETRelationalExpr::Context());
    EXPECT_FALSE(empty->Move(ETMoveRequest(static_cast<Vireo::RUR::RURDirection>(0), 0)));
    empty->Close();
    top->Close();
}

TEST_F(ETTopTest, RefusesMissingOperands)
{
    TestGeneratedRelation* relation = nullptr;
    // The form with a count or percentage and no skip, given no value at all. A null pointer is
    // refused here in the constructor, whereas an expression that yields NULL is accepted and
    // fails later in Open.
    ExpectInvalidArgumentAt([&] { ETTop top(Statement(), Input(TABLE, 1, &relation), SharedPtr<ETValueExpr>(), false); },
                            TOP_FILE);
    // The form with a skip, first without the skip and in the next check without the count.
    ExpectInvalidArgumentAt(
        [&] { ETTop top(Statement(), Input(TABLE, 1, &relation), SharedPtr<ETValueExpr>(), Count(1)); }, TOP_FILE);
    ExpectInvalidArgumentAt([&] { ETTop top(Statement(), Input(TABLE, 1, &relation), Count(1), SharedPtr<ETValueExpr>()); },
                            TOP_FILE);
}

namespace
{
    // One visitor is used for both nodes, so the recorded list shows which method each node called
    // and in what order.
    class SortAndTopVisitor : public ETNodeVisitor
    {
    public:
        void VisitSort(ETSort*) override
        {
            m_visits.push_back("sort");
        }

        void VisitTop(ETTop*) override
        {
            m_visits.push_back("top");
        }

        std::vector<std::string> m_visits;
    };
}

TEST_F(ETTopTest, SortAndTopNameThemselves)
{
    TestGeneratedRelation* relation = nullptr;
    AutoPtr<ETRelationalExpr> sort = Input(SORT, 2, &relation);
    const TopCase topCase = { "", TABLE, 2, Count(1), nullptr, false, {}, 0, "", "", {} };
    AutoPtr<ETTop> top = Top(Input(TABLE, 2, &relation), topCase);
    EXPECT_EQ(70, static_cast<int>(sort->GetNodeType()));
    EXPECT_EQ("ETSort", sort->GetLogString().GetAsUTF8());
    EXPECT_EQ(74, static_cast<int>(top->GetNodeType()));
    EXPECT_EQ("ETTop", top->GetLogString().GetAsUTF8());
    // The node keeps the very expression it was given, not a copy.
    EXPECT_EQ(topCase.m_top.Get(), top->GetTopValueExpr());
    // Null is how the node reports that it was built without a skip.
    EXPECT_EQ(nullptr, top->GetSkipValueExpr());
    SortAndTopVisitor visitor;
    sort->AcceptVisitor(&visitor);
    top->AcceptVisitor(&visitor);
    EXPECT_EQ((std::vector<std::string>{ "sort", "top" }), visitor.m_visits);
}
