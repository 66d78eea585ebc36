/*
 * Builds small algebra trees by hand, runs the simplifier over a whole query and compares the
 * printed shape of the result. The rule pinned down is that a plain COUNT over a non-NULL literal
 * becomes COUNT(*), while a column, NULL, DISTINCT, another function or a parameter marker keeps
 * its argument. The second test covers a query with nothing to rewrite and the refusal of a null
 * node.
 */
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEValueExprSimplifier.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;

namespace
{
    class AEValueExprSimplifierTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        SharedPtr<AEValueExpr> Aggr(SEAggrFunctionID in_function, SESetQuantifier in_quantifier,
                                    const std::string& in_argument)
        {
            return SharedPtr<AEValueExpr>(new AEAggrFunction(in_function, in_quantifier, Val(in_argument), nullptr));
        }

        SharedPtr<AEValueExpr> Count(const std::string& in_argument)
        {
            return Aggr(SE_FUNCT_COUNT, SE_SET_QUANTIFIER_ALL, in_argument);
        }
    };

    TEST_F(AEValueExprSimplifierTest, OnlyACountOfALiteralCountsEveryRow)
    {
        RelPtr t = Tab("t");
        AutoPtr<AEValueList> list(new AEValueList());
        list->AddNode(Count("1"));
        list->AddNode(Count("t.id"));
        list->AddNode(Count("'x'"));
        list->AddNode(Count("NULL"));
        list->AddNode(Aggr(SE_FUNCT_COUNT, SE_SET_QUANTIFIER_DISTINCT, "1"));
        list->AddNode(Aggr(SE_FUNCT_SUM, SE_SET_QUANTIFIER_ALL, "1"));
        list->AddNode(Count("?"));
        RelPtr aggregation(new AEAggregate(std::move(t), AutoPtr<AEValueList>(), {}, std::move(list), m_scope));
        // The raw pointers are taken before the aggregation moves into the query, which then keeps
        // the nodes alive. Holding entry 1 lets the test tell an entry left alone from one rebuilt
        // with the same text.
        AEValueList* entries = aggregation->GetAsAggregate()->GetAggregationList();
        AEValueExpr* columnCount = entries->GetValueExpr(1);
        AutoPtr<AEQuery> query = Query(Select(std::move(aggregation), Cond("1 = 1")));

        AEValueExprSimplifier simplifier;
        simplifier.Optimize(query.Get());

        EXPECT_EQ("COUNT(*), COUNT(t.id), COUNT(*), COUNT(NULL), COUNT(DISTINCT 1), SUM(1), COUNT(?)",
                  Shape(entries));
        EXPECT_EQ(columnCount, entries->GetValueExpr(1));
        // The replaced entry must hang under the same list, or a walk upwards from it would go
        // astray.
        EXPECT_EQ(entries, entries->GetValueExpr(0)->GetParent());
    }

    TEST_F(AEValueExprSimplifierTest, AStatementWithoutAggregationIsUnchanged)
    {
        RelPtr t = Tab("t");
        AutoPtr<AEQuery> query = Query(Select(std::move(t), Cond("t.id = 1")));
        AEValueExprSimplifier simplifier;
        simplifier.Optimize(query.Get());
        EXPECT_EQ("Query(Select[t.id = 1](t))", Shape(query.Get()));
        EngineTestHelpers::ExpectAssertion([&] { simplifier.Optimize(nullptr); }, "io_node");
    }
}
