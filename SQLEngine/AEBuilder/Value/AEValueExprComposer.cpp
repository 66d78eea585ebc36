/*
 * Rewrites the value expressions of one query block so that they read its grouping expressions and
 * aggregates through the block's AEQueryScope. AEValueExprRewriter walks the tree, and the methods
 * here decide what becomes of columns, aggregates, conditions and subexpressions that may match a
 * grouping expression as a whole. A match is replaced by the scope's proxy column, an aggregate by
 * what the scope returns on registering it. Aggregates of an outer block must have been moved
 * there by AEValueExprOuterRefProcessor before this pass.
 */
#include "SQLEngine/AEBuilder/Value/AEValueExprComposer.h"

#include <vector>

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprProcessor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const VALUE_EXPR_COMPOSER_FILE = "AEBuilder/Value/AEValueExprComposer";
}

namespace Vireo
{
namespace SQLEngine
{
    AEValueExprComposer::AEValueExprComposer(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEValueExprRewriter(in_queryScope)
    {
    }

    AEValueExprComposer::~AEValueExprComposer()
    {
    }

    SharedPtr<AEValueExpr> AEValueExprComposer::Compose(AEValueExpr& in_valueExpr,
                                                        const SharedPtr<AEQueryScope>& in_queryScope)
    {
        AEValueExprComposer composer(in_queryScope);
        // The result may be a proxy instead of in_valueExpr, so the caller has to put it back into
        // the tree itself.
        return composer.Rewrite(&in_valueExpr);
    }

    void AEValueExprComposer::Compose(AEValueList& in_list, const SharedPtr<AEQueryScope>& in_queryScope)
    {
        // An empty list is refused here, so callers with optional arguments check the child count
        // first, as RewriteCall does.
        if (0 == in_list.GetChildCount())
        {
            SE_THROW_INVALID_ARG(VALUE_EXPR_COMPOSER_FILE);
        }
        AEValueExprComposer composer(in_queryScope);
        for (vireo_uint32 i = 0; i < in_list.GetChildCount(); ++i)
        {
            in_list.ReplaceNode(i, composer.Rewrite(in_list.GetValueExpr(i)));
        }
    }

    SharedPtr<AEValueExpr> AEValueExprComposer::RewriteOperand(AEValueExpr& in_operand)
    {
        return Compose(in_operand, m_queryScope);
    }

    void AEValueExprComposer::RewriteOperandList(AEValueList& in_list)
    {
        Compose(in_list, m_queryScope);
    }

    void AEValueExprComposer::RewriteCondition(AEBooleanExpr& in_condition)
    {
        AEBooleanExprProcessor::Process(in_condition, m_queryScope);
    }

    void AEValueExprComposer::VisitBooleanValue(AEBooleanValueExpr* in_node)
    {
        // The whole value is tried first; after a miss the condition is rewritten in place and
        // this node stays as the result.
        if (CreateEquivalent(in_node))
        {
            return;
        }
        RewriteCondition(*in_node->GetChild(0)->GetAsBooleanExpr());
        SetResult(SharedPtr<AEValueExpr>(in_node));
    }

    bool AEValueExprComposer::CreateEquivalent(AEValueExpr* in_valueExpr)
    {
        // Only an expression whose single scope is this block is looked up. With GROUP BY a + b,
        // the sum a + b becomes one proxy; with GROUP BY a, b the lookup misses, and false sends
        // the rewriter down to match a and b one by one.
        const SharedPtr<AEQueryScope> scope = AESemantics::FindUniqueQueryScope(*in_valueExpr, false);
        if (scope.Get() != m_queryScope.Get())
        {
            return false;
        }
        const SharedPtr<AEProxyColumn> proxy = m_queryScope->ProxyGroupingExpr(in_valueExpr);
        if (proxy.IsNull())
        {
            return false;
        }
        SetResult(SharedPtr<AEValueExpr>(proxy.Get()));
        return true;
    }

    void AEValueExprComposer::VisitColumn(AEColumn* in_node)
    {
        // An outer column belongs to another block's grouping, so it is not checked against this
        // one.
        if (in_node->IsOuterRef())
        {
            SetResult(SharedPtr<AEValueExpr>(in_node));
            return;
        }
        if (CreateEquivalent(in_node))
        {
            return;
        }
        // GROUP BY a with a bare b in the select list ends here, as b matches no grouping
        // expression.
        const std::vector<vireo_wstring> params(1, AEUtils::GetQColString(in_node));
        SETHROW(SESqlErrorException(SE_ERR_NON_GROUPING_COL, params));
    }

    void AEValueExprComposer::ComposeAggregate(AEValueExpr* in_aggregate)
    {
        // The argument is not walked, so SUM(b) is accepted under GROUP BY a although b alone
        // would fail in VisitColumn. A null scope counts as this block.
        const SharedPtr<AEQueryScope> scope = AESemantics::FindUniqueQueryScope(*in_aggregate, true);
        if (!scope.IsNull() && (scope.Get() != m_queryScope.Get()))
        {
            // An outer block's aggregate was routed there before.
            SE_THROW_LOGIC_ERROR(VALUE_EXPR_COMPOSER_FILE);
        }
        SetResult(SharedPtr<AEValueExpr>(m_queryScope->AddAggrFunction(SharedPtr<AEValueExpr>(in_aggregate)).Get()));
    }

    void AEValueExprComposer::VisitAggrFunction(AEAggrFunction* in_node)
    {
        ComposeAggregate(in_node);
    }

    void AEValueExprComposer::VisitCustomAggregateFn(AECustomAggregateFn* in_node)
    {
        ComposeAggregate(in_node);
    }

    void AEValueExprComposer::VisitCountStarAggrFunction(AECountStarAggrFunction* in_node)
    {
        // There is no argument to derive a scope from, so the count goes straight to this block.
        SetResult(SharedPtr<AEValueExpr>(m_queryScope->AddAggrFunction(SharedPtr<AEValueExpr>(in_node)).Get()));
    }

    void AEValueExprComposer::VisitProxyColumn(AEProxyColumn* in_node)
    {
        SetResult(SharedPtr<AEValueExpr>(in_node));
    }
}
}
