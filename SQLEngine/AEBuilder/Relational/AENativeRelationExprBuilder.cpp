/*
 * Builds the relational node for a native query, whose text is handed to the data engine as it
 * stands. The parse node supplies the text, an optional passing clause with parameters and an
 * optional list of declared columns. Columns and parameters are worked out first, then the engine
 * creates a result set from the text and the parameter names, and the parameter metadata is passed
 * to it. The finished node receives all of these together.
 */
#include "SQLEngine/AEBuilder/Relational/AENativeRelationExprBuilder.h"

#include <utility>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const NATIVE_RELATION_BUILDER_FILE = "AEBuilder/Relational/AENativeRelationExprBuilder";

    // The declared columns; a name met before under the case rule of its
    // quoting refuses the statement.
    Vireo::Support::AutoPtr<Vireo::RUR::RURResultSetColumns> BuildDeclaredNativeColumns(
        Vireo::SQLEngine::PSParseNode& in_list, Vireo::SQLEngine::AEQueryScope& in_scope)
    {
        using namespace Vireo::SQLEngine;
        AutoPtr<Vireo::RUR::RURResultSetColumns> columns(new Vireo::RUR::RURResultSetColumns(true));
        const vireo_uint32 count = in_list.GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            PSParseNode* definition = in_list.GetChild(i);
            AutoPtr<Vireo::RUR::IColumn> column(CreateColumn(definition, in_scope));
            vireo_wstring name;
            column->GetName(name);
            PSParseNode* nameNode = definition->GetChild(0);
            // The quoting of the new column picks the rule, whatever the quoting of the earlier
            // one. If plain names ignore case and quoted names do not, a quoted "a" after A is
            // accepted, while a plain A after a quoted "a" is refused.
            const bool caseSensitive = ((nullptr != nameNode) && nameNode->IsQuoted())
                                           ? in_scope.IsQuotedIdentifierCaseSensitive()
                                           : in_scope.IsIdentifierCaseSensitive();
            // The new column is compared with those already added and joins them after the loop,
            // so it is never compared with itself.
            for (vireo_uint16 j = 0; j < columns->GetColumnCount(); ++j)
            {
                vireo_wstring existing;
                columns->GetColumn(j)->GetName(existing);
                if (existing.IsEqual(name, caseSensitive))
                {
                    SETHROW(SESqlErrorException(SE_ERR_NON_UNIQUE_COL_REF, std::vector<vireo_wstring>(1, name)));
                }
            }
            columns->AddColumn(std::move(column));
        }
        // A list that is present but empty is an error, unlike a list left out, for which
        // BuildNativeQuery makes an empty column set.
        if (0 == columns->GetColumnCount())
        {
            SE_THROW_INVALID_PT(NATIVE_RELATION_BUILDER_FILE);
        }
        return columns;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AENativeRelationExprBuilder::AENativeRelationExprBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AENativeRelationExprBuilder::~AENativeRelationExprBuilder()
    {
    }

    void AENativeRelationExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_NATIVE_QUERY == in_node->GetNonTerminalType());
        BuildNativeQuery(in_node);
        VIREO_ASSERT(!m_nodePtr.IsNull());
    }

    void AENativeRelationExprBuilder::BuildNativeQuery(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_NATIVE_QUERY == in_node->GetNonTerminalType());
        // The children are the query text, the passing clause and the column list, in that order.
        // The text is required; the other two may be null nodes.
        if ((3 != in_node->GetChildCount()) || IsNull(in_node->GetChild(0)))
        {
            SE_THROW_INVALID_PT(NATIVE_RELATION_BUILDER_FILE);
        }
        PSParseNode* text = in_node->GetChild(0);
        // The text has to be a literal, so that it is known now, when the engine is asked for the
        // result set.
        if (PS_DT_LITERAL != text->GetDataType())
        {
            SE_THROW_INVALID_PT(NATIVE_RELATION_BUILDER_FILE);
        }
        const vireo_wstring nativeText = text->ToString();

        AutoPtr<RUR::RURResultSetColumns> columns;
        PSParseNode* columnList = in_node->GetChild(2);
        if (IsNull(columnList))
        {
            columns.Reset(new RUR::RURResultSetColumns(true));
        }
        else
        {
            // The data type is tested first, so that the nonterminal type is asked of a parent
            // node and not of a literal or identifier.
            if ((PS_DT_PARENT != columnList->GetDataType()) ||
                (PS_NT_COLUMN_DEFINITION_LIST != columnList->GetNonTerminalType()))
            {
                SE_THROW_INVALID_PT(NATIVE_RELATION_BUILDER_FILE);
            }
            VIREO_ASSERT(!m_queryScope.IsNull());
            columns = BuildDeclaredNativeColumns(*columnList, *m_queryScope);
        }

        // These three are filled together by the passing clause. Without one they stay empty, and
        // the result set is created with no parameter names.
        AutoPtr<AEValueList> parameters(new AEValueList());
        AutoVector<SqlTypeMetadata> metadata;
        std::vector<vireo_wstring> names;
        PSParseNode* passing = in_node->GetChild(1);
        if (!IsNull(passing))
        {
            BuildNativePassingClause(*passing, m_queryScope, *parameters, metadata, names);
        }

        SharedPtr<RURExtNativeResultSet> resultSet =
            m_queryScope->GetDataEngine()->CreateNativeResultSet(nativeText, names);
        VIREO_ASSERT(!resultSet.IsNull());
        // The metadata goes to the result set, then through the null check, and then into the
        // node. If either step throws, m_nodePtr is still unset and the local pointers release
        // what was built.
        resultSet->UpdateParameterMetadata(metadata, true);
        AEUtils::CheckNativeParameterForNullMetadata(metadata);
        m_nodePtr.Reset(
            new AENativeRelationalExpr(resultSet, std::move(parameters), metadata, names, std::move(columns)));
    }
}
}
