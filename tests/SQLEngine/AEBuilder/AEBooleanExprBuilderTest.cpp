/*
 * Builds SQL conditions into boolean trees and compares the outcome with literal text, clause
 * types, error keys and parameter numbers. Most cases go through a whole statement: WhereNode
 * builds it, keeps the tree in m_query and returns the condition inside it, and Where prints that
 * condition with Brief. A returned node belongs to m_query, so the next WhereNode call replaces
 * the tree it points into. The malformed and wrong-kind cases instead hand single parse nodes to
 * one builder with a fresh top scope. The last two tests read the parameter lists that the
 * engine's context gathers while a condition is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SQLEngine/AEBuilder/Boolean/AEBetweenPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEInPredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AELikePredicateBuilder.h"
#include "SQLEngine/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "support/TestSqlDataEngine/TestParseTreeBuilder.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/AEBuilder/AEQueryBuildFixture.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::Support;
using namespace Vireo::TestSqlEngine;
using EngineTestHelpers::AEQueryBuildFixture;

namespace
{
    class AEBooleanExprBuilderTest : public AEQueryBuildFixture
    {
    protected:
        // The WHERE condition of "SELECT a FROM T WHERE <in_condition>".
        AENode* WhereNode(const std::string& in_condition)
        {
            // The fixture holds the tree because callers receive a plain pointer into it.
            // Assigning here gives up the tree of the previous call.
            m_query = BuildQuery("SELECT a FROM T WHERE " + in_condition);
            // The root is the projection, its child 0 the selection, and child 1 of that the
            // condition. The sub-query rows below print the same shape:
            // AEProject(AESelect(AETable: U,condition),U.x).
            return m_query->GetChild(0)->GetChild(1);
        }

        std::string Where(const std::string& in_condition)
        {
            return Brief(WhereNode(in_condition));
        }

        void TearDown() override
        {
            // Gives up the tree while the base fixture is still set up. Left to the destructor, it
            // would outlive the base's TearDown.
            m_query.Reset(nullptr);
            AEQueryBuildFixture::TearDown();
        }

        AutoPtr<AERelationalExpr> m_query;
    };

    struct ConditionRow
    {
        const char* m_condition;
        // The expected text: the printed tree in ConditionTrees, but in RefusedConditions the
        // error key with its parameters in parentheses, or "built" when no error is raised.
        const char* m_tree;
    };
}

// BETWEEN has no node of its own: it becomes And(GE,LE), and NOT BETWEEN becomes Or(LT,GT) instead
// of a NOT around it. The other negated predicates are wrapped in NOT. Bounds keep their written
// order, so BETWEEN 5 AND 1 gives a GE 5 and a LE 1.
TEST_F(AEBooleanExprBuilderTest, ConditionTrees)
{
    // A compound left operand ends up as the second child, while a plain comparison on the left
    // stays first. In the second row the right-hand AND is also taken apart: c = 1 goes above the
    // left AND, then a = 2 above that result. Under OR the two ANDs stay whole and only change
    // places.
    const ConditionRow rows[] = {
        { "(a = 1 AND b = 'x') AND c = 2", "And(T.c EQ 2,And(T.a EQ 1,T.b EQ x))" },
        { "(a = 1 AND b = 'x') AND (c = 1 AND a = 2)", "And(T.a EQ 2,And(T.c EQ 1,And(T.a EQ 1,T.b EQ x)))" },
        { "(a = 1 AND b = 'x') OR (c = 1 AND a = 2)", "Or(And(T.c EQ 1,T.a EQ 2),And(T.a EQ 1,T.b EQ x))" },
        { "(a = 1 AND b = 'x') OR c = 2", "Or(T.c EQ 2,And(T.a EQ 1,T.b EQ x))" },
        { "a = 1 OR (b = 'x' AND c = 2)", "Or(T.a EQ 1,And(T.b EQ x,T.c EQ 2))" },
        { "a = 1 AND (b = 'x' AND c = 2)", "And(T.a EQ 1,And(T.b EQ x,T.c EQ 2))" },
        { "NOT (NOT a = 1)", "NOT(NOT(T.a EQ 1))" },
        { "a BETWEEN 1 AND 5", "And(T.a GE 1,T.a LE 5)" },
        { "a BETWEEN 5 AND 1", "And(T.a GE 5,T.a LE 1)" },
        { "a NOT BETWEEN 1 AND 5", "Or(T.a LT 1,T.a GT 5)" },
        { "a IN (1, 2, 3)", "AEInPredicate(T.a,AEValueList(1,2,3))" },
        { "a NOT IN (SELECT x FROM U)", "NOT(AEInPredicate(T.a,AESubQuery(AEProject(AETable: U,U.x))))" },
        { "b NOT LIKE 'a%'", "NOT(AELikePredicate(T.b,a%))" },
        { "b LIKE 'a%' ESCAPE '!!'", "AELikePredicate(T.b,a%,!!)" },
        { "(a, c) IS NOT NULL", "NOT(AENullPredicate(AEValueList(T.a,T.c)))" },
        { "a IS NULL", "AENullPredicate(T.a)" },
        { "EXISTS (SELECT x, d FROM U)", "AEExistsPredicate(AESubQuery(AEProject(AETable: U,AEValueList(U.x,U.d))))" },
        { "NOT EXISTS (SELECT x FROM U WHERE U.x = T.a)",
          "NOT(AEExistsPredicate(AESubQuery(AEProject(AESelect(AETable: U,U.x EQ T.a),U.x))))" },
    };
    for (const ConditionRow& row : rows)
    {
        SCOPED_TRACE(row.m_condition);
        EXPECT_EQ(row.m_tree, Where(row.m_condition));
    }
}

TEST_F(AEBooleanExprBuilderTest, BetweenComparesTwoCopiesOfTheTestedValue)
{
    AENode* between = WhereNode("a BETWEEN 1 AND 5");
    // The steps lead from the And to a comparison, to its left side, and to the value inside that
    // side. The printed form T.a GE 1 does not show the last level.
    const AENode* first = between->GetChild(0)->GetChild(0)->GetChild(0);
    const AENode* second = between->GetChild(1)->GetChild(0)->GetChild(0);
    // Different addresses prove two nodes, and IsEquivalent proves they hold the same value. This
    // doubling is why a marker tested by BETWEEN is listed twice among the parameters further
    // down.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsEquivalent(second));
}

TEST_F(AEBooleanExprBuilderTest, SubQueriesRecordTheirClause)
{
    struct ClauseRow
    {
        const char* m_condition;
        const char* m_path;  // child indexes from the condition to the sub-query
        AEQSClauseType m_clause;
    };
    // All three sub-queries stand in a WHERE, yet only the one under the quantified comparison
    // records that clause; IN and EXISTS leave it at no clause.
    const ClauseRow rows[] = {
        { "a IN (SELECT x FROM U)", "1", AE_QS_NO_CLAUSE },
        { "EXISTS (SELECT x FROM U)", "0", AE_QS_NO_CLAUSE },
        { "a > ALL (SELECT x FROM U)", "1", AE_QS_WHERE },
    };
    for (const ClauseRow& row : rows)
    {
        SCOPED_TRACE(row.m_condition);
        AENode* node = WhereNode(row.m_condition);
        for (const char* step = row.m_path; '\0' != *step; ++step)
        {
            // Each character is one step, so '1' - '0' gives child 1 and a path can only name
            // children 0 to 9.
            node = node->GetChild(static_cast<vireo_uint32>(*step - '0'));
        }
        // Fatal on purpose: the next line converts the node to a sub-query and must not run on
        // another type.
        ASSERT_EQ(AE_NT_RX_SUBQUERY, node->GetNodeType());
        EXPECT_EQ(row.m_clause, node->GetAsRelationalExpr()->GetAsSubQuery()->GetClauseType());
    }
    // This pointer leads into m_query, so its two checks have to come before the WhereNode call
    // for ANY replaces the tree.
    const AEQuantifiedComparison* all = WhereNode("a > ALL (SELECT x FROM U)")->GetAsBooleanExpr()->GetAsQuantifiedComparison();
    EXPECT_EQ(SE_COMP_GT, all->GetComparisonOp());
    EXPECT_EQ(SE_QUANTIFIER_ALL, all->GetQuantifierType());
    const AEQuantifiedComparison* any = WhereNode("a = ANY (SELECT x FROM U)")->GetAsBooleanExpr()->GetAsQuantifiedComparison();
    EXPECT_EQ(SE_COMP_EQ, any->GetComparisonOp());
    EXPECT_EQ(SE_QUANTIFIER_ANY, any->GetQuantifierType());
}

TEST_F(AEBooleanExprBuilderTest, RefusedConditions)
{
    // IN and ANY take a sub-query of one column only, whereas EXISTS accepts two in
    // ConditionTrees. LIKE on the column b is the counterpart that must build, against the LIKE on
    // a refused at the end.
    const ConditionRow rows[] = {
        { "a IN (SELECT x, d FROM U)", "MultiExprsInSubQuery()" },
        { "a = ANY (SELECT x, d FROM U)", "MultiExprsInSubQuery()" },
        { "b LIKE 'x'", "built" },
        { "a = nosuch", "ColumnNotFound(nosuch)" },
    };
    for (const ConditionRow& row : rows)
    {
        SCOPED_TRACE(row.m_condition);
        EXPECT_EQ(row.m_tree, ErrorOf(std::string("SELECT a FROM T WHERE ") + row.m_condition));
    }
    // An integer that the data engine cannot read as text.
    for (vireo_int16 text : { 1, 12, -1, -8, -9, -10 })
    {
        // Comes after the rows above, which therefore run with the engine's own conversion
        // settings. The change lasts in m_engine for the rest of this test.
        m_engine.SetSupportedConversion(4, text, false);
    }
    EngineTestHelpers::ExpectEngineSqlError([&]() { BuildQuery("SELECT a FROM T WHERE a LIKE 'x'"); }, "22018",
                                            "LikePredicateRequiresCharTypes", {});
}

TEST_F(AEBooleanExprBuilderTest, MalformedConditionsAreInvalidParseTrees)
{
    m_scope = TopScope();
    TestParseTreeBuilder made;
    // Nodes from parsed statements remain valid through the test because the fixture keeps every
    // parsed tree in m_trees.
    PSParseNode* value = ExpressionNode("a + 1");
    PSParseNode* literal = made.Literal(PS_LITERAL_USINT, "1");
    // A sound condition, so that the rows using it fail because of what surrounds it: a
    // placeholder, a missing or surplus child, or the wrong parent kind.
    PSParseNode* comparison = TestParseTreeBuilder::FindFirst(ParseStatement("SELECT a FROM T WHERE a = 1"),
                                                              PS_NT_EQUALS_OP);
    struct MalformedRow
    {
        const char* m_name;
        PSParseNode* m_node;
        // Chooses the entry point: true sends the node to the WHERE clause builder, false to the
        // boolean expression builder.
        bool m_where;
    };
    const MalformedRow rows[] = {
        { "bare value", value, false },
        { "literal", literal, false },
        { "AND with a placeholder", made.Node(PS_NT_AND, { comparison, made.Null() }), false },
        { "AND with one child", made.Node(PS_NT_AND, { comparison }), false },
        { "NOT with a placeholder", made.Node(PS_NT_NOT, { made.Null() }), false },
        { "WHERE over a placeholder", made.Node(PS_NT_WHERE_CLAUSE, { made.Null() }), true },
        { "WHERE over two conditions", made.Node(PS_NT_WHERE_CLAUSE, { comparison, comparison }), true },
        { "WHERE of another kind", made.Node(PS_NT_HAVING, { comparison }), true },
    };
    for (const MalformedRow& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_THROW(
            {
                if (row.m_where)
                {
                    AEWhereSearchCondBuilder(m_scope).Build(row.m_node);
                }
                else
                {
                    // Each row gets a new builder, so a failed build leaves nothing behind for the
                    // next row.
                    AEBooleanExprBuilder(m_scope).Build(row.m_node);
                }
            },
            SEInvalidParseTreeException);
    }
}

// BETWEEN, IN and LIKE each refuse a predicate of another kind as an
// operation they do not do.
TEST_F(AEBooleanExprBuilderTest, PredicateBuildersRefuseAnotherKind)
{
    m_scope = TopScope();
    // IS NULL is a valid predicate, but none of the three builders below handles its kind. The
    // error must name the visit method that turned it down.
    PSParseNode* other = TestParseTreeBuilder::FindFirst(ParseStatement("SELECT a FROM T WHERE a IS NULL"), PS_NT_NULL);
    EngineTestHelpers::ExpectInvalidOperation([&]() { AEBetweenPredicateBuilder(m_scope).Build(other); },
                                              "VisitNonTerminalParseNode");
    EngineTestHelpers::ExpectInvalidOperation([&]() { AEInPredicateBuilder(m_scope).Build(other); },
                                              "VisitNonTerminalParseNode");
    EngineTestHelpers::ExpectInvalidOperation([&]() { AELikePredicateBuilder(m_scope).Build(other); },
                                              "VisitNonTerminalParseNode");
}

namespace
{
    // Reduces parameter nodes to their marker numbers, which count from 1, and keeps the order of
    // the list so that the tests can compare it.
    std::vector<vireo_uint16> MarkerNumbers(const std::vector<AEParameter*>& in_list)
    {
        std::vector<vireo_uint16> numbers;
        for (const AEParameter* parameter : in_list)
        {
            numbers.push_back(parameter->GetIndex());
        }
        return numbers;
    }
}

// One binding slot per marker, in marker order: BETWEEN builds its tested
// marker twice, and an AND over an AND builds marker 3 first.
TEST_F(AEBooleanExprBuilderTest, BetweenBuildsItsMarkerTwiceIntoOneSlot)
{
    WhereNode("? BETWEEN a AND c");
    // The condition becomes ? GE a and ? LE c. GetParameters lists both nodes built for marker 1,
    // while GetNonDefaultParameters keeps one entry for it.
    EXPECT_EQ(std::vector<vireo_uint16>({ 1, 1 }), MarkerNumbers(m_engine.GetContext().GetParameters()));
    EXPECT_EQ(std::vector<vireo_uint16>({ 1 }), MarkerNumbers(m_engine.GetContext().GetNonDefaultParameters()));
}

TEST_F(AEBooleanExprBuilderTest, SlotsStayInMarkerOrderWhenBuiltOutOfOrder)
{
    // This groups as (b = ? AND c > ?) AND ? IS NULL. The left side is compound, so the right side
    // is built first: marker 3, then 1 and 2. GetParameters shows that build order, and the slots
    // must still come out as 1, 2, 3 to match the order in the statement.
    WhereNode("b = ? AND c > ? AND ? IS NULL");
    EXPECT_EQ(std::vector<vireo_uint16>({ 3, 1, 2 }), MarkerNumbers(m_engine.GetContext().GetParameters()));
    EXPECT_EQ(std::vector<vireo_uint16>({ 1, 2, 3 }), MarkerNumbers(m_engine.GetContext().GetNonDefaultParameters()));
}
