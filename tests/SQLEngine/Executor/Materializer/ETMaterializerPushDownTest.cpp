/*
 * Offers filters and a sort above a sub-query and checks what reaches the operand below it. A test
 * has Built optimize a SQL text and pick out the sub-query and the selection conditions.
 * SelectionOffer then splits those conditions into filters and links an outer container to the
 * operand's container. PushThrough records the statement in the executor context for the length of
 * the push-down, which fills the operand's container and a list of rewritten filters. The
 * assertions compare filters by pointer and by printed text, so they tell a filter passed on from
 * a rewritten copy.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/ETPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/ETPushDownSort.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/AutoVector.h"
#include "support/TestSqlDataEngine/TestETMaterializer.h"
#include "support/TestSqlDataEngine/TestOptimizedStatement.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::AutoVector;
using Vireo::Support::SharedPtr;
using Vireo::TestSqlEngine::TestStatementBuild;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    // Iterating the vector yields plain IPushDownFilter pointers, the same kind a container's
    // GetFilters returns, so the tests can compare the two lists by identity.
    typedef AutoVector<IPushDownFilter> PushDownFilters;

    // Trees are compared as text: an expected filter can be written as "s.a > 1", and any change
    // to a whole statement shows up as a difference between two prints.
    std::string PrintedPushDownNode(const AENode* in_node)
    {
        return EngineTestHelpers::AERewriteFixture::Shape(in_node);
    }

    // A statement over the harness's t(a, b) and u(a, c), optimized as a
    // result factory does, with the first sub-query of its walk and the
    // conditions of its selections in walk order.
    struct SubQueryStatement
    {
        // The two members below are plain pointers into the tree this build holds, so they are
        // valid only while the build keeps its statement.
        TestStatementBuild m_build;
        AESubQuery* m_subQuery = nullptr;
        // An AND is still whole here: "s.a > 5 AND s.b = 'y'" is one entry, and
        // SplitFilterForPushDown makes two filters of it later.
        std::vector<AEBooleanExpr*> m_conditions;

        AEStatement* Statement() const
        {
            return m_build.GetStatement();
        }
    };

    SESortSpec Key(vireo_uint16 in_column)
    {
        return SESortSpec{ in_column, true };
    }

    // What a selection above the sub-query offers: its conditions split into
    // filters and, when asked, a sort on column 0; and the container of the
    // operand below with the wrappers made for it.
    struct SelectionOffer
    {
        // Members are built in declaration order, so m_outer exists when m_operand takes its
        // address. The containers hold addresses of sibling members, so an offer has to stay where
        // it was built; it is passed by reference and not copied.
        SelectionOffer(const std::vector<AEBooleanExpr*>& in_conditions, bool in_withSort) :
            m_outer(nullptr), m_sort({ Key(0) }, false, false), m_operand(&m_outer)
        {
            for (AEBooleanExpr* condition : in_conditions)
            {
                ETMaterializerUtils::SplitFilterForPushDown(condition, m_offered);
            }
            // Comes after the loop because the iterators have to span the filters of every
            // condition.
            m_outer.AddFilters(m_offered.begin(), m_offered.end());
            if (in_withSort)
            {
                // m_sort is built in either case but offered only on request; without it the
                // operand's GetSort stays null after the push-down.
                m_outer.SetSort(&m_sort);
            }
        }

        PushDownFilters m_offered;
        ETPushDownContainer m_outer;
        ETPushDownSort m_sort;
        ETPushDownContainer m_operand;
        // Receives the filters that were rewritten for the operand. It stays empty when filters go
        // down as offered or not at all, and it must live as long as m_operand, which lists the
        // same pointers.
        PushDownFilters m_wrappers;
    };

    class ETMaterializerPushDownTest : public ::testing::Test
    {
    protected:
        ETMaterializerPushDownTest() :
            m_executor(AutoPtr<AEStatements>(new AEStatements()),
                       SharedPtr<RURExtDataEngineContext>(&m_engine.GetContext()), nullptr),
            m_materializer(m_executor.GetContext())
        {
            m_engine.AddTable(Vireo::TestSqlEngine::MakeRowTableT());
            m_engine.AddTable(Vireo::TestSqlEngine::MakeRowTableU());
        }

        SubQueryStatement Built(const std::string& in_sql)
        {
            SubQueryStatement built;
            built.m_build = Vireo::TestSqlEngine::BuiltAndOptimized(m_engine, in_sql);
            // Has to come before the walk, which needs a statement that was really built.
            built.m_build.Rethrow();
            for (AETreeWalker walker(built.Statement()); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                if (AE_NT_RX_SELECT == node->GetNodeType())
                {
                    // Child 1 of a selection is its condition.
                    built.m_conditions.push_back(node->GetChild(1)->GetAsBooleanExpr());
                }
                // The null check keeps the first sub-query of the walk; one met later does not
                // replace it.
                if ((AE_NT_RX_SUBQUERY == node->GetNodeType()) && (nullptr == built.m_subQuery))
                {
                    built.m_subQuery = node->GetAsRelationalExpr()->GetAsSubQuery();
                }
            }
            // An ASSERT macro returns without a value and so cannot be used in a function that
            // returns one. Tests that must stop on a missing sub-query assert it again themselves.
            EXPECT_NE(nullptr, built.m_subQuery);
            return built;
        }

        // PushDownThroughSubquery with the statement recorded as the one
        // being materialized, the record cleared on every exit.
        void PushThrough(AEStatement* in_statement, AESubQuery* in_subQuery, IPushDownContainer* in_parent,
                         ETPushDownContainer& io_operand, PushDownFilters& io_wrappers)
        {
            // A plain call after the push-down would be skipped when the push-down throws, as it
            // does for a refused aggregation, and the next call would then find a stale statement.
            struct ClearMark
            {
                RURExtExecutorContext& m_context;
                ~ClearMark()
                {
                    m_context.SetCurrentlyMaterializingStatement(nullptr);
                }
            };
            m_executor.GetContext()->SetCurrentlyMaterializingStatement(in_statement);
            ClearMark clear{ *m_executor.GetContext() };
            ETMaterializerUtils::PushDownThroughSubquery(&m_materializer, in_subQuery, in_parent, io_operand,
                                                         io_wrappers);
        }

        // The longer form stays available for a call that offers nothing, which passes a null
        // parent.
        void PushThrough(AEStatement* in_statement, AESubQuery* in_subQuery, SelectionOffer& io_offer)
        {
            PushThrough(in_statement, in_subQuery, &io_offer.m_outer, io_offer.m_operand, io_offer.m_wrappers);
        }

        // The order of these three members matters: the executor is built from the engine's
        // context and the materializer from the executor's, and destruction runs the other way
        // round.
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        RURExtQueryExecutor m_executor;
        Vireo::TestSqlEngine::TestETMaterializer m_materializer;
    };
}

// A filter that reads the sub-query reaches the operand rewritten over the
// projection's expressions (the operand found through TOP and DISTINCT),
// one that does not goes down as offered, and nothing reaches the operand
// below a union or a one-row VALUES list. The sort goes down in every
// case, and the statement's own tree is left as it was.
TEST_F(ETMaterializerPushDownTest, FiltersReachTheSubQuerysOperandInItsOwnTerms)
{
    struct Case
    {
        const char* m_sql;
        // The filters expected in the operand's container, in order. The prefix "offered " stands
        // for a filter passed on as the same object; an empty list means that no filter goes down.
        std::vector<std::string> m_operandFilters;
    };
    // In the first row s.a names the projected t.a + 1, so s.a > 5 becomes a filter over that
    // renamed sum, while s.b names a bare column and becomes t.b. In the second row u.c = 1 does
    // not read s and keeps its identity.
    const Case cases[] = {
        { "SELECT * FROM (SELECT t.a + 1 AS a, t.b FROM t) s WHERE s.a > 5 AND s.b = 'y'",
          { "AERename: a(AEAdd(t.a, 1)) > 5", "t.b = y" } },
        { "SELECT * FROM (SELECT t.a + 1 AS a, t.b FROM t) s, u WHERE s.a > 5 AND u.c = 1",
          { "AERename: a(AEAdd(t.a, 1)) > 5", "offered u.c = 1" } },
        { "SELECT * FROM (SELECT TOP 2 a FROM t ORDER BY a) s WHERE s.a > 1", { "t.a > 1" } },
        { "SELECT * FROM (SELECT DISTINCT b, a FROM t) s WHERE s.a > 1 AND s.b = s.b",
          { "t.a > 1", "t.b = t.b" } },
        { "SELECT * FROM (SELECT a FROM t UNION SELECT a FROM u) s WHERE s.a > 5", {} },
        { "SELECT * FROM (VALUES (7, 8)) s (a, b) WHERE s.a > 5", {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        SubQueryStatement built = Built(c.m_sql);
        ASSERT_NE(nullptr, built.m_subQuery);
        // Printed before the push-down, so that the comparison at the end of the loop shows the
        // rewriting worked on copies and not on the statement's own nodes.
        const std::string before = PrintedPushDownNode(built.Statement());
        SelectionOffer offer(built.m_conditions, true);
        PushThrough(built.Statement(), built.m_subQuery, offer);

        std::vector<std::string> printed;
        std::vector<IPushDownFilter*> rewritten;
        for (IPushDownFilter* filter : offer.m_operand.GetFilters())
        {
            // The pointer decides, not the text: a filter found among the offered ones was passed
            // on, and any other is a rewrite.
            const bool asOffered =
                offer.m_offered.end() != std::find(offer.m_offered.begin(), offer.m_offered.end(), filter);
            printed.push_back((asOffered ? "offered " : "") + PrintedPushDownNode(filter->GetFilter()));
            if (!asOffered)
            {
                rewritten.push_back(filter);
                // A rewritten filter is applied below the sub-query, where the sub-query's columns
                // do not exist yet, so no reference to it may remain.
                EXPECT_FALSE(AETreeSearcher::IsRelationReferencedInSubTree(built.m_subQuery, filter->GetFilter()));
            }
        }
        EXPECT_EQ(c.m_operandFilters, printed);
        // The wrappers are exactly the rewritten filters in the same order; a filter passed on as
        // offered gets none.
        EXPECT_EQ(rewritten, std::vector<IPushDownFilter*>(offer.m_wrappers.begin(), offer.m_wrappers.end()));
        EXPECT_EQ(&offer.m_sort, offer.m_operand.GetSort());
        EXPECT_EQ(before, PrintedPushDownNode(built.Statement()));
        EXPECT_EQ(nullptr, m_executor.GetContext()->GetCurrentlyMaterializingStatement());
    }
}

// The operand sees the rewrite; the mark lands on the filter the enclosing
// operator offered, and only on that one.
TEST_F(ETMaterializerPushDownTest, MarkingAWrapperMarksTheOfferedFilter)
{
    SubQueryStatement built = Built("SELECT * FROM (SELECT t.a + 1 AS a, t.b FROM t) s WHERE s.a > 5 AND s.b = 'y'");
    ASSERT_EQ(1u, built.m_conditions.size());
    SelectionOffer offer(built.m_conditions, false);
    PushThrough(built.Statement(), built.m_subQuery, offer);
    const PushDownFilters& wrappers = offer.m_wrappers;
    const PushDownFilters& offered = offer.m_offered;
    ASSERT_EQ(2u, wrappers.size());
    EXPECT_EQ(nullptr, offer.m_operand.GetSort());

    // Both conjuncts were rewritten, so wrapper and offered filter share an index. Marking only
    // the second shows that the mark does not spill over to the first.
    wrappers[1]->SetIsPushedDown();
    EXPECT_TRUE(wrappers[1]->WasPushedDown());
    EXPECT_TRUE(offered[1]->WasPushedDown());
    EXPECT_FALSE(wrappers[0]->WasPushedDown());
    EXPECT_FALSE(offered[0]->WasPushedDown());
    // The mark is shared but the expressions are not: the offered filter still speaks of s, its
    // wrapper of t.
    EXPECT_EQ("s.b = y", PrintedPushDownNode(offered[1]->GetFilter()));
    EXPECT_EQ("t.b = y", PrintedPushDownNode(wrappers[1]->GetFilter()));
}

// Below a table or a PIVOT's aggregation no filter goes down, but the sort
// does; an aggregation anywhere else has no place below a sub-query. The
// builder puts a projection over every such operand, so the tests take it
// out.
TEST_F(ETMaterializerPushDownTest, OnlyTheSortPassesOperandsWithoutProjection)
{
    SubQueryStatement overTable = Built("SELECT * FROM (SELECT * FROM t) s WHERE s.a > 1");
    SubQueryStatement grouped = Built("SELECT * FROM (SELECT a, COUNT(*) AS n FROM t GROUP BY a) s WHERE s.n > 1");
    ASSERT_NE(nullptr, overTable.m_subQuery);
    ASSERT_NE(nullptr, grouped.m_subQuery);

    // The sub-query gives up its projection, then the projection gives up the table, which goes
    // straight below the sub-query. The emptied projection stays owned by the local pointer.
    AutoPtr<AERelationalExpr> tableProjection = overTable.m_subQuery->TakeOperand();
    overTable.m_subQuery->SetOperand(tableProjection->GetAsUnaryRelationalExpr()->TakeOperand());
    // The aggregation moves into a free-standing AE_QS_PIVOT sub-query. Until it is put back
    // further down, the statement's own sub-query has no operand.
    AutoPtr<AESubQuery> pivot;
    AutoPtr<AERelationalExpr> groupedProjection = grouped.m_subQuery->TakeOperand();
    pivot.Reset(new AESubQuery(groupedProjection->GetAsUnaryRelationalExpr()->TakeOperand(),
                               EngineTestHelpers::W("p"), false, AE_QS_PIVOT));

    struct Case
    {
        const char* m_name;
        SubQueryStatement* m_statement;
        AESubQuery* m_subQuery;
    };
    const Case cases[] = {
        { "table", &overTable, overTable.m_subQuery },
        { "aggregation of a PIVOT", &grouped, pivot.Get() },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        // A new offer for each case, so that both containers and the wrapper list start out empty.
        SelectionOffer offer(c.m_statement->m_conditions, true);
        PushThrough(c.m_statement->Statement(), c.m_subQuery, offer);
        EXPECT_TRUE(offer.m_operand.GetFilters().empty());
        EXPECT_TRUE(offer.m_wrappers.empty());
        EXPECT_EQ(&offer.m_sort, offer.m_operand.GetSort());
    }

    // Put back under the FROM clause's sub-query, the aggregation is refused,
    // but only when something is offered.
    grouped.m_subQuery->SetOperand(pivot->TakeOperand());
    SelectionOffer offer(grouped.m_conditions, true);
    ExpectInvalidOperationAt([&] { PushThrough(grouped.Statement(), grouped.m_subQuery, offer); },
                             "PushDownThroughSubquery", "Executor/Materializer/ETMaterializerUtils");
    // The refusal comes before anything is handed down, even the sort, which passed in the cases
    // above. That is why the same offer can be used again below.
    EXPECT_TRUE(offer.m_operand.GetFilters().empty());
    EXPECT_EQ(nullptr, offer.m_operand.GetSort());
    PushThrough(grouped.Statement(), grouped.m_subQuery, nullptr, offer.m_operand, offer.m_wrappers);
    EXPECT_TRUE(offer.m_operand.GetFilters().empty());
    EXPECT_TRUE(offer.m_wrappers.empty());
}

// The rewrite needs the statement being materialized, and a filter offered
// again after somebody enforced it is the caller's fault.
TEST_F(ETMaterializerPushDownTest, ARewriteNeedsTheStatementAndAFreshFilter)
{
    SubQueryStatement built = Built("SELECT * FROM (SELECT t.a + 1 AS a, t.b FROM t) s WHERE s.a > 5");
    SelectionOffer offer(built.m_conditions, false);
    // Calls the helper without recording a statement, unlike PushThrough, so the context has none
    // to give.
    const auto pushUnmarked = [&](ETMaterializer* in_materializer, AESubQuery* in_subQuery) {
        ETMaterializerUtils::PushDownThroughSubquery(in_materializer, in_subQuery, &offer.m_outer, offer.m_operand,
                                                     offer.m_wrappers);
    };
    ExpectAssertion([&] { pushUnmarked(&m_materializer, built.m_subQuery); }, "in_parentStatement");
    // No statement is recorded here either, yet the assertion names the materializer: that check
    // comes first.
    ExpectAssertion([&] { pushUnmarked(nullptr, built.m_subQuery); }, "in_materializer");
    ExpectAssertion([&] { PushThrough(built.Statement(), nullptr, offer); }, "in_subQueryNode");
    offer.m_offered[0]->SetIsPushedDown();
    ExpectAssertion([&] { PushThrough(built.Statement(), built.m_subQuery, offer); }, "!currFilter->WasPushedDown()");
    // None of the four refused calls left a filter or a wrapper behind.
    EXPECT_TRUE(offer.m_operand.GetFilters().empty());
    EXPECT_TRUE(offer.m_wrappers.empty());
}

// A projection lets the filters through as offered and stops the sort: its
// keys name the projection's columns.
TEST_F(ETMaterializerPushDownTest, AProjectionPassesTheFiltersAndStopsTheSort)
{
    SubQueryStatement built = Built("SELECT * FROM (SELECT t.a + 1 AS a, t.b FROM t) s WHERE s.a > 5 AND s.b = 'y'");
    // The statement's first child is the projection of the outer SELECT list, which stands above
    // the selection and the sub-query.
    AEProject* project = built.Statement()->GetChild(0)->GetAsRelationalExpr()->GetAsProject();
    ASSERT_NE(nullptr, project);
    SelectionOffer offer(built.m_conditions, true);
    AutoPtr<IPushDownSort> ownSort(new ETPushDownSort({ Key(1) }, false, false));
    // Remembers which sort ownSort held, so the test can show that the call neither took nor
    // replaced it.
    IPushDownSort* const held = ownSort.Get();
    ETMaterializerUtils::PushDownThroughProject(project, &offer.m_outer, offer.m_operand, ownSort);
    EXPECT_EQ(std::vector<IPushDownFilter*>(offer.m_offered.begin(), offer.m_offered.end()),
              offer.m_operand.GetFilters());
    EXPECT_EQ(nullptr, offer.m_operand.GetSort());
    EXPECT_EQ(held, ownSort.Get());

    ETPushDownContainer alone(nullptr);
    ETMaterializerUtils::PushDownThroughProject(project, nullptr, alone, ownSort);
    EXPECT_TRUE(alone.GetFilters().empty());
}

// Conjuncts come out left to right whatever the nesting, each a filter over
// the tree's own node; anything but AND stays whole.
TEST_F(ETMaterializerPushDownTest, AConditionSplitsIntoItsConjunctsLeftToRight)
{
    struct Case
    {
        const char* m_sql;
        // The condition as the optimizer leaves it, which is the tree that gets split; it can
        // differ from the order in the SQL text.
        const char* m_condition;
        std::vector<std::string> m_filters;
    };
    // In the second row the optimizer turns (A AND B) AND (C AND D) into D AND (C AND (A AND B)).
    // The filters follow that tree, so s.b <> y comes first although it is written last.
    const Case cases[] = {
        { "SELECT * FROM (SELECT a, b FROM t) s WHERE s.a > 1 AND (s.b = 'x' AND s.a < 3)",
          "(s.a > 1 AND (s.b = x AND s.a < 3))", { "s.a > 1", "s.b = x", "s.a < 3" } },
        { "SELECT * FROM (SELECT a, b FROM t) s WHERE (s.a > 1 AND s.b = 'x') AND (s.a < 3 AND s.b <> 'y')",
          "(s.b <> y AND (s.a < 3 AND (s.a > 1 AND s.b = x)))", { "s.b <> y", "s.a < 3", "s.a > 1", "s.b = x" } },
        { "SELECT * FROM (SELECT a, b FROM t) s WHERE s.a > 1 OR s.a < 3", "(s.a > 1 OR s.a < 3)",
          { "(s.a > 1 OR s.a < 3)" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_sql);
        SubQueryStatement built = Built(c.m_sql);
        ASSERT_EQ(1u, built.m_conditions.size());
        EXPECT_EQ(c.m_condition, PrintedPushDownNode(built.m_conditions[0]));
        PushDownFilters filters;
        ETMaterializerUtils::SplitFilterForPushDown(built.m_conditions[0], filters);
        std::vector<std::string> printed;
        for (IPushDownFilter* filter : filters)
        {
            printed.push_back(PrintedPushDownNode(filter->GetFilter()));
            // Finding the filter's node in the condition by address shows that no copy was made,
            // so the statement has to outlive the filters split from it.
            EXPECT_EQ(filter->GetFilter(), AETreeSearcher::FindSubtree(built.m_conditions[0], filter->GetFilter()));
            EXPECT_FALSE(filter->WasPushedDown());
        }
        EXPECT_EQ(c.m_filters, printed);
    }

    // The optimizer nests to the right; a left-nested AND splits the same.
    SubQueryStatement built = Built(cases[0].m_sql);
    // An AEAnd owns its operands, so each one is cloned and the statement keeps its own nodes.
    const auto copyOf = [](AENode* in_condition) {
        return AutoPtr<AEBooleanExpr>(in_condition->Clone()->GetAsBooleanExpr());
    };
    AENode* right = built.m_conditions[0]->GetChild(1);
    // Takes s.a > 1 AND (s.b = x AND s.a < 3) and mirrors it into (s.a < 3 AND s.b = x) AND s.a >
    // 1, so a left-to-right split has to yield the three filters in reverse.
    AEAnd leftNested(AutoPtr<AEBooleanExpr>(new AEAnd(copyOf(right->GetChild(1)), copyOf(right->GetChild(0)))),
                     copyOf(built.m_conditions[0]->GetChild(0)));
    PushDownFilters filters;
    ETMaterializerUtils::SplitFilterForPushDown(&leftNested, filters);
    std::vector<std::string> printed;
    for (IPushDownFilter* filter : filters)
    {
        printed.push_back(PrintedPushDownNode(filter->GetFilter()));
    }
    EXPECT_EQ((std::vector<std::string>{ "s.a < 3", "s.b = x", "s.a > 1" }), printed);

    ExpectAssertion([] {
        PushDownFilters filters;
        ETMaterializerUtils::SplitFilterForPushDown(nullptr, filters);
    }, "in_filter");
}
