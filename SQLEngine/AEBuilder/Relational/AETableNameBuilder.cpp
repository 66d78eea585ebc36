/*
 * Turns a table-name parse node into a relational node, either a reference to a common table
 * expression or a table opened through the data engine. An unqualified name is first looked up
 * among the query scope's common table expressions; a qualified name, or one not found there, goes
 * to OpenRURTable. The result leaves through m_nodePtr. It is also entered in the scope's table
 * symbols here, unless the caller announced a correlation name, in which case the caller has to
 * register it under that name.
 */
#include "SQLEngine/AEBuilder/Relational/AETableNameBuilder.h"

#include <optional>
#include <vector>

#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AECommonTableExpr.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEWithClause.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SEUtils.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const TABLE_NAME_BUILDER_FILE = "AEBuilder/Relational/AETableNameBuilder";

    // A part left out of the name is still a node in the tree, of type PS_DT_NULL. A null pointer
    // therefore means a broken tree and not an omitted part.
    bool IsOmittedTableNamePart(Vireo::SQLEngine::PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        return Vireo::SQLEngine::PS_DT_NULL == in_node->GetDataType();
    }

    // Whether the table name carries a catalog or a schema; a malformed
    // name raises SEInvalidParseTreeException.
    bool IsQualifiedTableReference(Vireo::SQLEngine::PSNonTerminalParseNode& in_node)
    {
        using namespace Vireo::SQLEngine;
        if ((PS_NT_TABLE_NAME != in_node.GetNonTerminalType()) || (2 != in_node.GetChildCount()))
        {
            SE_THROW_INVALID_PT(TABLE_NAME_BUILDER_FILE);
        }
        PSParseNode* schemaName = in_node.GetChild(0);
        // The order of the tests matters: the pointer first, then the data type, and only for a
        // parent node its non-terminal type and child count. The qualifier node is required even
        // for a bare name, where both its children are null nodes.
        if ((nullptr == schemaName) || (PS_DT_PARENT != schemaName->GetDataType()) ||
            (PS_NT_SCHEMA_NAME != schemaName->GetNonTerminalType()) || (2 != schemaName->GetChildCount()))
        {
            SE_THROW_INVALID_PT(TABLE_NAME_BUILDER_FILE);
        }
        // One written part is enough. For S.T the catalog is a null node and the schema is not, so
        // the name counts as qualified.
        return !IsOmittedTableNamePart(schemaName->GetChild(0)) || !IsOmittedTableNamePart(schemaName->GetChild(1));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AETableNameBuilder::AETableNameBuilder(const SharedPtr<AEQueryScope>& in_queryScope, bool in_hasCorrelationName) :
        AEBuilderBaseT(in_queryScope), m_context(nullptr), m_hasCorrelationName(in_hasCorrelationName)
    {
        if (in_queryScope.IsNull())
        {
            // This check has to stay ahead of the GetDataEngine call below, which dereferences the
            // scope.
            SE_THROW_INVALID_ARG(TABLE_NAME_BUILDER_FILE);
        }
        RURExtSqlDataEngine* engine = in_queryScope->GetDataEngine();
        VIREO_ASSERT(engine);
        m_context = engine->GetContext();
    }

    AETableNameBuilder::~AETableNameBuilder()
    {
    }

    void AETableNameBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(TABLE_NAME_BUILDER_FILE);
        }
        const bool isQualified = IsQualifiedTableReference(*in_node);
        AutoPtr<AERelationalExpr> result;
        if (!isQualified)
        {
            PSParseNode* table = in_node->GetChild(1);
            // Quoted and unquoted names follow separate case rules, so the rule is picked by how
            // this name was written.
            const bool caseSensitive = table->IsQuoted() ? m_queryScope->IsQuotedIdentifierCaseSensitive()
                                                         : m_queryScope->IsIdentifierCaseSensitive();
            std::optional<AEWithClause::CTERef> cte =
                m_queryScope->ResolveCommonTableExpression(table->ToString(), caseSensitive);
            // A common table expression hides a stored table of the same name, but only for a bare
            // name: T may resolve here, while S.T goes straight to the data store.
            if (cte)
            {
                // A common table expression can only be read. When the scope opens tables for
                // anything else, the statement is refused instead of falling through to a stored
                // table of the same name.
                if (TABLE_OPEN_READ_ONLY != m_queryScope->GetTableOpenType())
                {
                    SETHROW(SESqlErrorException(SE_ERR_DML_ON_CTE_NOT_SUPP, std::vector<vireo_wstring>()));
                }
                result.Reset(new AECommonTableExpr(*cte));
            }
        }
        if (result.IsNull())
        {
            result = OpenRURTable(in_node, isQualified);
        }
        // With a correlation name, AETableRefBuilder registers the node after setting that name,
        // and doing it here too would enter the table twice. The move below transfers ownership
        // only, so the node given to the scope stays at its address.
        if (!m_hasCorrelationName)
        {
            m_queryScope->AddTableSymbol(result->GetAsNamedRelationalExpr());
        }
        m_nodePtr = std::move(result);
    }

    AutoPtr<AERelationalExpr> AETableNameBuilder::OpenRURTable(PSNonTerminalParseNode* in_node, bool in_isQualified)
    {
        const vireo_wstring tableName = in_node->GetChild(1)->ToString();
        vireo_wstring catalog;
        vireo_wstring schema;
        if (in_isQualified)
        {
            PSParseNode* schemaName = in_node->GetChild(0);
            // Omitted parts are skipped so that they stay empty strings; ToString is asked only of
            // parts that were written.
            if (!IsOmittedTableNamePart(schemaName->GetChild(0)))
            {
                catalog = schemaName->GetChild(0)->ToString();
            }
            if (!IsOmittedTableNamePart(schemaName->GetChild(1)))
            {
                schema = schemaName->GetChild(1)->ToString();
            }
        }
        // The adjustment below may change both names in place, so the written forms are kept for
        // the error text. If S.T is not found, the message is built from an empty catalog and S,
        // whatever was looked up.
        const vireo_wstring writtenCatalog = catalog;
        const vireo_wstring writtenSchema = schema;
        AEUtils::AdjustCatalogAndSchema(m_context, catalog, schema, true);
        // The names go to the data store as names to look up, never as text
        // of another statement.
        SharedPtr<RURExtResultSet> table =
            m_queryScope->GetDataEngine()->OpenTable(catalog, schema, tableName, m_queryScope->GetTableOpenType());
        // OpenTable reports a missing table by a null result, which becomes an SQL error here.
        if (table.IsNull())
        {
            const AttributeData* separator = m_context->GetProperty(RUR::RUR_CONN_CATALOG_NAME_SEPARATOR);
            VIREO_ASSERT(separator);
            const std::vector<vireo_wstring> params(
                1, GetSchemaQualifiedNameForEntity(in_isQualified, writtenCatalog, writtenSchema, tableName,
                                                   separator->GetWStringValue()));
            SETHROW(SESqlErrorException(SE_ERR_TABLE_OR_VIEW_NOT_FOUND, params));
        }
        return AutoPtr<AERelationalExpr>(new AETable(table));
    }
}
}
