#ifndef VIREO_SQLENGINE_PSPARSETREEFACTORY_H
#define VIREO_SQLENGINE_PSPARSETREEFACTORY_H

#include "SQLEngine/Parser/PSParseNodeTypes.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSNonTerminalParseNode;

    // Frees a detached tree whole (DestroyNTParseNode): its nodes do not own
    // their children.
    struct PSDetachedTreeDeallocator
    {
        static void Free(PSNonTerminalParseNode* in_node);
    };

    // A tree no collection holds, owned by its holder.
    typedef Support::AutoPtr<PSNonTerminalParseNode, PSDetachedTreeDeallocator> PSDetachedTree;

    // Builds small filter trees for PSParseTreeDecorator from names and
    // values. Names become quoted identifiers; an empty catalog, schema or
    // table becomes a null node. Every error is SEInvalidArgumentException,
    // raised before anything is built.
    class PSParseTreeFactory
    {
    public:
        // PS_NT_COLUMN_REFERENCE(catalog, schema, table, column). An empty
        // column is refused.
        static PSDetachedTree BuildColumnReference(const Support::vireo_wstring& in_column,
                                                   const Support::vireo_wstring& in_table,
                                                   const Support::vireo_wstring& in_schema,
                                                   const Support::vireo_wstring& in_catalog);

        // The comparison in_comparison (0 to 5) of the column with a literal of
        // the given text and kind, each operand in a PS_NT_ROW_VALUE_LIST.
        static PSDetachedTree BuildBinaryComparisonFilter(SEComparisonType in_comparison,
                                                          const Support::vireo_wstring& in_literal,
                                                          PSLiteralType in_literalType,
                                                          const Support::vireo_wstring& in_column,
                                                          const Support::vireo_wstring& in_table,
                                                          const Support::vireo_wstring& in_schema,
                                                          const Support::vireo_wstring& in_catalog);

        // IS NULL (in_isNull) or IS NOT NULL of the column. Mind the order of
        // the names: catalog, schema, table, unlike the comparison's.
        static PSDetachedTree BuildIsNullFilter(bool in_isNull, const Support::vireo_wstring& in_column,
                                                const Support::vireo_wstring& in_catalog,
                                                const Support::vireo_wstring& in_schema,
                                                const Support::vireo_wstring& in_table);

        // PS_NT_AND or PS_NT_OR (in_type) over the two filters, which it takes
        // over at once: when it refuses (a null operand, another type) it
        // destroys the operands it was given.
        static PSDetachedTree BuildCompoundFilter(PSNonTerminalParseNode* in_left,
                                                  PSNonTerminalParseNode* in_right,
                                                  PSNonTerminalType in_type);

    private:
        PSParseTreeFactory() = delete;
    };
}
}

#endif
