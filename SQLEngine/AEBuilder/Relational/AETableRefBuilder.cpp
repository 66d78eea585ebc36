/*
 * Builds the relational node for one table reference, sending each kind of parse node to the
 * builder that handles it. A plain table reference carries a primary, a correlation name and a
 * derived column list, and its primary is either a table name or a query that becomes a derived
 * table. Its result must be entered in the scope's table symbols once, under its final name:
 * AETableNameBuilder does so for a table without a correlation name, BuildTableReference for a
 * derived table without one, and AddCorrName in the remaining cases.
 */
#include "SQLEngine/AEBuilder/Relational/AETableRefBuilder.h"

#include <utility>
#include <vector>

#include "SQLEngine/AEBuilder/Relational/AEJoinedTableBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AEPivotBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableNameBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AEUnpivotBuilder.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const TABLE_REF_BUILDER_FILE = "AEBuilder/Relational/AETableRefBuilder";


    // The derived column names, in written order.
    std::vector<vireo_wstring> ReadDerivedColumnNames(Vireo::SQLEngine::PSParseNode* in_node)
    {
        using namespace Vireo::SQLEngine;
        // The type test comes first because only a parent node has a meaningful non-terminal type
        // and children to read.
        if ((PS_DT_PARENT != in_node->GetDataType()) || (PS_NT_COLUMN_NAME_LIST != in_node->GetNonTerminalType()))
        {
            SE_THROW_INVALID_PT(TABLE_REF_BUILDER_FILE);
        }
        std::vector<vireo_wstring> names;
        const vireo_uint32 count = in_node->GetChildCount();
        names.reserve(count);
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            PSParseNode* name = in_node->GetChild(i);
            if ((nullptr == name) || (PS_DT_IDENTIFIER != name->GetDataType()))
            {
                SE_THROW_INVALID_PT(TABLE_REF_BUILDER_FILE);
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
    AETableRefBuilder::AETableRefBuilder(const SharedPtr<AEQueryScope>& in_queryScope) : AEBuilderBaseT(in_queryScope)
    {
        if (in_queryScope.IsNull())
        {
            SE_THROW_INVALID_ARG(TABLE_REF_BUILDER_FILE);
        }
    }

    AETableRefBuilder::~AETableRefBuilder()
    {
    }

    void AETableRefBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (PS_NT_TABLE_REFERENCE == in_node->GetNonTerminalType())
        {
            BuildTableReference(in_node);
            return;
        }
        if (PS_NT_PIVOT_CLAUSE == in_node->GetNonTerminalType())
        {
            AEPivotBuilder pivotBuilder(m_queryScope);
            m_nodePtr = pivotBuilder.Build(in_node);
            return;
        }
        if (PS_NT_UNPIVOT_CLAUSE == in_node->GetNonTerminalType())
        {
            AEUnpivotBuilder unpivotBuilder(m_queryScope);
            m_nodePtr = unpivotBuilder.Build(in_node);
            return;
        }
        // Whatever was not matched above ends up with the join builder, so a new kind of table
        // reference needs its own branch before this point.
        AEJoinedTableBuilder joinBuilder(m_queryScope);
        m_nodePtr = joinBuilder.Build(in_node);
    }

    void AETableRefBuilder::BuildTableReference(PSNonTerminalParseNode* in_node)
    {
        // The correlation name and the column list are optional, but their places are not: when
        // omitted they are null nodes, so the count stays 3.
        if (3 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(TABLE_REF_BUILDER_FILE);
        }
        PSParseNode* primary = in_node->GetChild(0);
        PSParseNode* corName = in_node->GetChild(1);
        PSParseNode* columnNames = in_node->GetChild(2);
        VIREO_ASSERT(primary);
        const bool hasCorName = !IsNull(corName);
        if ((PS_DT_PARENT == primary->GetDataType()) && (PS_NT_TABLE_NAME == primary->GetNonTerminalType()))
        {
            // Passing hasCorName keeps the name builder from registering the table, since
            // AddCorrName does that below once the correlation name is set.
            AETableNameBuilder nameBuilder(m_queryScope, hasCorName);
            m_nodePtr = nameBuilder.Build(primary);
        }
        else
        {
            // The builder is kept beyond Build because it is asked afterwards whether the query
            // was correlated.
            AERelationalExprBuilder queryBuilder(m_queryScope, true);
            AutoPtr<AERelationalExpr> query = queryBuilder.Build(primary);
            // The generated name only makes the derived table addressable;
            // it serves nothing security-relevant.
            const vireo_wstring name =
                hasCorName ? corName->ToString() : RURExtDataEngineContext::CreateUniqueIdentifier();
            m_nodePtr.Reset(new AESubQuery(std::move(query), name, queryBuilder.IsQueryCorrelated(),
                                           m_queryScope->GetCurrentClause()));
        }
        if (hasCorName)
        {
            if (!IsNull(columnNames))
            {
                // Renamed before the correlation name is registered, but
                // under it: a list of the wrong length names it.
                AENamedRelationalExpr* named = m_nodePtr->GetAsNamedRelationalExpr();
                // A derived table was already constructed with this name; for a table opened by
                // name this is the first time it is set. AddCorrName sets it once more, which
                // changes nothing.
                named->SetCorName(corName->ToString());
                named->OverrideColumnNames(ReadDerivedColumnNames(columnNames));
            }
            AddCorrName(corName);
            return;
        }
        // A column list is accepted only together with a correlation name, so a list on its own is
        // a malformed tree.
        if (!IsNull(columnNames))
        {
            SE_THROW_INVALID_PT(TABLE_REF_BUILDER_FILE);
        }
        // Only a derived table is still unregistered at this point. A table name without a
        // correlation name was entered by AETableNameBuilder, and a second entry would duplicate
        // it.
        if (AE_NT_RX_SUBQUERY == m_nodePtr->GetNodeType())
        {
            m_queryScope->AddTableSymbol(m_nodePtr->GetAsNamedRelationalExpr());
        }
    }

    void AETableRefBuilder::AddCorrName(PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(!m_nodePtr.IsNull());
        // A node that can carry a name is renamed in place; one that cannot is wrapped in a
        // subquery node that bears the name.
        if (m_nodePtr->IsNamed())
        {
            m_nodePtr->GetAsNamedRelationalExpr()->SetCorName(in_node->ToString());
        }
        else
        {
            // The wrapper takes over the old node before Reset stores it, so the old node lives on
            // as its child. The false stands where BuildTableReference passes IsQueryCorrelated,
            // marking the wrapper as uncorrelated.
            m_nodePtr.Reset(new AESubQuery(std::move(m_nodePtr), in_node->ToString(), false,
                                           m_queryScope->GetCurrentClause()));
        }
        VIREO_ASSERT(m_nodePtr->IsNamed());
        // Registration comes last because the wrapping above may have replaced m_nodePtr, and the
        // scope must see the final node.
        m_queryScope->AddTableSymbol(m_nodePtr->GetAsNamedRelationalExpr());
    }
}
}
