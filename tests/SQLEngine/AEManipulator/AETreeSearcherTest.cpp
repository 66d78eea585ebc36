/*
 * Checks the static searches of AETreeSearcher on a small tree that SetUp builds anew for each
 * test: a selection with an AND condition over a cross join of a and b. The tests pick nodes out
 * of that tree by child position, by relation name or through the selection condition, and expect
 * a pointer, a flag or a set back. Results are compared by node address, so a relation that merely
 * has the same name counts as a different node.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AEManipulator/AERewriteFixture.h"
#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/EngineInternalErrors.h"

using namespace Vireo::SQLEngine;
using EngineTestHelpers::ExpectAssertion;

namespace
{
    class AETreeSearcherTest : public EngineTestHelpers::AERewriteFixture
    {
    protected:
        // Select[(a.id = 1 AND EXISTS Sub(S))](Cross(a, b)).
        void SetUp() override
        {
            RelPtr a = Tab("a");
            RelPtr b = Tab("b");
            m_tree = Select(Cross(std::move(a), std::move(b)), Cond("(a.id = 1) AND (EXISTS (SELECT id FROM T))"));
        }

        // Borrowed from m_tree, so the pointer is good only while the tree keeps its selection at
        // the root.
        AEBooleanExpr* Condition()
        {
            return m_tree->GetAsSelect()->GetSelectCond();
        }

        RelPtr m_tree;
    };

    TEST_F(AETreeSearcherTest, FindSubtreeComparesByIdentity)
    {
        AENode* cross = m_tree->GetChild(0);
        EXPECT_EQ(cross, AETreeSearcher::FindSubtree(cross, cross));
        EXPECT_EQ(&Rel("a"), AETreeSearcher::FindSubtree(m_tree.Get(), &Rel("a")));
        // The condition refers to a through a column, but the relation node itself hangs under the
        // cross join, so it is no part of this subtree.
        EXPECT_EQ(nullptr, AETreeSearcher::FindSubtree(Condition(), &Rel("a")));
        RelPtr twin = Tab("a");
        // The twin has the same name as a node in the tree but another address, which is enough
        // for no match.
        EXPECT_EQ(nullptr, AETreeSearcher::FindSubtree(m_tree.Get(), twin.Get()));
    }

    TEST_F(AETreeSearcherTest, TypeSearchesStopBelowStopTypesButMatchThem)
    {
        const std::set<AENodeType> subQueries = { AE_NT_RX_SUBQUERY };
        EXPECT_TRUE(AETreeSearcher::FindNodeTypeInTree(AE_NT_RX_SELECT, m_tree.Get()));
        EXPECT_TRUE(AETreeSearcher::FindNodeTypeInTree(AE_NT_VX_COLUMN, m_tree.Get()));
        EXPECT_FALSE(AETreeSearcher::FindNodeTypeInTree(AE_NT_RX_JOIN, m_tree.Get()));
        // The sub-query's relation is a table node too; only the outer ones
        // count once the search stops at the sub-query.
        EXPECT_TRUE(AETreeSearcher::FindNodeTypeInTreeBeforeNodes(AE_NT_BX_COMPARISON, subQueries, m_tree.Get()));
        EXPECT_TRUE(AETreeSearcher::FindNodeTypeInTreeBeforeNodes(AE_NT_RX_SUBQUERY, subQueries, m_tree.Get()));
        // Starting at the condition leaves out a and b, so the one table below is T inside the
        // sub-query: hidden by the stop set here, found by the plain search in the next check.
        EXPECT_FALSE(AETreeSearcher::FindNodeTypeInTreeBeforeNodes(AE_NT_RX_TABLE, subQueries, Condition()));
        EXPECT_TRUE(AETreeSearcher::FindNodeTypeInTree(AE_NT_RX_TABLE, Condition()));

        EXPECT_EQ(m_tree.Get(), AETreeSearcher::FindSubTreeOfType(m_tree.Get(), AE_NT_RX_SELECT));
        // Both a and b are tables; the left operand of the cross join is the one returned.
        EXPECT_EQ(&Rel("a"), AETreeSearcher::FindSubTreeOfType(m_tree.Get(), AE_NT_RX_TABLE));
        EXPECT_EQ(nullptr, AETreeSearcher::FindSubTreeOfType(m_tree.Get(), AE_NT_RX_JOIN));
    }

    TEST_F(AETreeSearcherTest, OnlyColumnReferencesReferToARelation)
    {
        EXPECT_TRUE(AETreeSearcher::IsRelationReferencedInSubTree(&Rel("a"), Condition()));
        EXPECT_FALSE(AETreeSearcher::IsRelationReferencedInSubTree(&Rel("b"), Condition()));
        // The cross join holds both relations but refers to neither.
        EXPECT_FALSE(AETreeSearcher::IsRelationReferencedInSubTree(&Rel("a"), m_tree->GetChild(0)));
        // One referenced relation is enough: b is not used in the condition, but a is. With b
        // alone, or with an empty set, the answer is false.
        EXPECT_TRUE(AETreeSearcher::AreRelationsReferencedInSubTree({ &Rel("b"), &Rel("a") }, Condition()));
        EXPECT_FALSE(AETreeSearcher::AreRelationsReferencedInSubTree({ &Rel("b") }, m_tree.Get()));
        EXPECT_FALSE(AETreeSearcher::AreRelationsReferencedInSubTree({}, m_tree.Get()));
        // Another FROM occurrence of the same table inside a sub-query is
        // another relation.
        AERelationalExpr* outerA = &Rel("a");
        // From here on Rel("a") stands for the new relation, which is why the address of the outer
        // one is taken first.
        RelPtr innerA = Tab("a");
        CondPtr exists(new AEExistsPredicate(Sub(Select(std::move(innerA), Cond("a.id = 1")))));
        EXPECT_FALSE(AETreeSearcher::IsRelationReferencedInSubTree(outerA, exists.Get()));
        EXPECT_TRUE(AETreeSearcher::IsRelationReferencedInSubTree(&Rel("a"), exists.Get()));
        // The expected text tells which of the two arguments was refused.
        ExpectAssertion([this] { AETreeSearcher::IsRelationReferencedInSubTree(nullptr, Condition()); },
                        "in_relationalExpr");
        ExpectAssertion([this] { AETreeSearcher::IsRelationReferencedInSubTree(&Rel("a"), nullptr); }, "in_subtree");
    }

    TEST_F(AETreeSearcherTest, AllRelationsOfASubtreeIncludeTheRootAndSubQueries)
    {
        // A lone table yields itself, so the root is part of the result.
        EXPECT_EQ(std::set<AERelationalExpr*>({ &Rel("a") }), AETreeSearcher::GetAllRelationsInSubtree(&Rel("a")));
        const std::set<AERelationalExpr*> all = AETreeSearcher::GetAllRelationsInSubtree(m_tree.Get());
        // Select, cross join, a, b, the sub-query and its table.
        EXPECT_EQ(6u, all.size());
        EXPECT_EQ(1u, all.count(m_tree.Get()));
        EXPECT_EQ(1u, all.count(&Rel("b")));
        ExpectAssertion([] { AETreeSearcher::GetAllRelationsInSubtree(nullptr); }, "in_root");
    }
}
