/*
 * Builds small filter trees in the shape the parser's grammar gives them, for use apart from any
 * root node. Each tree is held by a PSDetachedTree while it grows, so an exception partway
 * destroys what has been attached so far. The comparison and null tests are built on
 * BuildColumnReference, and BuildCompoundFilter joins finished trees with AND or OR. The results
 * can be relinquished to PSParseTreeDecorator, which takes a filter by raw pointer and owns it
 * from then on.
 */
#include "SQLEngine/Parser/PSParseTreeFactory.h"

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const FACTORY_FILE = "PSParseTreeFactory.cpp";

    // Appends a new node; should the append fail, the node is destroyed.
    void AppendNew(PSNonTerminalParseNode& io_parent, PSParseNode* in_child)
    {
        // The AutoPtr lets go only once the parent has accepted the child; released earlier, the
        // node would leak if AddChild threw.
        AutoPtr<PSParseNode> child(in_child);
        io_parent.AddChild(child.Get());
        child.Relinquish();
    }

    void AppendTree(PSNonTerminalParseNode& io_parent, PSDetachedTree in_child)
    {
        io_parent.AddChild(in_child.Get());
        in_child.Relinquish();
    }

    // An omitted name still needs a node, because the parts of a column reference are found by
    // position. Leaving it out would shift the later names down.
    PSParseNode* NewNameOrNull(const vireo_wstring& in_name)
    {
        if (0 == in_name.GetLength())
        {
            return new PSNullParseNode();
        }
        return new PSIdentifierParseNode(in_name, true);
    }

    // A single value in a row value list, as the grammar gives comparison
    // operands.
    PSDetachedTree NewRowValueList(PSDetachedTree in_value)
    {
        PSDetachedTree list(new PSNonTerminalParseNode(PS_NT_ROW_VALUE_LIST));
        AppendTree(*list, in_value);
        return list;
    }

    PSDetachedTree NewRowValueList(PSParseNode* in_value)
    {
        PSDetachedTree list(new PSNonTerminalParseNode(PS_NT_ROW_VALUE_LIST));
        AppendNew(*list, in_value);
        return list;
    }

    PSNonTerminalType ComparisonNodeType(SEComparisonType in_comparison)
    {
        switch (in_comparison)
        {
            case SE_COMP_EQ:
                return PS_NT_EQUALS_OP;
            case SE_COMP_NE:
                return PS_NT_NOT_EQUALS_OP;
            case SE_COMP_GT:
                return PS_NT_GREATER_THAN_OP;
            case SE_COMP_GE:
                return PS_NT_GREATER_THAN_OR_EQUALS_OP;
            case SE_COMP_LT:
                return PS_NT_LESS_THAN_OP;
            case SE_COMP_LE:
                return PS_NT_LESS_THAN_OR_EQUALS_OP;
        }
        // Reached only for a value outside the six cases, as the switch has no default.
        SE_THROW_INVALID_ARG(FACTORY_FILE);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // A detached tree has no root collection to own its nodes, so it is released through
    // DestroyNTParseNode and not by deleting the top node.
    void PSDetachedTreeDeallocator::Free(PSNonTerminalParseNode* in_node)
    {
        DestroyNTParseNode(in_node);
    }

    // The result has four children in the order catalog, schema, table, column, the reverse of the
    // parameters. Column C of table T with no schema or catalog gives (null, null, T, C). Only the
    // column is required.
    PSDetachedTree PSParseTreeFactory::BuildColumnReference(const vireo_wstring& in_column,
                                                            const vireo_wstring& in_table,
                                                            const vireo_wstring& in_schema,
                                                            const vireo_wstring& in_catalog)
    {
        if (0 == in_column.GetLength())
        {
            SE_THROW_INVALID_ARG(FACTORY_FILE);
        }
        PSDetachedTree reference(new PSNonTerminalParseNode(PS_NT_COLUMN_REFERENCE));
        AppendNew(*reference, NewNameOrNull(in_catalog));
        AppendNew(*reference, NewNameOrNull(in_schema));
        AppendNew(*reference, NewNameOrNull(in_table));
        AppendNew(*reference, new PSIdentifierParseNode(in_column, true));
        return reference;
    }

    // Both operands are wrapped in a row value list of one. For SE_COMP_GT, literal 5 and column C
    // of table T the tree is GREATER_THAN_OP(ROW_VALUE_LIST(COLUMN_REFERENCE(null, null, T, C)),
    // ROW_VALUE_LIST(5)). The column is always the left operand, so a caller with "5 < C" has to
    // pass SE_COMP_GT.
    PSDetachedTree PSParseTreeFactory::BuildBinaryComparisonFilter(
        SEComparisonType in_comparison, const vireo_wstring& in_literal, PSLiteralType in_literalType,
        const vireo_wstring& in_column, const vireo_wstring& in_table, const vireo_wstring& in_schema,
        const vireo_wstring& in_catalog)
    {
        if (0 == in_column.GetLength())
        {
            SE_THROW_INVALID_ARG(FACTORY_FILE);
        }
        PSDetachedTree comparison(new PSNonTerminalParseNode(ComparisonNodeType(in_comparison)));
        AppendTree(*comparison,
                   NewRowValueList(BuildColumnReference(in_column, in_table, in_schema, in_catalog)));
        AppendTree(*comparison, NewRowValueList(new PSLiteralParseNode(in_literal, in_literalType)));
        return comparison;
    }

    // The last three names run catalog, schema, table, while the other builders take table,
    // schema, catalog. All are strings, so a call in the wrong order still compiles.
    PSDetachedTree PSParseTreeFactory::BuildIsNullFilter(bool in_isNull, const vireo_wstring& in_column,
                                                         const vireo_wstring& in_catalog,
                                                         const vireo_wstring& in_schema,
                                                         const vireo_wstring& in_table)
    {
        if (0 == in_column.GetLength())
        {
            SE_THROW_INVALID_ARG(FACTORY_FILE);
        }
        PSDetachedTree test(new PSNonTerminalParseNode(PS_NT_NULL));
        AppendTree(*test, NewRowValueList(BuildColumnReference(in_column, in_table, in_schema, in_catalog)));
        AppendNew(*test, new PSFlagParseNode(PS_NT_IS_OR_IS_NOT, in_isNull ? PS_FLAG_IS : PS_FLAG_NOT));
        return test;
    }

    PSDetachedTree PSParseTreeFactory::BuildCompoundFilter(PSNonTerminalParseNode* in_left,
                                                           PSNonTerminalParseNode* in_right,
                                                           PSNonTerminalType in_type)
    {
        // Both trees get an owner before the arguments are checked, so they are destroyed even
        // when the check throws and the caller must not use them again. They have to be two
        // different trees, since each owner would free its own.
        PSDetachedTree left(in_left);
        PSDetachedTree right(in_right);
        if ((nullptr == in_left) || (nullptr == in_right) ||
            ((PS_NT_AND != in_type) && (PS_NT_OR != in_type)))
        {
            SE_THROW_INVALID_ARG(FACTORY_FILE);
        }
        PSDetachedTree compound(new PSNonTerminalParseNode(in_type));
        AppendTree(*compound, left);
        AppendTree(*compound, right);
        return compound;
    }
}
}
