/*
 * Turns an UNPIVOT clause into an AEUnpivot node and registers it in the caller's scope. The
 * operand is built first, in a new scope of its own, because the group definitions resolve their
 * columns in that scope and must refer to that operand. The Process methods store what they read
 * in members, which the visit clears at its start and passes to the AEUnpivot constructor at its
 * end, so they make sense only between those two points.
 */
#include "SQLEngine/AEBuilder/Relational/AEUnpivotBuilder.h"

#include <utility>

#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/Relational/AETableRefBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEUnpivot.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const UNPIVOT_BUILDER_FILE = "AEBuilder/Relational/AEUnpivotBuilder";

    // The data type is tested first, so that the non-terminal type is asked only of parent nodes.
    bool IsUnpivotListOfKind(Vireo::SQLEngine::PSParseNode* in_node, Vireo::SQLEngine::PSNonTerminalType in_kind)
    {
        return (Vireo::SQLEngine::PS_DT_PARENT == in_node->GetDataType()) && (in_kind == in_node->GetNonTerminalType());
    }

    // The identifiers of a name list of the kind, appended in order.
    void ReadUnpivotNames(Vireo::SQLEngine::PSParseNode* in_list, Vireo::SQLEngine::PSNonTerminalType in_kind,
                          std::vector<vireo_wstring>& io_names)
    {
        using namespace Vireo::SQLEngine;
        // Names are appended to whatever the vector already holds, so the caller has to empty it
        // beforehand, as the visit does for both name lists.
        VIREO_ASSERT(in_list);
        if (!IsUnpivotListOfKind(in_list, in_kind))
        {
            SE_THROW_INVALID_PT(UNPIVOT_BUILDER_FILE);
        }
        for (vireo_uint32 i = 0; i < in_list->GetChildCount(); ++i)
        {
            PSParseNode* name = in_list->GetChild(i);
            if ((nullptr == name) || (PS_DT_IDENTIFIER != name->GetDataType()))
            {
                SE_THROW_INVALID_PT(UNPIVOT_BUILDER_FILE);
            }
            io_names.push_back(name->ToString());
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEUnpivotBuilder::AEUnpivotBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope), m_includeNulls(false)
    {
        if (in_queryScope.IsNull())
        {
            SE_THROW_INVALID_ARG(UNPIVOT_BUILDER_FILE);
        }
    }

    AEUnpivotBuilder::~AEUnpivotBuilder()
    {
    }

    void AEUnpivotBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        // The six children are the nulls option, the measure columns, the unpivot columns, the
        // group definitions, the correlation name and the operand. The operand comes last in the
        // tree although it is built first.
        if ((PS_NT_UNPIVOT_CLAUSE != in_node->GetNonTerminalType()) || (6 != in_node->GetChildCount()))
        {
            SE_THROW_INVALID_PT(UNPIVOT_BUILDER_FILE);
        }
        // A builder run again starts afresh.
        m_measureColumnNames.clear();
        // The name lists are only ever appended to, so without clearing, a second run would keep
        // the names of the first. The group list needs no clearing here because
        // ProcessUnpivotGroupDefinitionList replaces it.
        m_unpivotColumnNames.clear();
        m_includeNulls = false;
        // The operand's tables are registered in this new scope, where the group columns are
        // looked up; m_queryScope receives just the finished unpivot.
        m_newQueryScope = AEQueryScope::CreateQueryScope(m_queryScope);
        VIREO_ASSERT(!m_newQueryScope.IsNull());
        // The clause is set before the operand is built because AETableRefBuilder hands the
        // scope's current clause to the subquery nodes it creates.
        m_newQueryScope->SetCurrentClause(AE_QS_UNPIVOT);

        VIREO_ASSERT(!IsNull(in_node->GetChild(5)));
        AETableRefBuilder operandBuilder(m_newQueryScope);
        AutoPtr<AERelationalExpr> operand = operandBuilder.Build(in_node->GetChild(5));

        ProcessNullsOpt(in_node->GetChild(0));
        ProcessMeasureColumnList(in_node->GetChild(1));
        ProcessUnpivotColumnList(in_node->GetChild(2));
        // The group definitions compare their columns with the operand, so this has to run while
        // operand still owns the node; the constructor call below moves it away.
        ProcessUnpivotGroupDefinitionList(in_node->GetChild(3), *operand);

        PSParseNode* corName = in_node->GetChild(4);
        // The generated name only makes the result addressable.
        const vireo_wstring name =
            IsNull(corName) ? RURExtDataEngineContext::CreateUniqueIdentifier() : corName->ToString();
        RURExtDataEngineContext* context = GetScopeContext(*m_queryScope);
        VIREO_ASSERT(context);
        ICoercionHandler* coercion = context->GetCustomBehaviorProvider()->GetCoercionHandler();
        VIREO_ASSERT(coercion);
        AutoPtr<AEUnpivot> unpivot(new AEUnpivot(std::move(operand), m_measureColumnNames, m_unpivotColumnNames,
                                                 std::move(m_groupDefinitionList), *coercion, m_includeNulls, name));
        // The scope gets the bare pointer while the AutoPtr still owns the node, so a failure here
        // releases it. Afterwards ownership passes to m_nodePtr and the address stays the same.
        m_queryScope->AddTableSymbol(unpivot.Get());
        m_nodePtr.Reset(unpivot.Relinquish());
    }

    void AEUnpivotBuilder::ProcessNullsOpt(PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        // Without a written option, nulls are left out of the result.
        if (IsNull(in_node))
        {
            m_includeNulls = false;
            return;
        }
        if (PS_DT_FLAG != in_node->GetDataType())
        {
            SE_THROW_INVALID_PT(UNPIVOT_BUILDER_FILE);
        }
        // Only PS_FLAG_INCLUDE turns nulls on; another flag has the same effect as writing no
        // option.
        m_includeNulls = (PS_FLAG_INCLUDE == in_node->GetFlagValue());
    }

    void AEUnpivotBuilder::ProcessMeasureColumnList(PSParseNode* in_measureColumnList)
    {
        ReadUnpivotNames(in_measureColumnList, PS_NT_MEASURE_COLUMN_LIST, m_measureColumnNames);
    }

    void AEUnpivotBuilder::ProcessUnpivotColumnList(PSParseNode* in_unpivotColumnList)
    {
        ReadUnpivotNames(in_unpivotColumnList, PS_NT_UNPIVOT_COLUMN_LIST, m_unpivotColumnNames);
    }

    void AEUnpivotBuilder::ProcessUnpivotGroupDefinitionList(PSParseNode* in_unpivotGroupDefinitionList,
                                                             AERelationalExpr& in_operand)
    {
        VIREO_ASSERT(in_unpivotGroupDefinitionList);
        if (!IsUnpivotListOfKind(in_unpivotGroupDefinitionList, PS_NT_GROUP_DEF_LIST))
        {
            SE_THROW_INVALID_PT(UNPIVOT_BUILDER_FILE);
        }
        // A new list is made for each run, since the previous one was moved into its AEUnpivot
        // node.
        m_groupDefinitionList.Reset(new AEUnpivotGroupDefinitionList());
        for (vireo_uint32 i = 0; i < in_unpivotGroupDefinitionList->GetChildCount(); ++i)
        {
            PSParseNode* item = in_unpivotGroupDefinitionList->GetChild(i);
            VIREO_ASSERT(item && IsUnpivotListOfKind(item, PS_NT_GROUP_DEF));
            m_groupDefinitionList->AddNode(BuildUnpivotGroupDefinition(item, in_operand));
        }
    }

    SharedPtr<AEUnpivotGroupDefinition> AEUnpivotBuilder::BuildUnpivotGroupDefinition(PSParseNode* in_node,
                                                                                      AERelationalExpr& in_operand)
    {
        // The first child lists the group's columns and an optional second one its aliases, so the
        // child count tells the two forms apart.
        PSParseNode* columns = in_node->GetChild(0);
        VIREO_ASSERT(columns && IsUnpivotListOfKind(columns, PS_NT_COLUMN_REFERENCE_LIST));
        AutoPtr<AEValueList> columnList(new AEValueList());
        // Columns are resolved in the inner scope, because that is where the operand was
        // registered.
        AEColumnBuilder columnBuilder(m_newQueryScope);
        const AENamedRelationalExpr* operand = in_operand.GetAsNamedRelationalExpr();
        for (vireo_uint32 i = 0; i < columns->GetChildCount(); ++i)
        {
            PSParseNode* item = columns->GetChild(i);
            VIREO_ASSERT(item && IsUnpivotListOfKind(item, PS_NT_COLUMN_REFERENCE));
            SharedPtr<AEValueExpr> column = columnBuilder.Build(item);
            const AEColumn* reference = column->GetAsColumn();
            // The comparison is by node address, not by name: a column that resolved to another
            // relation is refused even if the operand has a column of the same name.
            if (reference->GetNamedRelationalExpr() != operand)
            {
                vireo_wstring name;
                column->GetName(name);
                SETHROW(SESqlErrorException(SE_ERR_COLUMN_NOT_REFER_TO_UNPIVOT_OPERAND,
                                            std::vector<vireo_wstring>(1, name)));
            }
            columnList->AddNode(column);
        }
        if (1 == in_node->GetChildCount())
        {
            // A group without aliases passes an empty pointer, not an empty list, so the two cases
            // remain distinguishable.
            return SharedPtr<AEUnpivotGroupDefinition>(
                new AEUnpivotGroupDefinition(std::move(columnList), AutoPtr<AEValueList>()));
        }
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(UNPIVOT_BUILDER_FILE);
        }
        PSParseNode* aliases = in_node->GetChild(1);
        VIREO_ASSERT(aliases && IsUnpivotListOfKind(aliases, PS_NT_COLUMN_ALIAS_LIST));
        AutoPtr<AEValueList> aliasList(new AEValueList());
        AEValueExprBuilder valueBuilder(m_newQueryScope);
        for (vireo_uint32 i = 0; i < aliases->GetChildCount(); ++i)
        {
            // Aliases are value expressions rather than names, so they go through the value
            // builder, again in the inner scope.
            aliasList->AddNode(valueBuilder.Build(aliases->GetChild(i)));
        }
        return SharedPtr<AEUnpivotGroupDefinition>(
            new AEUnpivotGroupDefinition(std::move(columnList), std::move(aliasList)));
    }
}
}
