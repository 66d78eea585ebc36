#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"

#include "SQLEngine/AEManipulator/AETreeManipulator.h"
#include "SQLEngine/AEManipulator/AETreeSearcher.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Relational/AECommonTableExprScope.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/ETPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/IPushDownSort.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const PUSH_DOWN_UTILS_SITE = "Executor/Materializer/ETMaterializerUtils";

    // A filter rewritten for the operand of a sub-query. The operators below
    // see the rewrite; the mark lands on the filter offered above, so that
    // its owner drops it from its residual condition.
    class PushDownFilterWrapper : public IPushDownFilter
    {
    public:
        PushDownFilterWrapper(IPushDownFilter* in_wrapped, AutoPtr<AEBooleanExpr> in_rewritten) :
            m_wrapped(in_wrapped), m_rewritten(std::move(in_rewritten))
        {
            VIREO_ASSERT_MSG(nullptr != in_wrapped, "%s", "in_wrapped");
            VIREO_ASSERT_MSG(!m_rewritten.IsNull(), "%s", "in_rewritten");
        }

        ~PushDownFilterWrapper() override
        {
        }

        AEBooleanExpr* GetFilter() override
        {
            return m_rewritten.Get();
        }

        void SetIsPushedDown() override
        {
            m_wrapped->SetIsPushedDown();
        }

        bool WasPushedDown() override
        {
            return m_wrapped->WasPushedDown();
        }

    private:
        PushDownFilterWrapper(const PushDownFilterWrapper&) = delete;
        PushDownFilterWrapper& operator=(const PushDownFilterWrapper&) = delete;

        // Not owned.
        IPushDownFilter* m_wrapped;

        AutoPtr<AEBooleanExpr> m_rewritten;
    };

    // The relation below the sub-query whose columns are the sub-query's:
    // sorts, TOP, DISTINCT and WITH scopes keep their operand's columns and
    // are passed through.
    AERelationalExpr* FindTopMostReferenceableOperand(AESubQuery* in_subQueryNode)
    {
        AERelationalExpr* topMostReferenceableOperand = in_subQueryNode->GetOperand();
        for (;;)
        {
            VIREO_ASSERT_MSG(nullptr != topMostReferenceableOperand, "%s", "topMostReferenceableOperand");
            switch (topMostReferenceableOperand->GetNodeType())
            {
                case AE_NT_RX_COMMON_TABLE_EXPR_SCOPE:
                    topMostReferenceableOperand =
                        static_cast<AECommonTableExprScope*>(topMostReferenceableOperand)->GetRightOperand();
                    break;
                case AE_NT_RX_DISTINCT:
                case AE_NT_RX_TOP:
                case AE_NT_RX_SORT:
                case AE_NT_RX_TOPNSORT:
                    topMostReferenceableOperand =
                        topMostReferenceableOperand->GetAsUnaryRelationalExpr()->GetOperand();
                    break;
                case AE_NT_RX_PROJECT:
                case AE_NT_RX_UNION:
                case AE_NT_RX_COMMON_TABLE_EXPR:
                case AE_NT_RX_NATIVE:
                case AE_NT_RX_TABLE:
                // A VALUES list in FROM: its rows are constants, so only the
                // sort goes on, as for a table.
                case AE_NT_RX_TABLECONSTRUCTOR:
                    return topMostReferenceableOperand;
                case AE_NT_RX_AGGREGATE:
                    // Only a PIVOT's aggregation stands below a sub-query
                    // with its columns as the sub-query's.
                    if (in_subQueryNode->IsInPivotClause())
                    {
                        return topMostReferenceableOperand;
                    }
                    SE_THROW_INVALID_OPR("PushDownThroughSubquery", PUSH_DOWN_UTILS_SITE);
                default:
                    SE_THROW_INVALID_OPR("PushDownThroughSubquery", PUSH_DOWN_UTILS_SITE);
            }
        }
    }

    // Replaces the first column of io_root (pre-order) that reads the
    // sub-query by a copy of the projection's expression for it; false when
    // none is left. The column taken out goes to the statement, since the
    // execution tree may still point at it.
    bool ReplaceOneSubQueryColumn(AEStatement& io_parentStatement, AEProject& in_projectionNode,
                                  const AESubQuery* in_subQueryNode, AENode* io_root)
    {
        AETreeWalker walker(io_root);
        while (walker.HasMore())
        {
            AENode* currNode = walker.GetNext();
            VIREO_ASSERT_MSG(nullptr != currNode, "%s", "currNode");
            AEColumn* column =
                (AE_NT_VX_COLUMN == currNode->GetNodeType()) ? currNode->GetAsValueExpr()->GetAsColumn() : nullptr;
            if ((nullptr == column) || (in_subQueryNode != column->GetNamedRelationalExpr()))
            {
                continue;
            }
            AEValueExpr* projected = in_projectionNode.GetProjectionList()->GetValueExpr(column->GetColumnNum());
            AutoPtr<AEValueExpr> replacement = ETMaterializerUtils::CloneValueExpr(projected);
            io_parentStatement.CacheValueExpr(AETreeManipulator::ReplaceValueExpr(column, std::move(replacement)));
            return true;
        }
        return false;
    }

    // The offered filter in terms of the projection's operand, on a copy;
    // the offered filter is left as it is.
    AutoPtr<AEBooleanExpr> RemoveProjections(AEStatement* in_parentStatement, AEProject* in_projectionNode,
                                             const AESubQuery* in_subQueryNode, IPushDownFilter* in_pushDownFilter)
    {
        VIREO_ASSERT_MSG(nullptr != in_parentStatement, "%s", "in_parentStatement");
        VIREO_ASSERT_MSG(nullptr != in_projectionNode, "%s", "in_projectionNode");
        VIREO_ASSERT_MSG(nullptr != in_pushDownFilter, "%s", "in_pushDownFilter");
        AutoPtr<AEBooleanExpr> rewritten = ETMaterializerUtils::CloneBooleanExpr(in_pushDownFilter->GetFilter());
        // Each replacement changes the tree under the walker, so every one
        // starts a new walk. The projection's expressions never read the
        // sub-query, so the rewrite ends.
        while (ReplaceOneSubQueryColumn(*in_parentStatement, *in_projectionNode, in_subQueryNode, rewritten.Get()))
        {
        }
        return rewritten;
    }

    // Each offered filter that reads the sub-query goes down rewritten, in a
    // wrapper io_wrappers owns; the others go down as offered.
    void PushFiltersBelowSubQueryProjection(ETMaterializer& in_materializer, AESubQuery* in_subQueryNode,
                                            AEProject* in_projectionNode, IPushDownContainer& in_parentContainer,
                                            ETPushDownContainer& io_operandContainer,
                                            AutoVector<IPushDownFilter>& io_wrappers)
    {
        for (IPushDownFilter* currFilter : in_parentContainer.GetFilters())
        {
            VIREO_ASSERT_MSG(nullptr != currFilter, "%s", "currFilter");
            VIREO_ASSERT_MSG(!currFilter->WasPushedDown(), "%s", "!currFilter->WasPushedDown()");
            if (!AETreeSearcher::IsRelationReferencedInSubTree(in_subQueryNode, currFilter->GetFilter()))
            {
                io_operandContainer.AddFilter(currFilter);
                continue;
            }
            AutoPtr<AEBooleanExpr> rewritten =
                RemoveProjections(in_materializer.GetExecutorContext()->GetCurrentlyMaterializingStatement(),
                                  in_projectionNode, in_subQueryNode, currFilter);
            AutoPtr<IPushDownFilter> wrapper(new PushDownFilterWrapper(currFilter, std::move(rewritten)));
            io_wrappers.push_back(wrapper.Get());
            IPushDownFilter* owned = wrapper.Relinquish();
            io_operandContainer.AddFilter(owned);
        }
    }
}

    void ETMaterializerUtils::SplitFilterForPushDown(AEBooleanExpr* in_filter, AutoVector<IPushDownFilter>& io_filters)
    {
        VIREO_ASSERT_MSG(nullptr != in_filter, "%s", "in_filter");
        if (AE_NT_BX_AND == in_filter->GetNodeType())
        {
            AEAnd* conjunction = in_filter->GetAsAnd();
            SplitFilterForPushDown(conjunction->GetLeftOperand(), io_filters);
            SplitFilterForPushDown(conjunction->GetRightOperand(), io_filters);
            return;
        }
        AutoPtr<IPushDownFilter> filter(new ETPushDownFilter(in_filter));
        io_filters.push_back(filter.Get());
        filter.Relinquish();
    }

    void ETMaterializerUtils::PushDownThroughProject(AEProject* in_project, IPushDownContainer* in_parentContainer,
                                                     ETPushDownContainer& io_operandContainer,
                                                     AutoPtr<IPushDownSort>& io_sort)
    {
        VIREO_ASSERT_MSG(nullptr != in_project, "%s", "in_project");
        // The sort's keys name the projection's columns, which mean nothing
        // below it: io_sort stays as it is.
        (void)io_sort;
        if (nullptr == in_parentContainer)
        {
            return;
        }
        for (IPushDownFilter* currFilter : in_parentContainer->GetFilters())
        {
            io_operandContainer.AddFilter(currFilter);
        }
    }

    void ETMaterializerUtils::PushDownThroughSubquery(ETMaterializer* in_materializer, AESubQuery* in_subQueryNode,
                                                      IPushDownContainer* in_parentContainer,
                                                      ETPushDownContainer& io_operandContainer,
                                                      AutoVector<IPushDownFilter>& io_wrappers)
    {
        VIREO_ASSERT_MSG(nullptr != in_materializer, "%s", "in_materializer");
        VIREO_ASSERT_MSG(nullptr != in_subQueryNode, "%s", "in_subQueryNode");
        if (nullptr == in_parentContainer)
        {
            return;
        }
        AERelationalExpr* operand = FindTopMostReferenceableOperand(in_subQueryNode);
        if (AE_NT_RX_PROJECT == operand->GetNodeType())
        {
            PushFiltersBelowSubQueryProjection(*in_materializer, in_subQueryNode, operand->GetAsProject(),
                                               *in_parentContainer, io_operandContainer, io_wrappers);
        }
        // The sort's keys name the sub-query's columns, which are those of
        // the operand found.
        IPushDownSort* sort = in_parentContainer->GetSort();
        if (nullptr != sort)
        {
            io_operandContainer.SetSort(sort);
        }
    }
}
}
