/*
 * Rewrites the references a sub-query makes to its enclosing blocks, while m_queryScope is the
 * scope of the sub-query itself. Columns and whole subexpressions resolved by an outer scope are
 * replaced by that scope's grouping proxies when its current clause demands it, and aggregates
 * over outer columns are registered with the outer scope. Whatever belongs to the sub-query's own
 * block is left for AEValueExprComposer. The walk comes from AEValueExprRewriter, and conditions
 * pass through AEBooleanExprOuterRefProcessor.
 */
#include "SQLEngine/AEBuilder/Value/AEValueExprOuterRefProcessor.h"

#include <vector>

#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprOuterRefProcessor.h"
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
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const OUTER_REF_PROCESSOR_FILE = "AEBuilder/Value/AEValueExprOuterRefProcessor";

    // Whether the columns a scope resolved must be read through its
    // grouping expressions while it builds its current clause.
    bool NeedsBeGroupingExpr(const Vireo::SQLEngine::AEQueryScope& in_scope)
    {
        using namespace Vireo::SQLEngine;
        // The answer depends on the clause the scope is building at the time of the call, so the
        // same column may need a proxy in one clause and not in another. In WHERE, for instance,
        // rows are not grouped yet and the default applies.
        switch (in_scope.GetCurrentClause())
        {
            case AE_QS_HAVING:
                // HAVING runs on groups, so this holds even if no aggregate has been registered.
                return true;
            case AE_QS_SELECT_LIST:
                return in_scope.HasAggregation();
            default:
                return false;
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEValueExprOuterRefProcessor::AEValueExprOuterRefProcessor(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEValueExprRewriter(in_queryScope)
    {
    }

    AEValueExprOuterRefProcessor::~AEValueExprOuterRefProcessor()
    {
    }

    SharedPtr<AEValueExpr> AEValueExprOuterRefProcessor::Process(AEValueExpr& in_valueExpr,
                                                                 const SharedPtr<AEQueryScope>& in_queryScope)
    {
        AEValueExprOuterRefProcessor processor(in_queryScope);
        return processor.Rewrite(&in_valueExpr);
    }

    void AEValueExprOuterRefProcessor::Process(AEValueList& in_list, const SharedPtr<AEQueryScope>& in_queryScope)
    {
        if (0 == in_list.GetChildCount())
        {
            SE_THROW_INVALID_ARG(OUTER_REF_PROCESSOR_FILE);
        }
        AEValueExprOuterRefProcessor processor(in_queryScope);
        for (vireo_uint32 i = 0; i < in_list.GetChildCount(); ++i)
        {
            // One processor can serve the whole list because Rewrite clears its result after each
            // item.
            in_list.ReplaceNode(i, processor.Rewrite(in_list.GetValueExpr(i)));
        }
    }

    SharedPtr<AEValueExpr> AEValueExprOuterRefProcessor::RewriteOperand(AEValueExpr& in_operand)
    {
        return Process(in_operand, m_queryScope);
    }

    void AEValueExprOuterRefProcessor::RewriteOperandList(AEValueList& in_list)
    {
        Process(in_list, m_queryScope);
    }

    void AEValueExprOuterRefProcessor::RewriteCondition(AEBooleanExpr& in_condition)
    {
        AEBooleanExprOuterRefProcessor::Process(in_condition, m_queryScope);
    }

    void AEValueExprOuterRefProcessor::VisitBooleanValue(AEBooleanValueExpr* in_node)
    {
        // Never matched whole: a condition is no grouping expression.
        VIREO_ASSERT(1 == in_node->GetChildCount());
        // The condition is changed in place, so this node remains the result.
        RewriteCondition(*in_node->GetChild(0)->GetAsBooleanExpr());
        SetResult(SharedPtr<AEValueExpr>(in_node));
    }

    bool AEValueExprOuterRefProcessor::CreateEquivalent(AEValueExpr* in_valueExpr)
    {
        // The scope test is the reverse of the composer's: own expressions are skipped and outer
        // ones are looked up in the scope that resolved them. If the outer block has GROUP BY t.a
        // + t.b and is building HAVING, an inner t.a + t.b becomes one outer proxy. Without this
        // whole match the walk would reach t.a alone and VisitColumn would raise an error.
        const SharedPtr<AEQueryScope> scope = AESemantics::FindUniqueQueryScope(*in_valueExpr, false);
        if (scope.IsNull() || (scope.Get() == m_queryScope.Get()) || !NeedsBeGroupingExpr(*scope))
        {
            return false;
        }
        const SharedPtr<AEProxyColumn> proxy = scope->ProxyGroupingExpr(in_valueExpr);
        if (proxy.IsNull())
        {
            return false;
        }
        SetResult(SharedPtr<AEValueExpr>(proxy.Get()));
        return true;
    }

    void AEValueExprOuterRefProcessor::VisitColumn(AEColumn* in_node)
    {
        const SharedPtr<AEQueryScope> qsResolved = in_node->GetQueryScopeResolved();
        VIREO_ASSERT(!qsResolved.IsNull());
        // A column of the sub-query's own block is not judged here; whether it must be grouped is
        // the composer's question.
        if (qsResolved.Get() == m_queryScope.Get())
        {
            SetResult(SharedPtr<AEValueExpr>(in_node));
            return;
        }
        // CreateEquivalent is not used for columns, because its false does not tell a missing
        // grouping match from a case where none is needed. Here a miss has to be an error.
        if (NeedsBeGroupingExpr(*qsResolved))
        {
            const SharedPtr<AEProxyColumn> proxy = qsResolved->ProxyGroupingExpr(in_node);
            if (proxy.IsNull())
            {
                const std::vector<vireo_wstring> params(1, AEUtils::GetQColString(in_node));
                SETHROW(SESqlErrorException(SE_ERR_NON_GROUPING_COL, params));
            }
            SetResult(SharedPtr<AEValueExpr>(proxy.Get()));
            return;
        }
        if (AE_QS_SELECT_LIST == qsResolved->GetCurrentClause())
        {
            VIREO_ASSERT(!qsResolved->HasAggregation());
            // The outer select list has no aggregation at this point, so the column stays
            // unchecked and is recorded with the outer scope instead.
            qsResolved->RegisterSelListSubQueryColRef(in_node);
        }
        SetResult(SharedPtr<AEValueExpr>(in_node));
    }

    void AEValueExprOuterRefProcessor::ProcessAggregate(AEValueExpr* in_aggregate, AEValueExpr& in_argument)
    {
        // The owner is found from the argument, not from where the aggregate is written: SUM(t.x)
        // inside a sub-query belongs to the outer block that resolved t.x. A null scope leaves the
        // aggregate with the sub-query.
        const SharedPtr<AEQueryScope> qsResolved = AESemantics::FindUniqueQueryScope(in_argument, true);
        if (qsResolved.IsNull() || (qsResolved.Get() == m_queryScope.Get()))
        {
            // The block's own aggregate: its composer registers it.
            SetResult(SharedPtr<AEValueExpr>(in_aggregate));
            return;
        }
        // An outer block can take in an aggregate only while it builds HAVING or its select list,
        // the clauses evaluated after grouping.
        VIREO_ASSERT((AE_QS_HAVING == qsResolved->GetCurrentClause()) ||
                     (AE_QS_SELECT_LIST == qsResolved->GetCurrentClause()));
        // The sub-query keeps what the outer scope returns in place of the aggregate, so its own
        // composer does not register it a second time.
        SetResult(SharedPtr<AEValueExpr>(qsResolved->AddAggrFunction(SharedPtr<AEValueExpr>(in_aggregate)).Get()));
    }

    void AEValueExprOuterRefProcessor::VisitAggrFunction(AEAggrFunction* in_node)
    {
        ProcessAggregate(in_node, *in_node->GetOperand());
    }

    void AEValueExprOuterRefProcessor::VisitCustomAggregateFn(AECustomAggregateFn* in_node)
    {
        ProcessAggregate(in_node, *in_node->GetOperand());
    }

    void AEValueExprOuterRefProcessor::VisitCountStarAggrFunction(AECountStarAggrFunction* in_node)
    {
        // COUNT(*) belongs to the block it is written in.
        SetResult(SharedPtr<AEValueExpr>(in_node));
    }
}
}
