/*
 * Builds the node for a PIVOT clause and makes it known to the surrounding query as a table. The
 * clause gets a query scope of its own, in which the operand is built first, followed by the
 * aggregations, the pivoted column references and the pivot columns. The three Process methods
 * leave their lists in members, which the visitor then moves into one AEPivot. Column names
 * written after the correlation name are applied last, before the pivot is registered in the outer
 * scope.
 */
#include "SQLEngine/AEBuilder/Relational/AEPivotBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Relational/AETableRefBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEPivot.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const PIVOT_BUILDER_FILE = "AEBuilder/Relational/AEPivotBuilder";

    // Dereferences the node without a check, so callers must rule out a null pointer first.
    bool IsPivotListOfKind(Vireo::SQLEngine::PSParseNode* in_node, Vireo::SQLEngine::PSNonTerminalType in_kind)
    {
        return (Vireo::SQLEngine::PS_DT_PARENT == in_node->GetDataType()) && (in_kind == in_node->GetNonTerminalType());
    }

    // Returns the names in written order and accepts plain identifiers alone. An empty list gives
    // an empty vector, which is passed on as it is.
    std::vector<vireo_wstring> ReadPivotColumnNames(Vireo::SQLEngine::PSParseNode* in_node)
    {
        using namespace Vireo::SQLEngine;
        if (!IsPivotListOfKind(in_node, PS_NT_COLUMN_NAME_LIST))
        {
            SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
        }
        std::vector<vireo_wstring> names;
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            PSParseNode* name = in_node->GetChild(i);
            if ((nullptr == name) || (PS_DT_IDENTIFIER != name->GetDataType()))
            {
                SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
            }
            names.push_back(name->ToString());
        }
        return names;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEPivotBuilder::AEPivotBuilder(const SharedPtr<AEQueryScope>& in_queryScope) : AEBuilderBaseT(in_queryScope)
    {
        if (in_queryScope.IsNull())
        {
            SE_THROW_INVALID_ARG(PIVOT_BUILDER_FILE);
        }
    }

    AEPivotBuilder::~AEPivotBuilder()
    {
    }

    void AEPivotBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        // The six children are, in order, the aggregations, the pivoted column references, the
        // pivot columns, the correlation name, the column names and the operand.
        if ((PS_NT_PIVOT_CLAUSE != in_node->GetNonTerminalType()) || (6 != in_node->GetChildCount()))
        {
            SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
        }
        // Two scopes are in play from here on: the parts of the clause are built in the new one,
        // while the finished pivot is added to m_queryScope, where the rest of the query looks for
        // tables.
        m_newQueryScope = AEQueryScope::CreateQueryScope(m_queryScope);
        VIREO_ASSERT(!m_newQueryScope.IsNull());
        m_newQueryScope->SetCurrentClause(AE_QS_PIVOT);

        VIREO_ASSERT(!IsNull(in_node->GetChild(5)));
        AETableRefBuilder operandBuilder(m_newQueryScope);
        // The operand is the last child but has to be built first, since the aggregations and
        // column references name its columns and are resolved in the same scope.
        AutoPtr<AERelationalExpr> built = operandBuilder.Build(in_node->GetChild(5));
        // A joined table is no named relation: InvalidOperation here.
        AutoPtr<AENamedRelationalExpr> operand(built->GetAsNamedRelationalExpr());
        // Both pointers hold the same object at this moment. Letting go of the first one only
        // after the conversion has succeeded means the operand is released if the conversion
        // throws, and is not released twice if it does not.
        built.Relinquish();

        ProcessAggregationList(in_node->GetChild(0));
        ProcessColumnReferenceList(in_node->GetChild(1));
        std::vector<PSParseNode*> pivotColumnNodes;
        ProcessPivotColumnList(in_node->GetChild(2), pivotColumnNodes);

        PSParseNode* corName = in_node->GetChild(3);
        const bool hasCorName = !IsNull(corName);
        // The generated name only makes the result addressable.
        const vireo_wstring name = hasCorName ? corName->ToString() : RURExtDataEngineContext::CreateUniqueIdentifier();
        // The lists are moved out of the members, which are empty afterwards. Entry i of
        // pivotColumnNodes is the parse node that entry i of the pivot column list was built from.
        AutoPtr<AEPivot> pivot(new AEPivot(m_newQueryScope, std::move(operand), std::move(m_aggregationList),
                                           std::move(m_columnReferenceList), std::move(m_pivotColumnList),
                                           pivotColumnNodes, name, *GetScopeContext(*m_queryScope)));

        // Column names need a written correlation name, not the generated
        // one.
        PSParseNode* columnNames = in_node->GetChild(4);
        if (!IsNull(columnNames))
        {
            if (!hasCorName)
            {
                SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
            }
            pivot->OverrideColumnNames(ReadPivotColumnNames(columnNames));
        }
        // Registration waits until the column names are settled, so that the outer scope does not
        // meet the pivot under names that are about to be replaced.
        m_queryScope->AddTableSymbol(pivot.Get());
        m_nodePtr.Reset(pivot.Relinquish());
    }

    void AEPivotBuilder::ProcessAggregationList(PSParseNode* in_aggregationList)
    {
        VIREO_ASSERT(in_aggregationList);
        if (IsNull(in_aggregationList) || !IsPivotListOfKind(in_aggregationList, PS_NT_AGGR_EXPRESSION_LIST))
        {
            SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
        }
        // A new list replaces whatever the member held. The child count is not checked, so a list
        // node without children yields an empty list.
        m_aggregationList.Reset(new AEValueList());
        for (vireo_uint32 i = 0; i < in_aggregationList->GetChildCount(); ++i)
        {
            PSParseNode* item = in_aggregationList->GetChild(i);
            VIREO_ASSERT(item && IsPivotListOfKind(item, PS_NT_AGGR_EXPRESSION));
            m_aggregationList->AddNode(BuildAggregation(item));
        }
    }

    void AEPivotBuilder::ProcessColumnReferenceList(PSParseNode* in_columnReferenceList)
    {
        VIREO_ASSERT(in_columnReferenceList);
        if (IsNull(in_columnReferenceList) ||
            !IsPivotListOfKind(in_columnReferenceList, PS_NT_COLUMN_REFERENCE_LIST))
        {
            SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
        }
        m_columnReferenceList.Reset(new AEValueList());
        // Column references are looked up in the pivot's own scope, which holds the operand built
        // just before; this method must therefore run after the operand is built.
        AEColumnBuilder columnBuilder(m_newQueryScope);
        for (vireo_uint32 i = 0; i < in_columnReferenceList->GetChildCount(); ++i)
        {
            PSParseNode* item = in_columnReferenceList->GetChild(i);
            VIREO_ASSERT(item && IsPivotListOfKind(item, PS_NT_COLUMN_REFERENCE));
            m_columnReferenceList->AddNode(columnBuilder.Build(item));
        }
    }

    void AEPivotBuilder::ProcessPivotColumnList(PSParseNode* in_pivotColumnList,
                                                std::vector<PSParseNode*>& out_pivotColumnNodes)
    {
        VIREO_ASSERT(in_pivotColumnList);
        if (IsNull(in_pivotColumnList) || !IsPivotListOfKind(in_pivotColumnList, PS_NT_PIVOT_COLUMN_LIST))
        {
            SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
        }
        m_pivotColumnList.Reset(new AEPivotColumnList());
        for (vireo_uint32 i = 0; i < in_pivotColumnList->GetChildCount(); ++i)
        {
            PSParseNode* item = in_pivotColumnList->GetChild(i);
            VIREO_ASSERT(item && IsPivotListOfKind(item, PS_NT_PIVOT_COLUMN));
            // The built column and its parse node are appended in the same round, which keeps the
            // two lists the same length and in the same order.
            m_pivotColumnList->AddNode(BuildPivotColumn(item));
            out_pivotColumnNodes.push_back(item);
        }
    }

    SharedPtr<AEValueExpr> AEPivotBuilder::BuildAggregation(PSParseNode* in_node)
    {
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
        }
        AEValueExprBuilder valueBuilder(m_newQueryScope);
        SharedPtr<AEValueExpr> aggregate = valueBuilder.Build(in_node->GetChild(0));
        // The check must come before the alias is applied: an AERename around the aggregate has a
        // node type of its own and would be refused.
        ValidateAggregateFunction(*aggregate);
        PSParseNode* alias = in_node->GetChild(1);
        if (IsNull(alias))
        {
            return aggregate;
        }
        return SharedPtr<AEValueExpr>(new AERename(aggregate, alias->ToString()));
    }

    // Makes one pivot column from a value list and an optional alias. The values 1 and 2 with the
    // alias X give one column that holds two values and is named X, not two columns. Without an
    // alias no name is set here.
    SharedPtr<AEPivotColumn> AEPivotBuilder::BuildPivotColumn(PSParseNode* in_node)
    {
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
        }
        PSParseNode* values = in_node->GetChild(0);
        VIREO_ASSERT(values && IsPivotListOfKind(values, PS_NT_VALUE_LIST));
        SharedPtr<AEValueList> list(new AEValueList());
        AEValueExprBuilder valueBuilder(m_newQueryScope);
        for (vireo_uint32 i = 0; i < values->GetChildCount(); ++i)
        {
            list->AddNode(valueBuilder.Build(values->GetChild(i)));
        }
        SharedPtr<AEPivotColumn> column(new AEPivotColumn(list));
        PSParseNode* alias = in_node->GetChild(1);
        VIREO_ASSERT(alias);
        if (!IsNull(alias))
        {
            column->SetName(alias->ToString());
        }
        return column;
    }

    // Looks at the top node alone. SUM(a) passes, as do COUNT(*) and a custom aggregate, but
    // SUM(a) + 1 is refused because its top node is the addition.
    void AEPivotBuilder::ValidateAggregateFunction(const AEValueExpr& in_expression)
    {
        const AENodeType kind = in_expression.GetNodeType();
        if ((AE_NT_VX_AGGR_FN != kind) && (AE_NT_VX_COUNTSTAR != kind) && (AE_NT_VX_CUSTOM_AGGR_FN != kind))
        {
            SE_THROW_INVALID_PT(PIVOT_BUILDER_FILE);
        }
    }
}
}
