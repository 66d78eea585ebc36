/*
 * Checks where AETreeManipulator::PushDownFilter puts a filter: merged into the condition at the
 * target position, set in a new selection above it, left where it was, or refused. Trees come from
 * the fixture's helpers; Where adds a selection whose second conjunct is the filter, and Push
 * sends that filter to a given node. The outcome is read from the printed tree and from the
 * filter's HasBeenOptimized mark. Where has to run before Push, because it sets m_filter, and a
 * later Where overwrites that pointer.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using EngineTestHelpers::ExpectInvalidArgumentAt;

namespace
{
    // A data source that takes joins but no filter.
    class JoinOnlyPassdown : public RURExtPassdownInformation
    {
    public:
        bool CanHandlePassdown(AEBooleanExpr*) override
        {
            return false;
        }

        bool CanHandlePassdown(AERelationalExpr*) override
        {
            return true;
        }
    };

    // A filter "a.id = 1" pushed from the WHERE to the position: the
    // in_skip-th node of that kind in pre-order below the query.
    struct Landing
    {
        const char* m_name;
        std::function<Vireo::Support::AutoPtr<AERelationalExpr>()> m_below;
        AENodeType m_position;
        // Counts from zero and includes the selection that Where adds, so a selection inside
        // m_below has rank 1 while the first table has rank 0.
        int m_skip;
        const char* m_after;
    };

    class AETreeManipulatorPushDownTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        template <size_t N>
        void ExpectLandings(const Landing (&in_cases)[N])
        {
            for (const Landing& c : in_cases)
            {
                SCOPED_TRACE(c.m_name);
                // The operand is finished before Where parses its condition, which lets a.uid and
                // a.id bind to the table made by m_below.
                AutoPtr<AEQuery> query = Where(c.m_below(), "a.id = 1");
                Push(Find(query.Get(), c.m_position, c.m_skip));
                EXPECT_EQ(c.m_after, Shape(query.Get()));
                // Reads the mark through the pointer saved before the push, so the test also
                // relies on the node itself being moved and not a copy.
                EXPECT_TRUE(m_filter->HasBeenOptimized());
            }
        }

        // Query(Select[(a.uid = 5 AND filter)](in_below)): the filter is the
        // WHERE's second conjunct; in_position names the node to push to.
        AutoPtr<AEQuery> Where(RelPtr in_below, const char* in_filter)
        {
            AutoPtr<AEQuery> query = Query(Select(std::move(in_below), Cond(std::string("(a.uid = 5) AND (") + in_filter + ")")));
            // The query's child 0 is the selection, its child 1 the AND, and that one's child 1
            // the filter. The pointer is borrowed; the tree owns the node.
            m_filter = query->GetChild(0)->GetChild(1)->GetChild(1)->GetAsBooleanExpr();
            return query;
        }

        void Push(AERelationalExpr* in_position)
        {
            AETreeManipulator::PushDownFilter(&m_passdown, m_filter, in_position);
        }

        RURExtPassdownInformation m_passdown;
        AEBooleanExpr* m_filter = nullptr;
    };

    TEST_F(AETreeManipulatorPushDownTest, ASelectionOrAnInnerJoinTakesTheFilterIntoItsCondition)
    {
        // A condition of TRUE is dropped and not joined with AND: Select[TRUE] becomes Select[a.id
        // = 1], while a.small = 2 is kept and the filter goes in front of it. A table directly
        // under a selection gives the same tree as the selection itself, so no second selection is
        // stacked on the table.
        const Landing CASES[] = {
            { "selection on TRUE", [this] { return Select(Tab("a"), Cond("TRUE")); }, AE_NT_RX_SELECT, 1,
              "Query(Select[a.uid = 5](Select[a.id = 1](a)))" },
            { "selection", [this] {
                 // The named local makes the table before Cond runs. Function arguments have no
                 // fixed order of evaluation, and Cond needs the table to bind a.small.
                 RelPtr a = Tab("a");
                 return Select(std::move(a), Cond("a.small = 2"));
             },
              AE_NT_RX_SELECT, 1, "Query(Select[a.uid = 5](Select[(a.id = 1 AND a.small = 2)](a)))" },
            { "table under a selection", [this] {
                 RelPtr a = Tab("a");
                 return Select(std::move(a), Cond("a.small = 2"));
             },
              AE_NT_RX_TABLE, 0, "Query(Select[a.uid = 5](Select[(a.id = 1 AND a.small = 2)](a)))" },
            { "inner join", [this] {
                 RelPtr a = Tab("a");
                 RelPtr b = Tab("b");
                 return Join(AE_INNER_JOIN, std::move(a), std::move(b), Cond("a.id = b.id"));
             },
              AE_NT_RX_JOIN, 0, "Query(Select[a.uid = 5](JoinI[(a.id = 1 AND a.id = b.id)](a, b)))" },
            { "inner join on TRUE", [this] {
                 RelPtr a = Tab("a");
                 return Join(AE_INNER_JOIN, std::move(a), Tab("b"), Cond("TRUE"));
             },
              AE_NT_RX_JOIN, 0, "Query(Select[a.uid = 5](JoinI[a.id = 1](a, b)))" },
        };
        ExpectLandings(CASES);
    }

    TEST_F(AETreeManipulatorPushDownTest, AnInnerJoinDropsItsOwnConditionAndKeepsItsParts)
    {
        // Equivalent to the whole condition (with the sides exchanged): dropped.
        RelPtr a = Tab("a");
        RelPtr b = Tab("b");
        AutoPtr<AEQuery> query =
            Where(Join(AE_INNER_JOIN, std::move(a), std::move(b), Cond("a.id = b.id")), "b.id = a.id");
        Push(Find(query.Get(), AE_NT_RX_JOIN));
        EXPECT_EQ("Query(Select[a.uid = 5](JoinI[a.id = b.id](a, b)))", Shape(query.Get()));

        // The join's own condition, or a part of it: stays, marked.
        RelPtr c = Tab("c");
        RelPtr d = Tab("d");
        RelPtr join = Join(AE_INNER_JOIN, std::move(c), std::move(d), Cond("(c.id = d.id) AND (c.uid = 1)"));
        AEJoin* joinNode = join->GetAsJoin();
        // First the right conjunct c.uid = 1, then the whole AND. Both pointers are read before
        // the loop starts and stay valid, since the first push leaves the condition as it is.
        for (AEBooleanExpr* own : { joinNode->GetJoinCond()->GetChild(1)->GetAsBooleanExpr(), joinNode->GetJoinCond() })
        {
            AETreeManipulator::PushDownFilter(&m_passdown, own, joinNode);
            EXPECT_TRUE(own->HasBeenOptimized());
            EXPECT_EQ("JoinI[(c.id = d.id AND c.uid = 1)](c, d)", Shape(join.Get()));
        }
    }

    TEST_F(AETreeManipulatorPushDownTest, OtherPositionsGetTheFilterInANewSelection)
    {
        // The new selection goes directly above the position. For an outer join this decides the
        // result: a left outer join keeps an a row whatever its ON condition says, so a.id = 1 in
        // ON would let a row with a.id = 2 through, whereas a selection above drops it. A cross
        // join has no condition to merge into.
        const Landing CASES[] = {
            { "table under a DISTINCT", [this] { return RelPtr(new AEDistinct(Tab("a"))); }, AE_NT_RX_TABLE, 0,
              "Query(Select[a.uid = 5](Distinct(Select[a.id = 1](a))))" },
            { "table under a join", [this] {
                 RelPtr a = Tab("a");
                 RelPtr b = Tab("b");
                 return Join(AE_INNER_JOIN, std::move(a), std::move(b), Cond("a.id = b.id"));
             },
              AE_NT_RX_TABLE, 0, "Query(Select[a.uid = 5](JoinI[a.id = b.id](Select[a.id = 1](a), b)))" },
            { "left outer join", [this] {
                 RelPtr a = Tab("a");
                 RelPtr b = Tab("b");
                 return RelPtr(
                     new AEDistinct(Join(AE_LEFT_OUTER_JOIN, std::move(a), std::move(b), Cond("a.id = b.id"))));
             },
              AE_NT_RX_JOIN, 0, "Query(Select[a.uid = 5](Distinct(Select[a.id = 1](JoinL[a.id = b.id](a, b)))))" },
            { "outer join on TRUE", [this] {
                 RelPtr a = Tab("a");
                 return Cross(Join(AE_FULL_OUTER_JOIN, std::move(a), Tab("b"), Cond("TRUE")), Tab("c"));
             },
              AE_NT_RX_JOIN, 0, "Query(Select[a.uid = 5](Cross(Select[a.id = 1](JoinF[TRUE](a, b)), c)))" },
            { "cross join under a cross join", [this] {
                 RelPtr a = Tab("a");
                 return Cross(Tab("c"), Cross(std::move(a), Tab("b")));
             },
              AE_NT_RX_CROSSJOIN, 1, "Query(Select[a.uid = 5](Cross(c, Select[a.id = 1](Cross(a, b)))))" },
            { "sub-query under a selection", [this] { return Sub(Tab("a")); }, AE_NT_RX_SUBQUERY, 0,
              "Query(Select[a.uid = 5](Select[a.id = 1](Sub(a))))" },
        };
        ExpectLandings(CASES);
    }

    TEST_F(AETreeManipulatorPushDownTest, ACrossJoinUnderTheQueryOrUnderItsOwnFilter)
    {
        // The whole WHERE equals the filter: nothing moves.
        RelPtr a = Tab("a");
        RelPtr cross = Cross(std::move(a), Tab("b"));
        AECrossJoin* crossNode = cross->GetAsCrossJoin();
        AutoPtr<AEQuery> query = Query(Select(std::move(cross), Cond("a.id = b.id")));
        // Equivalent to the WHERE but not part of the tree, and its handle goes on owning it; if
        // the tree took it over as well, it would be deleted twice.
        CondPtr twin = Cond("b.id = a.id");
        AETreeManipulator::PushDownFilter(&m_passdown, twin.Get(), crossNode);
        EXPECT_TRUE(twin->HasBeenOptimized());
        EXPECT_EQ("Query(Select[a.id = b.id](Cross(a, b)))", Shape(query.Get()));

        // Directly under the query: a new selection between them; a filter
        // without a parent is taken over as it is.
        RelPtr c = Tab("c");
        AutoPtr<AEQuery> bare = Query(Cross(std::move(c), Tab("d")));
        // The new selection becomes the owner, hence Relinquish; a handle kept here would delete
        // the node a second time. The pointer stays readable as long as bare lives.
        AEBooleanExpr* loose = Cond("c.id = d.id").Relinquish();
        AETreeManipulator::PushDownFilter(&m_passdown, loose, bare->GetChild(0)->GetAsRelationalExpr());
        EXPECT_EQ("Query(Select[c.id = d.id](Cross(c, d)))", Shape(bare.Get()));
        EXPECT_TRUE(loose->HasBeenOptimized());
    }

    TEST_F(AETreeManipulatorPushDownTest, ASourceThatTakesTheJoinButNotTheFilterKeepsTheFilterAbove)
    {
        JoinOnlyPassdown joinOnly;
        RelPtr a = Tab("a");
        RelPtr b = Tab("b");
        AutoPtr<AEQuery> query =
            Where(Join(AE_INNER_JOIN, std::move(a), std::move(b), Cond("a.id = b.id")), "a.id = 1");
        // Tree, filter and position are those of the case "table under a join", which ends in a
        // selection over a; the passdown object is what differs. The filter stays in the WHERE
        // here and is marked all the same, so the mark does not prove that a filter moved.
        AETreeManipulator::PushDownFilter(&joinOnly, m_filter, Find(query.Get(), AE_NT_RX_TABLE));
        EXPECT_EQ("Query(Select[(a.uid = 5 AND a.id = 1)](JoinI[a.id = b.id](a, b)))", Shape(query.Get()));
        EXPECT_TRUE(m_filter->HasBeenOptimized());
    }

    TEST_F(AETreeManipulatorPushDownTest, AnAggregationPositionLeavesFilterAndTreeAlone)
    {
        AutoPtr<AEQuery> query = Where(RelPtr(new AEDistinct(Tab("a"))), "a.id = 1");
        const std::string before = Shape(query.Get());
        Push(Find(query.Get(), AE_NT_RX_DISTINCT));
        EXPECT_EQ(before, Shape(query.Get()));
        EXPECT_FALSE(m_filter->HasBeenOptimized());
    }

    TEST_F(AETreeManipulatorPushDownTest, RefusalsComeBeforeTheFilterIsDetached)
    {
        // A table or a cross join under a TOP, and a disjunct as the filter.
        SharedPtr<AEValueExpr> count = Val("5");
        // The count is shared by both TOP nodes. A filter below a TOP changes which rows are
        // counted: applied above, it can leave fewer than five rows, while below it lets later
        // rows fill the gap.
        AutoPtr<AEQuery> underTop = Where(RelPtr(new AETop(Tab("a"), count, false)), "a.id = 1");
        AutoPtr<AEQuery> crossUnderTop = Where(RelPtr(new AETop(Cross(Tab("a"), Tab("b")), count, false)), "a.id = 1");
        // The second Where has replaced m_filter, so its pointer is saved here; the filter of
        // underTop is fetched from its tree further down.
        AEBooleanExpr* crossFilter = m_filter;
        RelPtr b = Tab("b");
        // One side of an OR cannot be pushed by itself: a row with b.id = 3 and b.uid = 2 passes
        // the whole condition but would be lost to b.id = 1.
        AutoPtr<AEQuery> disjunct = Query(Select(std::move(b), Cond("(b.id = 1) OR (b.uid = 2)")));
        struct Case
        {
            AEQuery* m_query;
            AEBooleanExpr* m_filter;
            AERelationalExpr* m_position;
        };
        const Case CASES[] = {
            { underTop.Get(), underTop->GetChild(0)->GetChild(1)->GetChild(1)->GetAsBooleanExpr(),
              Find(underTop.Get(), AE_NT_RX_TABLE) },
            { crossUnderTop.Get(), crossFilter, Find(crossUnderTop.Get(), AE_NT_RX_CROSSJOIN) },
            { disjunct.Get(), disjunct->GetChild(0)->GetChild(1)->GetChild(0)->GetAsBooleanExpr(),
              Find(disjunct.Get(), AE_NT_RX_TABLE) },
        };
        for (const Case& c : CASES)
        {
            SCOPED_TRACE(Shape(c.m_query));
            const std::string before = Shape(c.m_query);
            ExpectInvalidArgumentAt([&] { AETreeManipulator::PushDownFilter(&m_passdown, c.m_filter, c.m_position); },
                                    MANIPULATOR_FILE);
            // A filter detached before the check would show here as a WHERE without it.
            EXPECT_EQ(before, Shape(c.m_query));
        }
    }
}
