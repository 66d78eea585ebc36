/*
 * Exercises the AETreeManipulator calls that remove or exchange whole relational nodes: dropping a
 * selection, turning a cross join into an inner join or the reverse, replacing a node or a
 * predicate's sub-query, and expanding a common table expression. The tests typically take a raw
 * pointer to a node before its handle is moved into a larger tree, hand that pointer to the
 * manipulator and print the tree afterwards. The printout has no parent links, so these are
 * compared separately, with Rel finding a table by its name. After a refusal the printout has to
 * be the same as before.
 */
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"

using namespace Vireo::SQLEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using EngineTestHelpers::ExpectInvalidArgumentAt;
using EngineTestHelpers::ExpectInvalidOperationAt;

namespace
{
    class AETreeManipulatorRelationalTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        static AESelect* AsSelect(AENode* in_node)
        {
            return in_node->GetAsRelationalExpr()->GetAsSelect();
        }
    };

    TEST_F(AETreeManipulatorRelationalTest, RemoveSelectNodeLetsTheOperandTakeItsPlace)
    {
        struct Case
        {
            const char* m_parent;
            const char* m_after;
        };
        const Case CASES[] = {
            { "distinct", "Distinct(a)" },
            { "select", "Select[a.uid = 2](a)" },
            { "join-right", "JoinI[a.id = b.id](b, a)" },
            { "cross-left", "Cross(a, b)" },
            { "union", "Union(b, a)" },
        };
        for (const Case& c : CASES)
        {
            SCOPED_TRACE(c.m_parent);
            const std::string parent(c.m_parent);
            // TRUE filters nothing, so taking this selection away leaves the result as it was. The
            // raw pointer is fetched now because the handle is moved into one of the parents
            // below.
            RelPtr select = Select(Tab("a"), Cond("TRUE"));
            AESelect* selectNode = AsSelect(select.Get());
            RelPtr tree;
            if ("distinct" == parent)
            {
                tree.Reset(new AEDistinct(std::move(select)));
            }
            else if ("select" == parent)
            {
                tree = Select(std::move(select), Cond("a.uid = 2"));
            }
            else if ("join-right" == parent)
            {
                RelPtr b = Tab("b");
                tree = Join(AE_INNER_JOIN, std::move(b), std::move(select), Cond("a.id = b.id"));
            }
            else if ("cross-left" == parent)
            {
                tree = Cross(std::move(select), Tab("b"));
            }
            else
            {
                tree.Reset(new AEUnion(m_engine.GetContext().GetCustomBehaviorProvider()->GetCoercionHandler(), Tab("b"),
                                       std::move(select), false));
            }
            AETreeManipulator::RemoveSelectNode(selectNode);
            EXPECT_EQ(c.m_after, Shape(tree.Get()));
            // The outer node is the direct parent once the selection is gone; a link left pointing
            // at the selection would not show in the printout.
            EXPECT_EQ(tree.Get(), Rel("a").GetParent());
        }
    }

    TEST_F(AETreeManipulatorRelationalTest, RefusedParentsKeepTheSelection)
    {
        SharedPtr<AEValueExpr> count = Val("5");
        RelPtr a = Tab("a");
        RelPtr top(new AETop(Select(std::move(a), Cond("a.id = 1")), count, false));
        const std::string before = Shape(top.Get());
        AESelect* select = AsSelect(top->GetChild(0));
        ExpectInvalidArgumentAt([&] { AETreeManipulator::RemoveSelectNode(select); }, MANIPULATOR_FILE);
        EXPECT_EQ(before, Shape(top.Get()));
        // Compares identity, which the printout cannot: the table still hangs under this very
        // selection, so the refusal came before the operand was unhooked.
        EXPECT_EQ(select, Rel("a").GetParent());
    }

    TEST_F(AETreeManipulatorRelationalTest, ASelectionOverACrossJoinBecomesAnInnerJoinInItsPlace)
    {
        // Left and right slot of a cross join, and directly under the query.
        RelPtr a = Tab("a");
        RelPtr b = Tab("b");
        RelPtr left = Select(Cross(std::move(a), std::move(b)), Cond("a.id = b.id"));
        AESelect* leftSelect = AsSelect(left.Get());
        RelPtr c = Tab("c");
        RelPtr d = Tab("d");
        RelPtr right = Select(Cross(std::move(c), std::move(d)), Cond("c.id = d.id"));
        AESelect* rightSelect = AsSelect(right.Get());
        RelPtr outer = Cross(std::move(left), std::move(right));
        AETreeManipulator::ConvertCrossJoinToJoin(*rightSelect);
        AETreeManipulator::ConvertCrossJoinToJoin(*leftSelect);
        EXPECT_EQ("Cross(JoinI[a.id = b.id](a, b), JoinI[c.id = d.id](c, d))", Shape(outer.Get()));

        RelPtr e = Tab("e");
        RelPtr f = Tab("f");
        AutoPtr<AEQuery> query = Query(Select(Cross(std::move(e), std::move(f)), Cond("e.id = f.id")));
        // Here the parent is a statement and not a relational node. The selection's condition
        // becomes the join's: Select[e.id = f.id](Cross(e, f)) turns into JoinI[e.id = f.id](e,
        // f).
        AETreeManipulator::ConvertCrossJoinToJoin(*AsSelect(query->GetChild(0)));
        EXPECT_EQ("Query(JoinI[e.id = f.id](e, f))", Shape(query.Get()));
        EXPECT_EQ(query.Get(), query->GetChild(0)->GetParent());
    }

    TEST_F(AETreeManipulatorRelationalTest, AJoinOnTrueBecomesACrossJoinInItsPlace)
    {
        RelPtr a = Tab("a");
        RelPtr b = Tab("b");
        RelPtr c = Tab("c");
        // An inner join on TRUE pairs each b row with each c row, which is what a cross join does.
        RelPtr inner = Join(AE_INNER_JOIN, std::move(b), std::move(c), Cond("TRUE"));
        AERelationalExpr* innerNode = inner.Get();
        // Its left neighbour is no join: the slot is found by identity.
        RelPtr outer = Join(AE_INNER_JOIN, std::move(a), std::move(inner), Cond("a.id = b.id"));
        // The call takes a handle although the outer join still holds the node, so for a while two
        // handles name the same join. The one passed in is a temporary, so no local goes on owning
        // the node afterwards.
        AETreeManipulator::ConvertJoinToCrossJoin(RelPtr(innerNode));
        EXPECT_EQ("JoinI[a.id = b.id](a, Cross(b, c))", Shape(outer.Get()));

        // A real condition: refused, nothing taken, the handle deletes nothing.
        AERelationalExpr* outerNode = outer.Get();
        // The selection owns the join from here on, which keeps it readable after the refusal; a
        // handle that deleted the join would break the next Shape.
        RelPtr select = Select(std::move(outer), Cond("a.uid = 1"));
        const std::string before = Shape(select.Get());
        ExpectInvalidOperationAt([&] { AETreeManipulator::ConvertJoinToCrossJoin(RelPtr(outerNode)); },
                                 "ConvertJoinToCrossJoin", MANIPULATOR_FILE);
        EXPECT_EQ(before, Shape(select.Get()));
        ExpectInvalidArgumentAt([] { AETreeManipulator::ConvertJoinToCrossJoin(RelPtr()); }, MANIPULATOR_FILE);
    }

    TEST_F(AETreeManipulatorRelationalTest, ANodeIsReplacedWithAnExpressionInEachSlotOfItsRelationalParent)
    {
        RelPtr a = Tab("a");
        AERelationalExpr* aNode = a.Get();
        RelPtr distinct(new AEDistinct(std::move(a)));
        AETreeManipulator::ReplaceNodeWithExpression(Tab("b"), aNode);
        EXPECT_EQ("Distinct(b)", Shape(distinct.Get()));
        EXPECT_EQ(distinct.Get(), Rel("b").GetParent());

        // Both operands of a binary parent, found by identity.
        RelPtr c = Tab("c");
        RelPtr d = Tab("d");
        AERelationalExpr* cNode = c.Get();
        AERelationalExpr* dNode = d.Get();
        RelPtr cross = Cross(std::move(c), std::move(d));
        // The right operand goes first, which catches a search that takes the first slot without
        // comparing: the two calls would then leave Cross(f, d).
        AETreeManipulator::ReplaceNodeWithExpression(Tab("e"), dNode);
        AETreeManipulator::ReplaceNodeWithExpression(Tab("f"), cNode);
        EXPECT_EQ("Cross(f, e)", Shape(cross.Get()));
        EXPECT_EQ(cross.Get(), Rel("e").GetParent());

        // The query of a WITH scope.
        RelPtr g = Tab("g");
        AERelationalExpr* gNode = g.Get();
        RelPtr scope(new AECommonTableExprScope(AutoPtr<AEWithClause>(new AEWithClause()), std::move(g), 1));
        AETreeManipulator::ReplaceNodeWithExpression(Tab("h"), gNode);
        EXPECT_EQ(scope.Get(), Rel("h").GetParent());
        // Together with the line above this checks the link both ways: h names the scope as its
        // parent, and the scope's child 1, the slot of its query, is h.
        EXPECT_EQ(Rel("h").GetParent()->GetChild(1), static_cast<AENode*>(&Rel("h")));
    }

    TEST_F(AETreeManipulatorRelationalTest, AReplacementUnderAParentOfAnotherKindChangesNothing)
    {
        // Directly under a statement: no relational parent.
        AutoPtr<AEQuery> query = Query(Tab("a"));
        AERelationalExpr* aNode = &Rel("a");
        // The error comes from the parent's GetAsRelationalExpr in AENode, since a query statement
        // is not a relational node. The table is still in place and serves the next call.
        ExpectInvalidOperationAt([&] { AETreeManipulator::ReplaceNodeWithExpression(Tab("b"), aNode); },
                                 "GetAsRelationalExpr", "AETree/AENode");
        EXPECT_EQ("Query(a)", Shape(query.Get()));

        // The parent is still the query, yet the error is a different one: an empty replacement is
        // refused before the parent's kind is looked at.
        ExpectInvalidArgumentAt([&] { AETreeManipulator::ReplaceNodeWithExpression(RelPtr(), aNode); }, MANIPULATOR_FILE);
        EXPECT_EQ("Query(a)", Shape(query.Get()));
    }

    TEST_F(AETreeManipulatorRelationalTest, ASubQueryOfAPredicateIsExchangedAndHandedBack)
    {
        RelPtr t = Tab("t");
        const char* const CONDITIONS[] = { "EXISTS (SELECT id FROM T)", "t.id IN (SELECT id FROM T)",
                                           "t.id > ALL (SELECT id FROM T)" };
        const char* const AFTER[] = { "EXISTS r", "t.id IN r", "t.id > ALL r" };
        for (size_t i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(CONDITIONS[i]);
            CondPtr predicate = Cond(CONDITIONS[i]);
            // The sub-query is the last child in all three predicates: EXISTS has no operand
            // before it, while IN and the quantified comparison have t.id first.
            AENode* subQuery = predicate->GetChild(predicate->GetChildCount() - 1);
            RelPtr taken = AETreeManipulator::ReplaceSubQueryNode(subQuery->GetAsRelationalExpr()->GetAsSubQuery(), Tab("r"));
            EXPECT_EQ(subQuery, taken.Get());
            EXPECT_EQ(AFTER[i], Shape(predicate.Get()));
            EXPECT_EQ(predicate.Get(), Rel("r").GetParent());
        }
    }

    TEST_F(AETreeManipulatorRelationalTest, ExpandedCommonTableExpressionsAreIndependentCopies)
    {
        // The clone validator re-binds only the engine's own nodes: a table
        // over a data-source table, and a condition on its first column.
        AETable* c = new AETable(SharedPtr<RURExtResultSet>(
            Vireo::TestSqlEngine::MakeDataSourceTable("c", Vireo::TestSqlEngine::CatalogColumns("T")).Get()));
        // Parsed with a literal on the left, which the next line exchanges: element 0 of the left
        // value list becomes column 0 of the table, so 2 = 1 turns into c.id = 1.
        CondPtr condition = Cond("2 = 1");
        condition->GetChild(0)->GetAsValueList()->ReplaceNode(0, SharedPtr<AEValueExpr>(new AEColumn(c, 0, m_scope)));
        AutoPtr<AEWithClause> with(new AEWithClause());
        with->AddCommonTableExpression(AutoPtr<AENamedRelationalExpr>(
            Sub(Select(RelPtr(c), std::move(condition))).Relinquish()->GetAsNamedRelationalExpr()));
        AECommonTableExpr reference(AEWithClause::CTERef(*with, 0));
        AutoPtr<AENamedRelationalExpr> first = AETreeManipulator::ExpandCommonTableExpressionReference(reference);
        AutoPtr<AENamedRelationalExpr> second = AETreeManipulator::ExpandCommonTableExpressionReference(reference);
        EXPECT_NE(first.Get(), second.Get());
        EXPECT_EQ("Sub(Select[c.id = 1](c))", Shape(first.Get()));
        EXPECT_EQ(Shape(with->GetChild(0)), Shape(second.Get()));
        // Each copy's condition reads its own copy of the table.
        AESelect* firstSelect = AsSelect(first->GetChild(0));
        // The mark works as a tracer: set on the first copy's condition, it would turn up in the
        // second copy or in the WITH entry if they shared the node.
        firstSelect->GetSelectCond()->SetHasBeenOptimized(true);
        EXPECT_FALSE(AsSelect(second->GetChild(0))->GetSelectCond()->HasBeenOptimized());
        EXPECT_FALSE(AsSelect(with->GetChild(0)->GetChild(0))->GetSelectCond()->HasBeenOptimized());
        // Child 0 of the comparison is its left value list, and that one's child 0 is the column.
        // It has to read from the copied table; a column still bound to the original would tie the
        // copy to the WITH clause.
        AENode* copiedColumn = firstSelect->GetSelectCond()->GetChild(0)->GetChild(0);
        EXPECT_EQ(firstSelect->GetOperand(), copiedColumn->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr());
    }
}
