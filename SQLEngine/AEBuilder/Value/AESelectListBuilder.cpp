/*
 * Turns the parse subtree of a select list into an AEValueList, adding one entry per derived
 * column and one for each column a star stands for. The visitor walks the children in order and
 * sends each to one of two branches, and both append to the list in m_nodePtr, so the result keeps
 * the written order. Derived columns go through an AEValueExprBuilder over the same query scope
 * that supplies the columns of a star. A tree of the wrong shape ends in an invalid parse tree
 * exception, not in a partial result.
 */
#include "SQLEngine/AEBuilder/Value/AESelectListBuilder.h"

#include "SQLEngine/AEBuilder/AEColumnIterator.h"
#include "SQLEngine/AEBuilder/AEQTableName.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const SELECT_LIST_BUILDER_FILE = "AEBuilder/Value/AESelectListBuilder";

}

namespace Vireo
{
namespace SQLEngine
{
    AESelectListBuilder::AESelectListBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AESelectListBuilder::~AESelectListBuilder()
    {
    }

    void AESelectListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        m_nodePtr.Reset(new AEValueList());
        const vireo_uint32 count = in_node->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            PSParseNode* item = in_node->GetChild(i);
            VIREO_ASSERT(item);
            // The non-terminal type is asked only of parent nodes. Any other child gets
            // PS_NT_INVALID, matches neither branch and ends in the throw.
            const PSNonTerminalType kind =
                (PS_DT_PARENT == item->GetDataType()) ? item->GetNonTerminalType() : PS_NT_INVALID;
            // A column reference directly under the list must be a star, as BuildStarColumns
            // asserts. In SELECT t.*, a the star comes here, while a arrives wrapped in a derived
            // column.
            if (PS_NT_COLUMN_REFERENCE == kind)
            {
                BuildStarColumns(item->GetAsNonTerminalParseNode());
            }
            else if (PS_NT_DERIVED_COLUMN == kind)
            {
                BuildSelListItem(item->GetAsNonTerminalParseNode());
            }
            else
            {
                SE_THROW_INVALID_PT(SELECT_LIST_BUILDER_FILE);
            }
        }
        // Tested after the loop so that it catches two cases: a list node without children, and
        // stars that expanded to no columns at all.
        if (0 == m_nodePtr->GetChildCount())
        {
            SE_THROW_INVALID_PT(SELECT_LIST_BUILDER_FILE);
        }
    }

    void AESelectListBuilder::BuildSelListItem(PSNonTerminalParseNode* in_node)
    {
        m_nodePtr->AddNode(BuildDerivedColumn(in_node));
    }

    // Child 0 is the expression and child 1 the alias. For a + 1 AS b the result is an AERename
    // named b over the addition; without the alias it is the addition itself.
    SharedPtr<AEValueExpr> AESelectListBuilder::BuildDerivedColumn(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_DERIVED_COLUMN == in_node->GetNonTerminalType());
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(SELECT_LIST_BUILDER_FILE);
        }
        AEValueExprBuilder builder(m_queryScope);
        SharedPtr<AEValueExpr> expr = builder.Build(in_node->GetChild(0));
        PSParseNode* alias = in_node->GetChild(1);
        VIREO_ASSERT(alias);
        if (IsNull(alias))
        {
            return expr;
        }
        return SharedPtr<AEValueExpr>(new AERename(expr, alias->ToString()));
    }

    void AESelectListBuilder::BuildStarColumns(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_COLUMN_REFERENCE == in_node->GetNonTerminalType());
        // The four children are catalog, schema, table and star, in that order. The count is
        // checked before GetChild(3) reads the last one.
        if (4 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(SELECT_LIST_BUILDER_FILE);
        }
        PSParseNode* star = in_node->GetChild(3);
        VIREO_ASSERT(star && (PS_DT_FLAG == star->GetDataType()) && (PS_FLAG_STAR == star->GetFlagValue()));
        PSParseNode* catalog = in_node->GetChild(0);
        PSParseNode* schema = in_node->GetChild(1);
        PSParseNode* table = in_node->GetChild(2);
        VIREO_ASSERT(table);
        if (IsNull(table))
        {
            // A lone star takes the columns of the whole scope. A catalog or schema without a
            // table names nothing to expand, so it is refused.
            if (!IsNull(catalog) || !IsNull(schema))
            {
                SE_THROW_INVALID_PT(SELECT_LIST_BUILDER_FILE);
            }
            ConstructColumns(m_queryScope->GetColumns());
            return;
        }
        AEQTableName name;
        if (!IsNull(catalog))
        {
            name.m_catalog = catalog->ToString();
            name.m_isCatalogQuoted = catalog->IsQuoted();
        }
        if (!IsNull(schema))
        {
            name.m_schema = schema->ToString();
            name.m_isSchemaQuoted = schema->IsQuoted();
        }
        // Must run after the written qualifiers are copied and before the lookup below, which
        // takes the same two name parts.
        AEUtils::AdjustCatalogAndSchema(m_queryScope->GetDataEngine()->GetContext(), name.m_catalog, name.m_schema,
                                        false);
        name.m_table = table->ToString();
        name.m_isTableQuoted = table->IsQuoted();
        ConstructColumns(m_queryScope->GetColumns(name));
    }

    void AESelectListBuilder::ConstructColumns(AEColumnIterator in_columns)
    {
        while (in_columns.HasNext())
        {
            AEColumnInfo info = in_columns.Next();
            // The scope is recorded in info first, because the AEColumn on the next line is
            // constructed from it.
            info.SetQueryScopeResolved(m_queryScope);
            m_nodePtr->AddNode(SharedPtr<AEValueExpr>(new AEColumn(info)));
        }
    }
}
}
