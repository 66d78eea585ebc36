/*
 * Builds the node for a native value expression: text in the data store's own language, an
 * optional passing clause with parameters and a returning clause that gives the result type. The
 * passing clause fills values, metadata and names; the data engine then makes its expression from
 * the text and the names, and the node is put together from all of these. The three children are
 * read by position: text, passing, returning.
 */
#include "SQLEngine/AEBuilder/Value/AENativeValueExprBuilder.h"

#include <utility>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEBuilderUtils.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AENativeValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const NATIVE_VALUE_BUILDER_FILE = "AEBuilder/Value/AENativeValueExprBuilder";
}

namespace Vireo
{
namespace SQLEngine
{
    AENativeValueExprBuilder::AENativeValueExprBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AENativeValueExprBuilder::~AENativeValueExprBuilder()
    {
    }

    void AENativeValueExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_NATIVE_VALUE == in_node->GetNonTerminalType());
        BuildNativeValueExpr(in_node);
        VIREO_ASSERT(!m_nodePtr.IsNull());
    }

    void AENativeValueExprBuilder::BuildNativeValueExpr(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_NATIVE_VALUE == in_node->GetNonTerminalType());
        if (3 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(NATIVE_VALUE_BUILDER_FILE);
        }
        PSParseNode* text = in_node->GetChild(0);
        PSParseNode* returning = in_node->GetChild(2);
        VIREO_ASSERT(text);
        VIREO_ASSERT(returning);
        // The text must be a literal and the returning clause must be present. The passing clause
        // is not tested here, because leaving it out is allowed.
        if (IsNull(text) || IsNull(returning) || (PS_DT_LITERAL != text->GetDataType()) ||
            (PS_NT_RETURNING_CLAUSE != returning->GetNonTerminalType()))
        {
            SE_THROW_INVALID_PT(NATIVE_VALUE_BUILDER_FILE);
        }
        // Quotes inside the text belong to the store's language.
        const vireo_wstring nativeText = text->ToString();

        VIREO_ASSERT(m_queryScope.Get());
        RUR::RURResultSetColumns resultColumns(true);
        resultColumns.AddColumn(AutoPtr<RUR::IColumn>(CreateColumn(returning, *m_queryScope)));
        // This pointer leads into the column that resultColumns holds, so resultColumns has to
        // live until the node has been made from *resultType.
        const SqlTypeMetadata* resultType = resultColumns.GetColumn(0)->GetMetadata();
        VIREO_ASSERT(resultType);

        AutoPtr<AEValueList> values(new AEValueList());
        AutoVector<SqlTypeMetadata> metadata;
        std::vector<vireo_wstring> names;
        PSParseNode* passing = in_node->GetChild(1);
        VIREO_ASSERT(passing);
        // Without a passing clause the values, metadata and names all stay empty, and the
        // expression is created without parameters.
        if (!IsNull(passing))
        {
            BuildNativePassingClause(*passing, m_queryScope, *values, metadata, names);
        }

        // The engine is given the names first, and the parameter types follow through
        // UpdateParameterMetadata on the object it returns.
        SharedPtr<RURExtNativeValueExpression> nativeValue =
            m_queryScope->GetDataEngine()->CreateNativeValueExpression(nativeText, names);
        VIREO_ASSERT(!nativeValue.IsNull());
        nativeValue->UpdateParameterMetadata(metadata, true);
        // This check comes after UpdateParameterMetadata, so it judges the list as that call
        // leaves it.
        AEUtils::CheckNativeParameterForNullMetadata(metadata);
        m_nodePtr = new AENativeValueExpr(nativeValue, *resultType, std::move(values), metadata, names);
        // Like a literal, the value brings no collation of its own: it
        // takes the other side's when compared.
        m_nodePtr->GetColumnMetadata()->m_collatingCoercibility = AE_COERCIBLE;
    }
}
}
