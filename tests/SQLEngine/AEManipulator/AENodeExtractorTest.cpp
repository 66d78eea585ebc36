#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AENodeExtractor.h"
#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    const char* const EXTRACTOR_FILE = "AEManipulator/AENodeExtractor";

    class AENodeExtractorTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        RelPtr SelectOverA(const std::string& in_condition)
        {
            RelPtr a = Tab("a");
            return Select(std::move(a), Cond(in_condition));
        }

        static AEBooleanExpr* ConditionOf(RelPtr& in_select)
        {
            return in_select->GetAsSelect()->GetSelectCond();
        }
    };

    TEST_F(AENodeExtractorTest, AConjunctLeavesItsAndFromAnyDepth)
    {
        struct Case
        {
            const char* m_condition;
            // The conjunct's path below the condition: 'l' or 'r' per level.
            const char* m_path;
            const char* m_extracted;
            const char* m_remaining;
        };
        const Case CASES[] = {
            { "(a.id = 1) AND (a.uid = 2)", "r", "a.uid = 2", "Select[a.id = 1](a)" },
            { "(a.id = 1) AND (a.uid = 2)", "l", "a.id = 1", "Select[a.uid = 2](a)" },
            { "((a.id = 1) AND (a.uid = 2)) AND (a.small = 3)", "lr", "a.uid = 2",
              "Select[(a.id = 1 AND a.small = 3)](a)" },
            { "(a.small = 3) AND ((a.id = 1) AND (a.uid = 2))", "rl", "a.id = 1",
              "Select[(a.small = 3 AND a.uid = 2)](a)" },
        };
        for (const Case& c : CASES)
        {
            SCOPED_TRACE(std::string(c.m_condition) + " " + c.m_path);
            RelPtr select = SelectOverA(c.m_condition);
            AENode* node = ConditionOf(select);
            for (const char* step = c.m_path; '\0' != *step; ++step)
            {
                node = node->GetChild(('l' == *step) ? 0 : 1);
            }
            CondPtr extracted =
                AENodeExtractor::ExtractFilterFromBooleanExpr(node->GetParent(), node->GetAsBooleanExpr());
            EXPECT_EQ(c.m_extracted, Shape(extracted.Get()));
            EXPECT_EQ(c.m_remaining, Shape(select.Get()));
            EXPECT_EQ(select.Get(), ConditionOf(select)->GetParent());
        }
    }

    TEST_F(AENodeExtractorTest, NoConjunctLeavesAnOrOrANot)
    {
        for (const char* condition : { "(a.id = 1) OR (a.uid = 2)", "NOT (a.id = 1)" })
        {
            SCOPED_TRACE(condition);
            RelPtr select = SelectOverA(condition);
            const std::string before = Shape(select.Get());
            AEBooleanExpr* parent = ConditionOf(select);
            CondPtr extracted =
                AENodeExtractor::ExtractFilterFromBooleanExpr(parent, parent->GetChild(0)->GetAsBooleanExpr());
            EXPECT_TRUE(extracted.IsNull());
            EXPECT_EQ(before, Shape(select.Get()));
        }
    }

    TEST_F(AENodeExtractorTest, RefusalsLeaveTheConditionAsItWas)
    {
        RelPtr select = SelectOverA("NOT ((a.id = 1) AND (a.uid = 2))");
        const std::string before = Shape(select.Get());
        AEBooleanExpr* andNode = ConditionOf(select)->GetChild(0)->GetAsBooleanExpr();
        // An AND under a NOT cannot collapse: refused before the conjunct is taken.
        ExpectInvalidOperationAt(
            [&] {
                AENodeExtractor::ExtractFilterFromBooleanExpr(andNode, andNode->GetChild(0)->GetAsBooleanExpr());
            },
            "ExtractAnd", EXTRACTOR_FILE);
        EXPECT_EQ(before, Shape(select.Get()));
        // A comparison is no place to extract from.
        AEBooleanExpr* comparison = andNode->GetChild(0)->GetAsBooleanExpr();
        ExpectInvalidArgumentAt([&] { AENodeExtractor::ExtractFilterFromBooleanExpr(comparison, comparison); },
                                EXTRACTOR_FILE);
        ExpectInvalidArgumentAt([&] { AENodeExtractor::ExtractFilterFromRelationalExpr(&Rel("a")); }, EXTRACTOR_FILE);
        EXPECT_EQ(before, Shape(select.Get()));
    }

    TEST_F(AENodeExtractorTest, AWholeConditionLeavesAnOptimizedTrue)
    {
        RelPtr a = Tab("a");
        RelPtr b = Tab("b");
        RelPtr join = Join(AE_INNER_JOIN, std::move(a), std::move(b), Cond("a.id = b.id"));
        RelPtr select = Select(std::move(join), Cond("a.uid = 1"));
        AERelationalExpr* joinNode = select->GetAsSelect()->GetOperand();
        for (AERelationalExpr* holder : { joinNode, select.Get() })
        {
            CondPtr condition = AENodeExtractor::ExtractFilterFromRelationalExpr(holder);
            EXPECT_EQ(AE_NT_BX_COMPARISON, condition->GetNodeType());
        }
        EXPECT_EQ("Select[TRUE](JoinI[TRUE](a, b))", Shape(select.Get()));
        EXPECT_TRUE(select->GetAsSelect()->GetSelectCond()->HasBeenOptimized());
        EXPECT_TRUE(joinNode->GetAsJoin()->GetJoinCond()->HasBeenOptimized());
    }

    TEST_F(AENodeExtractorTest, AUnaryNodeLeavesTheTreeAndItsOperandTakesItsPlace)
    {
        RelPtr a = Tab("a");
        RelPtr b = Tab("b");
        RelPtr distinct(new AEDistinct(Select(Cross(std::move(a), std::move(b)), Cond("a.id = b.id"))));
        AEDistinct* distinctNode = static_cast<AEDistinct*>(distinct.Get());
        RelPtr outer = Select(std::move(distinct), Cond("a.uid = 1"));
        AENodeExtractor::ExtractRelationalExprFromTree(distinctNode);
        EXPECT_EQ("Select[a.uid = 1](Select[a.id = b.id](Cross(a, b)))", Shape(outer.Get()));
        EXPECT_EQ(outer.Get(), outer->GetChild(0)->GetParent());

        // Under the query statement and under a binary parent.
        Vireo::Support::AutoPtr<AEQuery> query = Query(std::move(outer));
        AENodeExtractor::ExtractRelationalExprFromTree(query->GetOperand()->GetAsRelationalExpr()->GetAsUnaryRelationalExpr());
        EXPECT_EQ("Query(Select[a.id = b.id](Cross(a, b)))", Shape(query.Get()));

        RelPtr d = Tab("d");
        RelPtr cross = Cross(Tab("c"), Select(std::move(d), Cond("d.id = 1")));
        AENodeExtractor::ExtractRelationalExprFromTree(cross->GetChild(1)->GetAsRelationalExpr()->GetAsUnaryRelationalExpr());
        EXPECT_EQ("Cross(c, d)", Shape(cross.Get()));
    }

    TEST_F(AENodeExtractorTest, AUnaryNodeWithoutAFittingParentStays)
    {
        RelPtr lonely = SelectOverA("a.id = 1");
        ExpectInvalidOperationAt(
            [&] { AENodeExtractor::ExtractRelationalExprFromTree(lonely->GetAsUnaryRelationalExpr()); },
            "ExtractRelationalExprFromTree", EXTRACTOR_FILE);
        EXPECT_EQ("Select[a.id = 1](a)", Shape(lonely.Get()));
    }
}
