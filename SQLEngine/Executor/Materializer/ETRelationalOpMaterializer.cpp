#include "SQLEngine/Executor/Materializer/ETRelationalOpMaterializer.h"

#include <set>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEInsertionTable.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETNativeRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETProcedure.h"
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"
#include "SQLEngine/Executor/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/Executor/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/IPushDownFilter.h"
#include "SQLEngine/Executor/Materializer/IPushDownSort.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/AttributeData.h"
#include "Support/AutoVector.h"
#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The column references of a projection over a join, pointed at the
        // join's node with their numbers moved by the relation's offset.
        void RepointRelationalOpsAtJoin(AERelationalExpr& in_join, ETValueList& io_list)
        {
            ETRelationalExpr* join = in_join.GetMaterializedExpr();
            for (vireo_uint32 i = 0; i < io_list.GetChildCount(); ++i)
            {
                // Only column references move; asking another item for its
                // column reference raises.
                if (ET_NT_COLUMN_REF != io_list.GetItem(i)->GetNodeType())
                {
                    continue;
                }
                ETColumnRef* reference = io_list.GetItem(i)->GetAsColumnRef();
                vireo_uint16 offset = 0;
                // An outer reference of a correlated sub-query is not found
                // inside the join and keeps its relation.
                if (ETMaterializerUtils::GetColumnOffset(&in_join, reference->GetRelationalExpr(), offset))
                {
                    reference->SetRelationalExpr(join);
                    reference->SetColumnNum(static_cast<vireo_uint16>(reference->GetColumnNum() + offset));
                }
            }
        }
    }

    ETRelationalOpMaterializer::ETRelationalOpMaterializer(ETMaterializer& in_materializer) :
        m_materializer(in_materializer)
    {
    }

    AutoPtr<ETRelationalExpr> ETRelationalOpMaterializer::MaterializeProject(AEProject* in_node,
                                                                            IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        ETPushDownContainer operandContainer(in_container);
        AutoPtr<IPushDownSort> sort;
        ETMaterializerUtils::PushDownThroughProject(in_node, in_container, operandContainer, sort);
        AERelationalExpr* operand = in_node->GetOperand();
        AutoPtr<ETRelationalExpr> input = m_materializer.MaterializeRelationalExpr(operand, &operandContainer);
        AutoPtr<ETValueList> list = m_materializer.MaterializeValueList(in_node->GetProjectionList());
        AutoPtr<ETProject> project(new ETProject(std::move(input), std::move(list), *in_node->GetProjectionList()));
        in_node->SetMaterializedExpr(project.Get());
        if (AE_NT_RX_JOIN == operand->GetNodeType())
        {
            RepointRelationalOpsAtJoin(*operand, *project->GetProjectList());
        }
        return AutoPtr<ETRelationalExpr>(project.Relinquish());
    }

    AutoPtr<ETRelationalExpr> ETRelationalOpMaterializer::MaterializeSelect(AESelect* in_node,
                                                                           IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        ETPushDownContainer operandContainer(in_container);
        if (nullptr != in_container)
        {
            if (nullptr != in_container->GetSort())
            {
                operandContainer.SetSort(in_container->GetSort());
            }
            const std::vector<IPushDownFilter*>& offered = in_container->GetFilters();
            operandContainer.AddFilters(offered.begin(), offered.end());
        }
        AutoVector<IPushDownFilter> ownFilters;
        ETMaterializerUtils::SplitFilterForPushDown(in_node->GetSelectCond(), ownFilters);
        for (size_t i = 0; i < ownFilters.size(); ++i)
        {
            operandContainer.AddFilter(ownFilters[i]);
        }
        AutoPtr<ETRelationalExpr> input = m_materializer.MaterializeRelationalExpr(in_node->GetOperand(), &operandContainer);
        std::set<AEBooleanExpr*> remaining;
        for (IPushDownFilter* filter : operandContainer.GetFilters())
        {
            if (!filter->WasPushedDown())
            {
                remaining.insert(filter->GetFilter());
            }
        }
        if (remaining.empty())
        {
            in_node->SetMaterializedExpr(input.Get());
            return input;
        }
        // Only the select's own conjuncts are built here; a remaining filter
        // of the enclosing operator is that operator's to evaluate.
        AutoPtr<ETBooleanExpr> condition = m_materializer.MaterializeBooleanExpr(in_node->GetSelectCond(), remaining);
        AutoPtr<ETRelationalExpr> select(new ETSelect(std::move(input), std::move(condition)));
        in_node->SetMaterializedExpr(select.Get());
        return select;
    }

    AutoPtr<ETRelationalExpr> ETRelationalOpMaterializer::MaterializeSubQuery(AESubQuery* in_node,
                                                                             IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        const bool correlated = in_node->IsCorrelated();
        const bool fromLike = in_node->IsInFromClause() || in_node->IsInPivotClause() || in_node->IsInUnpivotClause();
        if (correlated)
        {
            m_materializer.GetMaterializerContext()->AddSubScope();
        }
        ETPushDownContainer operandContainer(in_container);
        AutoVector<IPushDownFilter> wrappers;
        ETMaterializerUtils::PushDownThroughSubquery(&m_materializer, in_node, in_container, operandContainer, wrappers);
        AutoPtr<ETRelationalExpr> input = m_materializer.MaterializeRelationalExpr(in_node->GetOperand(), &operandContainer);
        AutoPtr<ETRelationalExpr> result;
        const bool readsBeside = !operandContainer.GetSubTreeDependencies().empty();
        if (fromLike || correlated || readsBeside)
        {
            MemScopeManager* scope = correlated ? m_materializer.GetMaterializerContext()->GetScopeManager() : nullptr;
            AutoPtr<ETSubQuery> subquery(
                new ETSubQuery(std::move(input), correlated, in_node->IsOuterJoinExpr(), fromLike, scope));
            if (readsBeside)
            {
                subquery->OpenAtFirstPass();
            }
            result = AutoPtr<ETRelationalExpr>(subquery.Relinquish());
        }
        else
        {
            // Nothing outside it changes its rows, so they are read once.
            result = ETMaterializerUtils::CacheRelation(
                m_materializer, std::move(input), AutoPtr<RUR::IColumns>(in_node->CreateResultSetColumns().Relinquish()));
        }
        in_node->SetMaterializedExpr(result.Get());
        return result;
    }

    AutoPtr<ETRelationalExpr> ETRelationalOpMaterializer::MaterializeTableConstructor(
        AETableConstructor* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AutoPtr<ETTableConstructor> constructor(
            new ETTableConstructor(AutoPtr<RUR::IColumns>(in_node->CreateResultSetColumns().Relinquish())));
        constructor->AddRow(*in_node->GetOperand(), m_materializer, false);
        in_node->SetMaterializedExpr(constructor.Get());
        return AutoPtr<ETRelationalExpr>(constructor.Relinquish());
    }

    AutoPtr<ETRelationalExpr> ETRelationalOpMaterializer::MaterializeInsertionTable(AEInsertionTable* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        VIREO_ASSERT_MSG((in_node->GetChildCount() >= 1) && (in_node->GetColumnCount() >= 1), "%s",
                         "(in_node->GetChildCount() >= 1) && (in_node->GetColumnCount() >= 1)");
        AutoPtr<ETTableConstructor> constructor(
            new ETTableConstructor(AutoPtr<RUR::IColumns>(in_node->CreateResultSetColumns().Relinquish())));
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            constructor->AddRow(*in_node->GetChild(i)->GetAsValueList(), m_materializer, true);
        }
        return AutoPtr<ETRelationalExpr>(constructor.Relinquish());
    }

    AutoPtr<ETRelationalExpr> ETRelationalOpMaterializer::MaterializeDummyTable(AEDummyTable* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return AutoPtr<ETRelationalExpr>(new ETDummyTable());
    }

    AutoPtr<ETRelationalExpr> ETRelationalOpMaterializer::MaterializeProcedure(AEProcedure* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AutoPtr<ETValueList> arguments;
        if (in_node->HasArguments())
        {
            arguments = ETMaterializerUtils::MaterializeConvertedValueList(&m_materializer, in_node->GetArguments(),
                                                                          in_node->GetExpectedArgMetadata());
        }
        else
        {
            arguments = AutoPtr<ETValueList>(new ETValueList());
        }
        return AutoPtr<ETRelationalExpr>(new ETProcedure(in_node->GetProcedure().Get(),
                                                         in_node->GetExpectedArgMetadata(), std::move(arguments),
                                                         in_node->HasReturnValue()));
    }

    AutoPtr<ETRelationalExpr> ETRelationalOpMaterializer::MaterializeNativeRelationalExpr(
        AENativeRelationalExpr* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AutoPtr<ETValueList> params;
        if (in_node->HasParamsList())
        {
            in_node->UpdateParameterMetadata();
            params = ETMaterializerUtils::MaterializeConvertedValueList(&m_materializer, in_node->GetParamList(),
                                                                       in_node->GetParamMetadata());
        }
        else
        {
            params = AutoPtr<ETValueList>(new ETValueList());
        }
        AutoPtr<ETNativeRelationalExpr> native(new ETNativeRelationalExpr(*in_node, std::move(params)));
        // The store's answer is read two ways by stores (accepted, or
        // convert); the reported types themselves say whether a conversion
        // is needed. A column the store leaves unreported is delivered as
        // offered.
        native->UpdateColMetadata();
        const Span<const SqlTypeMetadata* const> reported = native->GetExpectedColMetadata();
        std::vector<const SqlTypeMetadata*> converted(reported.size(), nullptr);
        bool differs = false;
        for (size_t i = 0; (i < reported.size()) && (i < in_node->GetColumnCount()); ++i)
        {
            const SqlTypeMetadata* type = reported.data()[i];
            const SqlTypeMetadata* offered = in_node->GetColumn(static_cast<vireo_uint16>(i))->GetMetadata();
            if ((nullptr != type) && !ETMaterializerUtils::IsMetadataEqual(*type, *offered, true))
            {
                converted[i] = type;
                differs = true;
            }
        }
        if (!differs)
        {
            return AutoPtr<ETRelationalExpr>(native.Relinquish());
        }
        RURExtExecutorContext* context = m_materializer.GetExecutorContext();
        return AutoPtr<ETRelationalExpr>(
            new ETRelationalConvert(Span<const SqlTypeMetadata* const>(converted.data(), converted.size()),
                                    AutoPtr<ETRelationalExpr>(native.Relinquish()), context->GetWarningListener(),
                                    m_materializer.GetConnection()));
    }
}
}
