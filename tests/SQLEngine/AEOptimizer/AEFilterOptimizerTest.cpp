/*
 * Runs AEFilterOptimizer over query trees built by hand and compares the tree it leaves, written
 * as text by Shape, with an expected picture. In the table-driven tests ExpectPlacements builds
 * each query, optimizes it in place and compares. The pictures show conjuncts from selections and
 * ON conditions sinking to the input whose relations they name, with cross joins becoming inner
 * joins when a conjunct stays at the join. Outer joins, sub-queries and aggregations set the
 * limits to that movement.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEFilterOptimizer.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/RURExt/RURExtPassdownInformation.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    // A query and its picture after the pass.
    struct Placement
    {
        const char* m_name;
        // Builds the tree on demand, since each case needs its own a and b and the optimizer
        // changes the tree it is given.
        std::function<AutoPtr<AEQuery>()> m_query;
        const char* m_after;
    };

    class AEFilterOptimizerTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        typedef AutoPtr<AEQuery> QueryPtr;

        // Query(Distinct(Select[in_where](in_from))): the DISTINCT stands
        // for the projection, so that a selection left on TRUE can go.
        QueryPtr Where(RelPtr in_from, const std::string& in_where)
        {
            // The relation is already built when this body runs, so the names in in_where can
            // refer to its tables.
            return Query(RelPtr(new AEDistinct(Select(std::move(in_from), Cond(in_where)))));
        }

        // Joins new relations a and b. A cross join has no condition, so in_on is ignored for it.
        RelPtr TwoTables(const char* in_kind, const std::string& in_on = "a.id = b.id")
        {
            RelPtr a = Tab("a");
            RelPtr b = Tab("b");
            const std::string kind(in_kind);
            if ("cross" == kind)
            {
                return Cross(std::move(a), std::move(b));
            }
            // Any kind other than cross, inner, left or right, such as "full", ends up as a full
            // outer join.
            const AEJoinType type = ("inner" == kind)
                                        ? AE_INNER_JOIN
                                        : ("left" == kind) ? AE_LEFT_OUTER_JOIN
                                                           : ("right" == kind) ? AE_RIGHT_OUTER_JOIN : AE_FULL_OUTER_JOIN;
            // Built after both tables, which the condition names, and before they are moved into
            // the join.
            CondPtr on = Cond(in_on);
            return Join(type, std::move(a), std::move(b), std::move(on));
        }

        // COUNT(*) over the relation, grouped by nothing.
        RelPtr CountOver(RelPtr in_operand)
        {
            // Holds the aggregates only; the grouping list passed below is a null pointer, not an
            // empty list.
            AutoPtr<AEValueList> list(new AEValueList());
            list->AddNode(SharedPtr<AEValueExpr>(new AECountStarAggrFunction()));
            return RelPtr(new AEAggregate(std::move(in_operand), AutoPtr<AEValueList>(), {}, std::move(list), m_scope));
        }

        void Optimize(AEQuery& io_query)
        {
            // Each query gets a new optimizer, and the result is read from the same query object
            // afterwards.
            AEFilterOptimizer optimizer(m_engine.GetContext(), m_passdown);
            optimizer.Optimize(&io_query);
        }

        // The array size is deduced, so a case can be added to a table without touching a count.
        template <size_t N>
        void ExpectPlacements(const Placement (&in_cases)[N])
        {
            for (const Placement& c : in_cases)
            {
                SCOPED_TRACE(c.m_name);
                AutoPtr<AEQuery> query = c.m_query();
                Optimize(*query);
                EXPECT_EQ(c.m_after, Shape(query.Get()));
            }
        }

        RURExtPassdownInformation m_passdown;
    };

    TEST_F(AEFilterOptimizerTest, ConjunctsLandOnTheSideOfTheirRelations)
    {
        // Example: of (a.id = b.id) AND (b.uid = 2), the first conjunct needs both sides and
        // becomes the condition of what is now an inner join, while the second needs only b and
        // becomes a selection over it. The emptied selection above the join disappears.
        const Placement CASES[] = {
            { "one conjunct per side of a cross join",
              [this] { return Where(TwoTables("cross"), "(a.id = 1) AND (b.uid = 2)"); },
              "Query(Distinct(Cross(Select[a.id = 1](a), Select[b.uid = 2](b))))" },
            { "a two-sided conjunct makes the cross join an inner join",
              [this] { return Where(TwoTables("cross"), "(a.id = b.id) AND (b.uid = 2)"); },
              "Query(Distinct(JoinI[a.id = b.id](a, Select[b.uid = 2](b))))" },
            { "below an inner join", [this] { return Where(TwoTables("inner"), "a.uid = 1"); },
              "Query(Distinct(JoinI[a.id = b.id](Select[a.uid = 1](a), b)))" },
            { "an inner join's ON conjunct of one side", [this] {
                 // In an inner join an ON conjunct filters just as a WHERE conjunct does, so b.uid
                 // = 3 can leave the ON condition for b, while a.id = b.id has to stay.
                 return Where(TwoTables("inner", "(a.id = b.id) AND (b.uid = 3)"), "a.uid = 1");
             },
              "Query(Distinct(JoinI[a.id = b.id](Select[a.uid = 1](a), Select[b.uid = 3](b))))" },
            { "a conjunct without columns goes to the leftmost table",
              [this] { return Where(TwoTables("cross"), "(1 = 1) AND (a.id = b.id)"); },
              "Query(Distinct(JoinI[a.id = b.id](Select[1 = 1](a), b)))" },
            { "an IN list moves, an IN over a sub-query stays", [this] {
                 // The IN over a sub-query names only a outside the sub-query, yet it is not
                 // pushed into a. It becomes the join condition, which turns the cross join into
                 // an inner join.
                 return Where(TwoTables("cross"), "(b.id IN (1, 2)) AND (a.id IN (SELECT id FROM T))");
             },
              "Query(Distinct(JoinI[a.id IN Sub(S)](a, Select[b.id IN (1, 2)](b))))" },
            { "EXISTS and quantified comparisons stay", [this] {
                 // Both conjuncts hold sub-queries, so they settle together at the join in their
                 // original order.
                 return Where(TwoTables("cross"), "(EXISTS (SELECT id FROM T)) AND (a.id > ALL (SELECT id FROM T))");
             },
              "Query(Distinct(JoinI[(EXISTS Sub(S) AND a.id > ALL Sub(S))](a, b)))" },
            { "a disjunct moves as one", [this] { return Where(TwoTables("cross"), "(a.id = 1) OR (a.uid = 2)"); },
              "Query(Distinct(Cross(Select[(a.id = 1 OR a.uid = 2)](a), b)))" },
        };
        ExpectPlacements(CASES);
    }

    TEST_F(AEFilterOptimizerTest, OuterJoinsLimitWhereAConjunctMayGo)
    {
        // Take an a row whose only match in b has uid 5. The filter b.uid = 2 above the left join
        // drops it; below the join it would remove the b row first, and the a row would come out
        // with nulls instead. A filter on the preserved side has no such effect.
        const Placement CASES[] = {
            { "a plain filter on the null-supplying side stays above",
              [this] { return Where(TwoTables("left"), "b.uid = 2"); },
              "Query(Distinct(Select[b.uid = 2](JoinL[a.id = b.id](a, b))))" },
            { "a plain filter on the preserved side moves", [this] { return Where(TwoTables("left"), "a.uid = 2"); },
              "Query(Distinct(JoinL[a.id = b.id](Select[a.uid = 2](a), b)))" },
            { "an ON conjunct on the right table moves into it", [this] {
                 // Here b.uid = 2 only decides which b rows can match, so filtering b beforehand
                 // gives the same matches. The selection left on TRUE is removed.
                 return Where(TwoTables("left", "(a.id = b.id) AND (b.uid = 2)"), "TRUE");
             },
              "Query(Distinct(JoinL[a.id = b.id](a, Select[b.uid = 2](b))))" },
            { "an ON conjunct on the preserved table stays", [this] {
                 // An a row that fails a.uid = 2 must still come out, with nulls for b. Filtering
                 // a before the join would lose it.
                 return Where(TwoTables("left", "(a.id = b.id) AND (a.uid = 2)"), "TRUE");
             },
              "Query(Distinct(JoinL[(a.id = b.id AND a.uid = 2)](a, b)))" },
            { "right outer join, mirrored", [this] { return Where(TwoTables("right"), "(a.uid = 2) AND (b.uid = 3)"); },
              "Query(Distinct(Select[a.uid = 2](JoinR[a.id = b.id](a, Select[b.uid = 3](b)))))" },
            { "nothing enters a full outer join", [this] {
                 // Both sides are preserved and both can be filled with nulls, so neither the ON
                 // conjunct nor the filter above may sink.
                 return Where(TwoTables("full", "(a.id = b.id) AND (b.uid = 2)"), "a.uid = 2");
             },
              "Query(Distinct(Select[a.uid = 2](JoinF[(a.id = b.id AND b.uid = 2)](a, b))))" },
        };
        ExpectPlacements(CASES);
    }

    TEST_F(AEFilterOptimizerTest, AnOnConjunctMovedIntoAnOuterJoinCountsThereAsAPlainFilter)
    {
        // a LEFT JOIN (b LEFT JOIN c ON b.id = c.id) ON a.id = b.id AND b.uid = 1 AND c.uid = 2:
        // in the inner join b is preserved and c null-supplying.
        RelPtr a = Tab("a");
        RelPtr b = Tab("b");
        RelPtr c = Tab("c");
        RelPtr inner = Join(AE_LEFT_OUTER_JOIN, std::move(b), std::move(c), Cond("b.id = c.id"));
        // Both single-table conjuncts name only the right input of this join, so they leave its ON
        // condition and then act as filters over the inner join. There b.uid = 1 sinks on to the
        // preserved b, while c.uid = 2 has to stay above the join that may supply nulls for c.
        RelPtr outer = Join(AE_LEFT_OUTER_JOIN, std::move(a), std::move(inner),
                            Cond("((a.id = b.id) AND (b.uid = 1)) AND (c.uid = 2)"));
        QueryPtr query = Query(RelPtr(new AEDistinct(std::move(outer))));
        Optimize(*query);
        EXPECT_EQ("Query(Distinct(JoinL[a.id = b.id](a, Select[c.uid = 2](JoinL[b.id = c.id](Select[b.uid = 1](b), c)))))",
                  Shape(query.Get()));
    }

    TEST_F(AEFilterOptimizerTest, ConditionsStayInTheirOwnQueryBlock)
    {
        // A correlated conjunct of a sub-query stays in it; the sub-query's
        // own conjunct moves within it.
        RelPtr a = Tab("a");
        RelPtr b = Tab("b");
        RelPtr s = Tab("s");
        RelPtr r = Tab("r");
        // The first conjunct names a, a relation of the outer query, so a has to exist before this
        // condition is built.
        RelPtr inner = Select(Cross(std::move(s), std::move(r)), Cond("(s.id = a.id) AND (r.uid = 1)"));
        // Put together by hand because EXISTS wraps a tree built here rather than one read from
        // text.
        CondPtr where(new AEAnd(Cond("a.id = b.id"), CondPtr(new AEExistsPredicate(Sub(std::move(inner))))));
        QueryPtr query = Query(RelPtr(new AEDistinct(Select(Cross(std::move(a), std::move(b)), std::move(where)))));
        Optimize(*query);
        // Within its block s.id = a.id names only s, but being correlated it is neither pushed
        // into s nor made a join condition; the inner cross join remains. The conjunct r.uid = 1
        // does sink to r.
        EXPECT_EQ("Query(Distinct(JoinI[(a.id = b.id AND EXISTS Sub(Select[s.id = a.id](Cross(s, Select[r.uid = 1](r)))))](a, b)))",
                  Shape(query.Get()));

        // A HAVING conjunct without columns stays over its aggregation.
        for (const char* having : { "1 = 0", "? = 1" })
        {
            SCOPED_TRACE(having);
            // Made anew in each round, as the relations are moved into the query.
            RelPtr t = Tab("t");
            RelPtr u = Tab("u");
            // COUNT(*) without grouping gives one row even for empty input. With 1 = 0 above the
            // aggregation no row comes out; moved below, it would yield one row with a count of 0.
            QueryPtr counted = Query(Select(CountOver(Cross(std::move(t), std::move(u))), Cond(having)));
            Optimize(*counted);
            EXPECT_EQ(std::string("Query(Select[") + having + "](Aggregate(Cross(t, u), COUNT(*))))",
                      Shape(counted.Get()));
        }
    }

    TEST_F(AEFilterOptimizerTest, TheCleanUpSimplifiesJoinsAndSelections)
    {
        // An inner join left on TRUE becomes a cross join.
        RelPtr a = Tab("a");
        RelPtr b = Tab("b");
        RelPtr join = Join(AE_INNER_JOIN, std::move(a), std::move(b), Cond("TRUE"));
        // The selection is on TRUE as well, so it goes too and the DISTINCT ends up directly over
        // the cross join.
        QueryPtr query = Where(std::move(join), "TRUE");
        Optimize(*query);
        EXPECT_EQ("Query(Distinct(Cross(a, b)))", Shape(query.Get()));
    }
}
