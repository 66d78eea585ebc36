/*
 * Builds executable boolean expressions from algebraic ones by double dispatch. Build lets the
 * node call the Visit method for its kind; that method gets the expression from the materializer
 * and leaves it in m_etBoolExpr, and Build moves it on to the caller. The member is the only
 * channel between the two steps. One Materialize builds a node whole; the other takes a tree of
 * ANDs apart and joins only the selected conjuncts again.
 */
#include "SQLEngine/Executor/Materializer/ETBooleanExprMaterializer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const BOOLEAN_DISPATCH_FILE = "Executor/Materializer/ETBooleanExprMaterializer";
    }

    ETBooleanExprMaterializer::ETBooleanExprMaterializer(ETMaterializer* in_materializer) :
        m_materializer(in_materializer)
    {
        if (nullptr == in_materializer)
        {
            SE_THROW_INVALID_ARG(BOOLEAN_DISPATCH_FILE);
        }
    }

    ETBooleanExprMaterializer::~ETBooleanExprMaterializer()
    {
    }

    AutoPtr<ETBooleanExpr> ETBooleanExprMaterializer::Materialize(AEBooleanExpr* in_node)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG(BOOLEAN_DISPATCH_FILE);
        }
        return Build(*in_node);
    }

    // Conjuncts are matched by address, so in_conjuncts must hold nodes of this very tree; a leaf
    // outside the set is dropped without an error. From (a AND b) AND (c OR d) with the set {a, c
    // OR d} comes a AND (c OR d).
    AutoPtr<ETBooleanExpr> ETBooleanExprMaterializer::Materialize(AEBooleanExpr* in_node,
                                                                  const std::set<AEBooleanExpr*>& in_conjuncts)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG(BOOLEAN_DISPATCH_FILE);
        }
        // Left operands are popped first, so the selected conjuncts come in
        // their left-to-right order.
        std::vector<AEBooleanExpr*> pending(1, in_node);
        std::vector<AEBooleanExpr*> selected;
        while (!pending.empty())
        {
            AEBooleanExpr* node = pending.back();
            pending.pop_back();
            // An AND is split before the set is consulted, so listing the AND itself selects
            // nothing. An OR or NOT counts as one leaf, even with ANDs below it.
            if (AE_NT_BX_AND == node->GetNodeType())
            {
                AEAnd* conjunction = node->GetAsAnd();
                // For (a AND b) AND c the stack becomes [c, a AND b], then [c, b, a]; popped from
                // the end, the leaves come as a, b, c.
                pending.push_back(conjunction->GetRightOperand());
                pending.push_back(conjunction->GetLeftOperand());
                continue;
            }
            if (in_conjuncts.end() != in_conjuncts.find(node))
            {
                selected.push_back(node);
            }
        }
        // A conjunct that runs a sub-query goes after the others, which are
        // cheap beside it and may reject the row first: each of them is
        // evaluated for every row, the sub-query only for the rows they pass.
        std::stable_partition(selected.begin(), selected.end(),
                              [](AEBooleanExpr* in_conjunct) { return !ETMaterializerUtils::HoldsSubquery(*in_conjunct); });
        // Built last to first, each new one the left operand: the chain nests
        // to the right and ETAnd evaluates it in the order above. A filter
        // takes its row only on TRUE, so each AND of the chain stops at
        // UNKNOWN as at FALSE.
        AutoPtr<ETBooleanExpr> result;
        // With a, b, c selected, the result is first c, then b AND c, then a AND (b AND c).
        for (std::vector<AEBooleanExpr*>::reverse_iterator it = selected.rbegin(); selected.rend() != it; ++it)
        {
            // Only the conjuncts go through Build and are recorded on their algebraic nodes; the
            // ANDs joined below are new and no algebraic node is told of them.
            AutoPtr<ETBooleanExpr> conjunct = Build(**it);
            if (result.IsNull())
            {
                result = std::move(conjunct);
            }
            else
            {
                result.Reset(new ETAnd(std::move(conjunct), std::move(result), true));
            }
        }
        // With nothing selected the caller still gets an expression, one that is constantly true,
        // and not null.
        if (result.IsNull())
        {
            result.Reset(new ETBooleanTrue());
        }
        return result;
    }

    AutoPtr<ETBooleanExpr> ETBooleanExprMaterializer::Build(AEBooleanExpr& in_node)
    {
        in_node.AcceptVisitor(*this);
        VIREO_ASSERT_MSG(!m_etBoolExpr.IsNull(), "%s", "!m_etBoolExpr.IsNull()");
        // The node gets a plain pointer while the caller gets ownership, so the pointer is good
        // only as long as the expression is kept. It must be set before the move, which empties
        // m_etBoolExpr.
        in_node.SetMaterializedExpr(m_etBoolExpr.Get());
        return std::move(m_etBoolExpr);
    }

    // Reached only for an AND that is built whole: the conjunct selection never passes one to
    // Build.
    void ETBooleanExprMaterializer::VisitAnd(AEAnd* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeAnd(in_node);
    }

    void ETBooleanExprMaterializer::VisitBooleanTrue(AEBooleanTrue* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeBooleanTrue(in_node);
    }

    void ETBooleanExprMaterializer::VisitComparison(AEComparison* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeComparison(in_node);
    }

    void ETBooleanExprMaterializer::VisitExistsPredicate(AEExistsPredicate* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeExistsPredicate(in_node);
    }

    void ETBooleanExprMaterializer::VisitInPredicate(AEInPredicate* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeInPredicate(in_node);
    }

    void ETBooleanExprMaterializer::VisitLikePredicate(AELikePredicate* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeLikePredicate(in_node);
    }

    void ETBooleanExprMaterializer::VisitNot(AENot* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeNot(in_node);
    }

    void ETBooleanExprMaterializer::VisitNullPredicate(AENullPredicate* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeNullPredicate(in_node);
    }

    void ETBooleanExprMaterializer::VisitOr(AEOr* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeOr(in_node);
    }

    void ETBooleanExprMaterializer::VisitQuantifiedComparison(AEQuantifiedComparison* in_node)
    {
        m_etBoolExpr = m_materializer->MaterializeQuantifiedComparison(in_node);
    }
}
}
