/*
 * Builds an AEColumn node from a column name in the parse tree. A qualified reference arrives
 * through VisitNonTerminalParseNode and a bare identifier through VisitIdentifierParseNode; both
 * paths fill an AEQColumnName and meet in ResolveAndBuild, which lets the query scope bind the
 * name and stores the node in m_nodePtr. A reference node has four children in the order catalog,
 * schema, table, column, and the first three may be omitted.
 */
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"

#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const COLUMN_BUILDER_FILE = "AEBuilder/Value/AEColumnBuilder";

    // One name part: the text unless the part was omitted, and its quoting.
    void ReadColumnNamePart(Vireo::SQLEngine::PSParseNode* in_node, vireo_wstring& out_text, bool& out_isQuoted)
    {
        // The node itself must exist even for an omitted part: omission is shown by the PS_DT_NULL
        // data type. In that case out_text is left as the caller passed it.
        VIREO_ASSERT(in_node);
        if (Vireo::SQLEngine::PS_DT_NULL != in_node->GetDataType())
        {
            out_text = in_node->ToString();
        }
        out_isQuoted = in_node->IsQuoted();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEColumnBuilder::AEColumnBuilder(const SharedPtr<AEQueryScope>& in_queryScope) : AEBuilderBaseT(in_queryScope)
    {
    }

    AEColumnBuilder::~AEColumnBuilder()
    {
    }

    void AEColumnBuilder::GetQualifiedColumnName(RURExtDataEngineContext* in_context, PSParseNode* in_node,
                                                 AEQColumnName& out_qColName)
    {
        VIREO_ASSERT(in_context);
        VIREO_ASSERT(in_node);
        // The caller must have checked that there are four children and that the column is
        // present, as BuildColumnReference does; here the shape is only asserted.
        VIREO_ASSERT(PS_DT_PARENT == in_node->GetDataType());
        VIREO_ASSERT(PS_NT_COLUMN_REFERENCE == in_node->GetNonTerminalType());
        ReadColumnNamePart(in_node->GetChild(0), out_qColName.m_catalog, out_qColName.m_isCatalogQuoted);
        ReadColumnNamePart(in_node->GetChild(1), out_qColName.m_schema, out_qColName.m_isSchemaQuoted);
        // Both texts must have been read by now, since this call may change them in place. The
        // table is read afterwards and takes no part in it.
        AEUtils::AdjustCatalogAndSchema(in_context, out_qColName.m_catalog, out_qColName.m_schema, false);
        ReadColumnNamePart(in_node->GetChild(2), out_qColName.m_table, out_qColName.m_isTableQuoted);
        PSParseNode* column = in_node->GetChild(3);
        VIREO_ASSERT(column);
        out_qColName.m_column = column->ToString();
        out_qColName.m_isColumnQuoted = column->IsQuoted();
    }

    void AEColumnBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (PS_NT_COLUMN_REFERENCE != in_node->GetNonTerminalType())
        {
            SE_THROW_INVALID_PT(COLUMN_BUILDER_FILE);
        }
        BuildColumnReference(in_node);
    }

    void AEColumnBuilder::VisitIdentifierParseNode(PSIdentifierParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        BuildColumnName(in_node);
    }

    void AEColumnBuilder::BuildColumnReference(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_COLUMN_REFERENCE == in_node->GetNonTerminalType());
        if (4 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(COLUMN_BUILDER_FILE);
        }
        PSParseNode* column = in_node->GetChild(3);
        VIREO_ASSERT(column);
        // Catalog, schema and table may be omitted, but a reference without a column names nothing
        // and is refused before any name is read.
        if (PS_DT_NULL == column->GetDataType())
        {
            SE_THROW_INVALID_PT(COLUMN_BUILDER_FILE);
        }
        AEQColumnName name;
        GetQualifiedColumnName(m_queryScope->GetDataEngine()->GetContext(), in_node, name);
        ResolveAndBuild(name);
    }

    void AEColumnBuilder::BuildColumnName(PSIdentifierParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        // Only the column part is set. Catalog, schema and table stay as AEQColumnName's
        // constructor leaves them, so the scope gets a name without qualifiers.
        AEQColumnName name;
        name.m_column = in_node->ToString();
        name.m_isColumnQuoted = in_node->IsQuoted();
        ResolveAndBuild(name);
    }

    void AEColumnBuilder::ResolveAndBuild(const AEQColumnName& in_qColName)
    {
        AEColumnInfo binding;
        m_queryScope->ResolveColumn(in_qColName, binding);
        // The slot for the result must still be empty when a visit fills it.
        VIREO_ASSERT(m_nodePtr.IsNull());
        m_nodePtr = new AEColumn(binding);
    }
}
}
