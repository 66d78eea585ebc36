/*
 * Checks the helpers that find the root of a query, rebind columns from one relation to another,
 * and read or take the table operands of a binary relation. OuterAndInner builds the nested query
 * that the first two tests use, and Rel still finds a relation by name after its ownership has
 * moved into the tree. Results are judged by node identity, by the Shape picture and by the error
 * that a bad call raises.
 */
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEOptimizer/AEOptimizerUtils.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using EngineTestHelpers::ExpectAssertion;
using EngineTestHelpers::ExpectInvalidArgumentAt;

namespace
{
    const char* const UTILS_FILE = "AEOptimizer/AEOptimizerUtils";

    class AEOptimizerUtilsTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        // Query(Select[(t.id = 1 AND EXISTS Sub(Select[s.id = 2](s)))](t)).
        AutoPtr<AEQuery> OuterAndInner()
        {
            // Each table is made before the condition that names it, so that the reference has a
            // relation to bind to. Ownership then moves upwards with each builder call.
            RelPtr s = Tab("s");
            RelPtr inner = Select(std::move(s), Cond("s.id = 2"));
            RelPtr t = Tab("t");
            CondPtr condition(new AEAnd(Cond("t.id = 1"), CondPtr(new AEExistsPredicate(Sub(std::move(inner))))));
            return Query(Select(std::move(t), std::move(condition)));
        }

        static AutoPtr<AETable> DataSourceTable(const std::string& in_name)
        {
            return AutoPtr<AETable>(new AETable(SharedPtr<RURExtResultSet>(
                Vireo::TestSqlEngine::MakeDataSourceTable(in_name, Vireo::TestSqlEngine::CatalogColumns("T")).Get())));
        }
    };

    TEST_F(AEOptimizerUtilsTest, TheQueryRootIsTheNearestSubQueryOrTheTop)
    {
        AutoPtr<AEQuery> query = OuterAndInner();
        Vireo::TestSqlEngine::TestTable& s = Rel("s");
        // The parent of s is the inner Select, and the parent of that Select is the subquery node.
        AENode* subQuery = s.GetParent()->GetParent();
        EXPECT_EQ(AE_NT_RX_SUBQUERY, subQuery->GetNodeType());
        EXPECT_EQ(subQuery, AEFindQueryRoot(&s));
        // A node that is itself a root is its own answer. For t, which lies outside the subquery,
        // the answer is the whole query.
        EXPECT_EQ(subQuery, AEFindQueryRoot(subQuery));
        EXPECT_EQ(query.Get(), AEFindQueryRoot(&Rel("t")));
        EXPECT_EQ(query.Get(), AEFindQueryRoot(query.Get()));
        ExpectAssertion([] { AEFindQueryRoot(nullptr); }, "in_node");
    }

    TEST_F(AEOptimizerUtilsTest, ColumnsAreReboundWithinTheOldRelationsQueryOnly)
    {
        // The replacement stays outside the tree: just the bindings change, which is why the
        // picture below reads n.id over a Select that still holds s.
        RelPtr replacement = Tab("n");
        AutoPtr<AEQuery> query = OuterAndInner();
        Vireo::TestSqlEngine::TestTable& s = Rel("s");
        // An outer reference bound to s, which the walk of s's query does
        // not reach.
        AEBooleanExpr* outer = query->GetOperand()->GetAsRelationalExpr()->GetAsSelect()->GetSelectCond();
        // Child 0 of the AND is t.id = 1, and child 0 of that comparison is its left value list.
        AEValueList* outerLeft = outer->GetChild(0)->GetChild(0)->GetAsValueList();
        outerLeft->ReplaceNode(0, SharedPtr<AEValueExpr>(new AEColumn(&s, 0, m_scope)));

        AEUpdateColumns(&s, replacement->GetAsNamedRelationalExpr());
        EXPECT_EQ("(s.id = 1 AND EXISTS Sub(Select[n.id = 2](s)))", Shape(outer));
        ExpectAssertion([&] { AEUpdateColumns(nullptr, &s); }, "in_oldRelation");
        ExpectAssertion([&] { AEUpdateColumns(&s, nullptr); }, "in_newRelation");
    }

    TEST_F(AEOptimizerUtilsTest, ProxyColumnsOfTheOldRelationBecomeColumnsOfTheNewOne)
    {
        RelPtr replacement = Tab("n");
        RelPtr t = Tab("t");
        AERelationalExpr* old = t.Get();
        RelPtr select = Select(std::move(t), Cond("1 = 1"));
        AEValueList* left = select->GetAsSelect()->GetSelectCond()->GetChild(0)->GetAsValueList();
        // The literal on the left of 1 = 1 gives way to a proxy for column 1 of t, so the
        // replacement must yield column 1 of n, which is uid.
        left->ReplaceNode(0, SharedPtr<AEValueExpr>(new AEProxyColumn(Val("t.uid"), m_scope, old, 1)));
        EXPECT_EQ(AE_NT_VX_PROXYCOLUMN, left->GetValueExpr(0)->GetNodeType());

        AEReplaceProxyColumns(old, replacement->GetAsNamedRelationalExpr());
        EXPECT_EQ("Select[n.uid = 1](t)", Shape(select.Get()));
        // The new column must also have the value list as its parent, or a later walk upwards from
        // it would break.
        EXPECT_EQ(left, left->GetValueExpr(0)->GetParent());
    }

    TEST_F(AEOptimizerUtilsTest, TableOperandsAreReadAndTakenOnlyFromTables)
    {
        AutoPtr<AETable> left = DataSourceTable("l");
        // This extra reference allows the store table to be compared by identity after its node
        // has moved into the cross join.
        SharedPtr<RURExtResultSet> source = left->GetTable();
        RelPtr r = Tab("r");
        // The right operand is a Select over a table and not a table itself, so the three calls
        // for the right side must raise an argument error.
        RelPtr cross = Cross(RelPtr(left.Relinquish()), Select(std::move(r), Cond("r.id = 1")));
        AEBinaryRelationalExpr* binary = cross->GetAsBinaryRelationalExpr();

        EXPECT_EQ(binary->GetLeftOperand(), AEGetLeftOperandAsTable(binary));
        EXPECT_EQ(source.Get(), AEGetLeftTableOperand(binary).Get());
        ExpectInvalidArgumentAt([&] { AEGetRightOperandAsTable(binary); }, UTILS_FILE);
        ExpectInvalidArgumentAt([&] { AEGetRightTableOperand(binary); }, UTILS_FILE);
        ExpectInvalidArgumentAt([&] { AETakeRightTableOperand(binary); }, UTILS_FILE);
        // A refused take must leave the operand attached.
        EXPECT_EQ("Select[r.id = 1](r)", Shape(binary->GetRightOperand()));

        AutoPtr<AETable> taken = AETakeLeftTableOperand(binary);
        EXPECT_EQ(source.Get(), taken->GetTable().Get());
        EXPECT_EQ(nullptr, binary->GetLeftOperand());
        ExpectAssertion([] { AEGetLeftOperandAsTable(nullptr); }, "in_node");
        // Put back, so that the cross join is whole when it goes.
        binary->SetLeftOperand(RelPtr(taken.Relinquish()));
    }
}
