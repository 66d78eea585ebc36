/*
 * Walks a value expression tree and rebuilds it in place, as the shared base of
 * AEValueExprComposer and AEValueExprOuterRefProcessor. Rewrite dispatches a node to its visit
 * method, which leaves the replacement in m_result through SetResult. Most compound nodes first
 * ask the derived class's CreateEquivalent for a replacement of the whole node, and only on a miss
 * rewrite their children through RewriteOperand, RewriteOperandList and RewriteCondition. Leaves
 * are kept unchanged.
 */
#include "SQLEngine/AEBuilder/Value/AEValueExprRewriter.h"

#include <vector>

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENativeValueExpr.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AECaseSharedValue.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEValueExprRewriter::AEValueExprRewriter(const SharedPtr<AEQueryScope>& in_queryScope) :
        m_queryScope(in_queryScope)
    {
        // The derived rewriters dereference the scope without a check of their own, so it must not
        // be null.
        VIREO_ASSERT(!in_queryScope.IsNull());
    }

    AEValueExprRewriter::~AEValueExprRewriter()
    {
    }

    SharedPtr<AEValueExpr> AEValueExprRewriter::Rewrite(AENode* in_node)
    {
        VIREO_ASSERT(in_node);
        // Each visit that returns normally must call SetResult exactly once: a second call trips
        // the assertion there, and none trips the one below.
        m_result = SharedPtr<AEValueExpr>();
        in_node->AcceptVisitor(*this);
        VIREO_ASSERT(!m_result.IsNull());
        SharedPtr<AEValueExpr> result = m_result;
        // Clearing the member drops the extra reference and lets the same rewriter take the next
        // list item.
        m_result = SharedPtr<AEValueExpr>();
        return result;
    }

    void AEValueExprRewriter::SetResult(const SharedPtr<AEValueExpr>& in_result)
    {
        VIREO_ASSERT(m_result.IsNull());
        m_result = in_result;
    }

    void AEValueExprRewriter::RewriteBinary(BinaryValueNode* in_valueExpr)
    {
        // The whole node has to be tried before its operands. With GROUP BY a + 1, the expression
        // a + 1 matches here; going to the operands first would reach the bare column a, which is
        // no grouping expression, and fail.
        if (CreateEquivalent(in_valueExpr))
        {
            return;
        }
        // The rewritten operand is held in a local before the slot is emptied, so a node that
        // comes back unchanged stays alive. If the rewrite throws, the old operand is still in its
        // slot.
        SharedPtr<AEValueExpr> left = RewriteOperand(*in_valueExpr->GetLeftOperand());
        in_valueExpr->TakeLeftOperand();
        in_valueExpr->SetLeftOperand(left);
        RewriteRight(in_valueExpr);
    }

    void AEValueExprRewriter::RewriteRight(BinaryValueNode* in_valueExpr)
    {
        SharedPtr<AEValueExpr> right = RewriteOperand(*in_valueExpr->GetRightOperand());
        in_valueExpr->TakeRightOperand();
        in_valueExpr->SetRightOperand(right);
        // This sets the result for RewriteBinary as well, so that method must not set one after
        // calling here.
        SetResult(SharedPtr<AEValueExpr>(in_valueExpr));
    }

    // CallT needs only HasArguments and GetArguments besides being a value expression, which lets
    // built-in and custom scalar functions share this code.
    template <typename CallT>
    void AEValueExprRewriter::RewriteCall(CallT* in_call)
    {
        if (CreateEquivalent(in_call))
        {
            return;
        }
        // A call without arguments may hold an empty list: nothing to do.
        if (in_call->HasArguments() && (0 != in_call->GetArguments()->GetChildCount()))
        {
            RewriteOperandList(*in_call->GetArguments());
        }
        SetResult(SharedPtr<AEValueExpr>(in_call));
    }

    template <typename CaseT>
    void AEValueExprRewriter::RewriteElse(CaseT* in_case)
    {
        // CASE without ELSE has nothing to rewrite. The result is left to the calling visit method
        // in either case.
        if (!in_case->HasElseClause())
        {
            return;
        }
        SharedPtr<AEValueExpr> elseExpr = RewriteOperand(*in_case->GetElseClause());
        in_case->TakeElseClause();
        in_case->SetElseClause(elseExpr);
    }

    void AEValueExprRewriter::RewriteUnary(AEUnaryValueExpr* in_valueExpr, bool in_tryWhole)
    {
        // With in_tryWhole false the node itself is always kept and only its operand may be
        // replaced.
        if (in_tryWhole && CreateEquivalent(in_valueExpr))
        {
            return;
        }
        SharedPtr<AEValueExpr> operand = RewriteOperand(*in_valueExpr->GetOperand());
        in_valueExpr->TakeOperand();
        in_valueExpr->SetOperand(operand);
        SetResult(SharedPtr<AEValueExpr>(in_valueExpr));
    }

    void AEValueExprRewriter::KeepAsIs(AEValueExpr* in_valueExpr)
    {
        SetResult(SharedPtr<AEValueExpr>(in_valueExpr));
    }

    void AEValueExprRewriter::VisitAdd(AEAdd* in_node)
    {
        RewriteBinary(in_node);
    }

    void AEValueExprRewriter::VisitSubtract(AESubtract* in_node)
    {
        RewriteBinary(in_node);
    }

    void AEValueExprRewriter::VisitMultiply(AEMultiply* in_node)
    {
        RewriteBinary(in_node);
    }

    void AEValueExprRewriter::VisitDivide(AEDivide* in_node)
    {
        RewriteBinary(in_node);
    }

    void AEValueExprRewriter::VisitNegate(AENegate* in_node)
    {
        RewriteUnary(in_node, true);
    }

    void AEValueExprRewriter::VisitRename(AERename* in_node)
    {
        // A rename is never matched as a whole.
        RewriteUnary(in_node, false);
    }

    void AEValueExprRewriter::VisitScalarFn(AEScalarFn* in_node)
    {
        RewriteCall(in_node);
    }

    void AEValueExprRewriter::VisitCustomScalarFn(AECustomScalarFn* in_node)
    {
        RewriteCall(in_node);
    }

    void AEValueExprRewriter::VisitNativeValueExpr(AENativeValueExpr* in_node)
    {
        if (CreateEquivalent(in_node))
        {
            return;
        }
        // The empty list is filtered out because RewriteOperandList throws on one in both derived
        // rewriters.
        if (in_node->HasParamsList() && (0 != in_node->GetParamList()->GetChildCount()))
        {
            RewriteOperandList(*in_node->GetParamList());
        }
        SetResult(SharedPtr<AEValueExpr>(in_node));
    }

    void AEValueExprRewriter::VisitSimpleCase(AESimpleCase* in_node)
    {
        // A CASE that is itself a grouping expression is replaced whole, so its branches are not
        // visited.
        if (CreateEquivalent(in_node))
        {
            return;
        }
        SharedPtr<AEValueExpr> operand = RewriteOperand(*in_node->GetCaseOperand());
        in_node->TakeCaseOperand();
        in_node->SetCaseOperand(operand);
        // The list holds WHEN clause nodes, so each comes back through VisitSimpleWhenClause. No
        // check for an empty list is needed for lists from AEWhenClauseListBuilder, which refuses
        // to build one.
        RewriteOperandList(*in_node->GetWhenClauseList());
        RewriteElse(in_node);
        SetResult(SharedPtr<AEValueExpr>(in_node));
    }

    void AEValueExprRewriter::VisitSearchedCase(AESearchedCase* in_node)
    {
        if (CreateEquivalent(in_node))
        {
            return;
        }
        RewriteOperandList(*in_node->GetWhenClauseList());
        RewriteElse(in_node);
        SetResult(SharedPtr<AEValueExpr>(in_node));
    }

    void AEValueExprRewriter::VisitSimpleWhenClause(AESimpleWhenClause* in_node)
    {
        // The WHEN value is the left operand and the THEN result the right one, both plain value
        // expressions, so the binary path fits.
        RewriteBinary(in_node);
    }

    void AEValueExprRewriter::VisitSearchedWhenClause(AESearchedWhenClause* in_node)
    {
        if (CreateEquivalent(in_node))
        {
            return;
        }
        // The condition is rewritten where it stands.
        RewriteCondition(*in_node->GetLeftOperand());
        // Only the THEN result can be replaced by another node. RewriteBinary cannot serve here,
        // since the left operand is a boolean expression and not a value.
        SharedPtr<AEValueExpr> result = RewriteOperand(*in_node->GetRightOperand());
        in_node->TakeRightOperand();
        in_node->SetRightOperand(result);
        SetResult(SharedPtr<AEValueExpr>(in_node));
    }

    void AEValueExprRewriter::VisitLiteral(AELiteral* in_node)
    {
        KeepAsIs(in_node);
    }

    void AEValueExprRewriter::VisitIntervalLiteral(AEIntervalLiteral* in_node)
    {
        KeepAsIs(in_node);
    }

    void AEValueExprRewriter::VisitNull(AENull* in_node)
    {
        KeepAsIs(in_node);
    }

    void AEValueExprRewriter::VisitCaseSharedValue(AECaseSharedValue* in_node)
    {
        KeepAsIs(in_node);
    }

    void AEValueExprRewriter::VisitParameter(AEParameter* in_node)
    {
        KeepAsIs(in_node);
    }

    void AEValueExprRewriter::VisitValueSubQuery(AEValueSubQuery* in_node)
    {
        // A scalar sub-query was processed when its own block was built.
        KeepAsIs(in_node);
    }

    void AEValueExprRewriter::DefaultVisit(AENode* in_node)
    {
        // A node kind that ends up here is refused with the same error as a non-grouping column,
        // naming the node by its log string. A new kind of value expression therefore needs a
        // visit method of its own.
        const std::vector<vireo_wstring> params(1, in_node->GetLogString());
        SETHROW(SESqlErrorException(SE_ERR_NON_GROUPING_COL, params));
    }
}
}
