/*
 * Walks the clauses of a condition, that is, the operands its top-level ANDs join, from left to
 * right, and lets the caller take clauses out on the way. GetNextClause works out the following
 * clause before it hands out the current one, so a removal does not disturb the walk.
 * RemoveCurClause works on the clause handed out last and needs a GetNextClause before each use.
 * Reset starts over on whatever is left.
 */
#include "SQLEngine/AEOptimizer/AECNFWalker.h"

#include <utility>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using Vireo::Support::AutoPtr;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const CNF_WALKER_SOURCE = "AEOptimizer/AECNFWalker";

    // Recursion on the left, iteration down the right: conditions grow as
    // left-deep chains of ANDs.
    vireo_uint32 CountClause(const AEBooleanExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        vireo_uint32 count = 0;
        const AEBooleanExpr* node = in_node;
        while (AE_NT_BX_AND == node->GetNodeType())
        {
            const AEAnd* andNode = node->GetAsAnd();
            VIREO_ASSERT(andNode);
            count += CountClause(andNode->GetLeftOperand());
            node = andNode->GetRightOperand();
            VIREO_ASSERT(node);
        }
        // The node that ends the loop is itself a clause, hence the one added. For (A AND B) AND C
        // the left operand adds 2 and the loop ends on C, which gives 3.
        return count + 1;
    }

    // The operand of in_parent that in_child is, taken out.
    AutoPtr<AEBooleanExpr> TakeChildOfAnd(AEAnd* in_parent, const AEBooleanExpr* in_child)
    {
        VIREO_ASSERT(in_parent);
        VIREO_ASSERT(in_child);
        VIREO_ASSERT(in_child->GetParent() == in_parent);
        return (in_parent->GetLeftOperand() == in_child) ? in_parent->TakeLeftOperand()
                                                         : in_parent->TakeRightOperand();
    }
}

    AECNFWalker::AECNFWalker(AutoPtr<AEBooleanExpr>& io_condition) :
        m_condition(io_condition), m_curClause(nullptr), m_nextClause(nullptr)
    {
        if (m_condition.IsNull())
        {
            SE_THROW_INVALID_ARG(CNF_WALKER_SOURCE);
        }
        m_nextClause = FindLeftMostClause(m_condition.Get());
    }

    vireo_uint32 AECNFWalker::GetClauseCount() const
    {
        return CountClause(m_condition.Get());
    }

    AEBooleanExpr* AECNFWalker::GetNextClause()
    {
        if (nullptr == m_nextClause)
        {
            SE_THROW_INVALID_OPR("GetNextClause", CNF_WALKER_SOURCE);
        }
        m_curClause = m_nextClause;
        PrepareNextClause();
        return m_curClause;
    }

    // Closes the gap by putting the clause's sibling where their AND stood: taking B out of (A AND
    // B) AND C leaves A AND C. The sibling is relinked, not copied, so m_nextClause stays valid.
    // m_curClause is cleared first, so a second call without a GetNextClause in between throws.
    AutoPtr<AEBooleanExpr> AECNFWalker::RemoveCurClause()
    {
        if (nullptr == m_curClause)
        {
            SE_THROW_INVALID_OPR("RemoveCurClause", CNF_WALKER_SOURCE);
        }
        AEBooleanExpr* clause = m_curClause;
        m_curClause = nullptr;
        if (clause == m_condition.Get())
        {
            return AutoPtr<AEBooleanExpr>(m_condition.Relinquish());
        }
        AEAnd* andNode = clause->GetParent()->GetAsBooleanExpr()->GetAsAnd();
        if (andNode == m_condition.Get())
        {
            AENode* rootParent = andNode->GetParent();
            AutoPtr<AEBooleanExpr> removed = TakeChildOfAnd(andNode, clause);
            // The clause is already out, so the operand still present is the sibling. It becomes
            // the whole condition and inherits the old root's parent link.
            AutoPtr<AEBooleanExpr> sibling =
                andNode->GetLeftOperand() ? andNode->TakeLeftOperand() : andNode->TakeRightOperand();
            sibling->SetParent(rootParent);
            m_condition = std::move(sibling);
            return removed;
        }
        AEAnd* grandParent = andNode->GetParent()->GetAsBooleanExpr()->GetAsAnd();
        // Both sides are noted before anything is taken, because taking an operand empties the
        // slot these comparisons read.
        const bool andOnLeft = (grandParent->GetLeftOperand() == andNode);
        const bool clauseOnLeft = (andNode->GetLeftOperand() == clause);
        AutoPtr<AEBooleanExpr> sibling = clauseOnLeft ? andNode->TakeRightOperand() : andNode->TakeLeftOperand();
        AutoPtr<AEBooleanExpr> removed = TakeChildOfAnd(grandParent, andNode);
        if (andOnLeft)
        {
            grandParent->SetLeftOperand(std::move(sibling));
        }
        else
        {
            grandParent->SetRightOperand(std::move(sibling));
        }
        removed->SetParent(nullptr);
        return removed;
    }

    // The clause pointers point into the condition just dropped, so they are cleared with it.
    // Reset copes with the empty condition that remains.
    void AECNFWalker::RemoveAll()
    {
        m_condition.Reset(nullptr);
        m_curClause = nullptr;
        m_nextClause = nullptr;
    }

    void AECNFWalker::Reset()
    {
        m_curClause = nullptr;
        m_nextClause = m_condition.IsNull() ? nullptr : FindLeftMostClause(m_condition.Get());
    }

    AEBooleanExpr* AECNFWalker::FindLeftMostClause(AEBooleanExpr* in_node) const
    {
        AEBooleanExpr* leftMost = in_node;
        VIREO_ASSERT(leftMost);
        while (AE_NT_BX_AND == leftMost->GetNodeType())
        {
            leftMost = leftMost->GetAsAnd()->GetLeftOperand();
            VIREO_ASSERT(leftMost);
        }
        return leftMost;
    }

    // Climbs from the current clause until it comes up from a left operand; the next clause is
    // then the leftmost one on the right. In (A AND B) AND C, B is a right operand, so the climb
    // goes on to the inner AND, which is a left operand, and finds C. From C it reaches the root,
    // and m_nextClause stays null.
    void AECNFWalker::PrepareNextClause()
    {
        VIREO_ASSERT(nullptr != m_curClause);
        // The condition may hang in a larger tree, so the climb must stop at its root and not run
        // into the nodes above.
        const AENode* rootParent = m_condition->GetParent();
        AEBooleanExpr* node = m_curClause;
        m_nextClause = nullptr;
        for (;;)
        {
            if (node == m_condition.Get())
            {
                return;
            }
            AENode* parent = node->GetParent();
            if (parent == rootParent)
            {
                return;
            }
            VIREO_ASSERT(AE_NT_BX_AND == parent->GetNodeType());
            AEAnd* andNode = parent->GetAsBooleanExpr()->GetAsAnd();
            if (andNode->GetLeftOperand() == node)
            {
                m_nextClause = FindLeftMostClause(andNode->GetRightOperand());
                return;
            }
            node = andNode;
        }
    }
}
}
