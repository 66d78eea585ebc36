#ifndef VIREO_SQLENGINE_PSPARSETREEDECORATOR_H
#define VIREO_SQLENGINE_PSPARSETREEDECORATOR_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSNonTerminalParseNode;
    class PSParseNode;
    class PSRootParseNode;

    // Restricts every read of a base table in a parsed statement: a copy of a
    // filter (PSParseTreeFactory), qualified by the table's name or alias,
    // goes into the WHERE part of each query specification once per base
    // table in its FROM list. It fails closed: a statement holding anything
    // it cannot restrict (DML, procedure calls, the return escape, native
    // syntax, definitions, privileges, SET) is refused before any change.
    //
    // Every added node (WHERE clause, AND, each copy) joins the root's node
    // collection when it is added; after a failure the insertions made so
    // far stay in the tree, owned by the root.
    class PSParseTreeDecorator
    {
    public:
        // Not owned. A null root: SEInvalidArgumentException.
        explicit PSParseTreeDecorator(PSRootParseNode* in_root);

        ~PSParseTreeDecorator();

        // Takes the filter over and destroys it before returning, also when
        // it fails. Refused: a null filter, or one holding a query
        // specification, which would be decorated again without end
        // (invalid argument); a statement it cannot restrict (invalid
        // operation); a malformed query specification, table reference or
        // WHERE part (invalid argument or invalid parse tree).
        void InsertFilterOnAllTables(PSNonTerminalParseNode* in_filter);

        // Not available: always SEInvalidOperationException; the tree and
        // the filter, which stays the caller's, are left as they were.
        void InsertFilterOnOneTable(PSNonTerminalParseNode* in_filter,
                                    const Support::vireo_wstring& in_catalog,
                                    const Support::vireo_wstring& in_schema,
                                    const Support::vireo_wstring& in_table);

    private:
        PSParseTreeDecorator(const PSParseTreeDecorator&) = delete;
        PSParseTreeDecorator& operator=(const PSParseTreeDecorator&) = delete;

        // A copy of the filter qualified for the base-table reference, added
        // to the query's WHERE part.
        void InsertFilter(const PSNonTerminalParseNode& in_filter, PSParseNode* in_query,
                          PSParseNode* in_tableReference);

        // The qualified copy appended to in_target as its last child; its
        // nodes belong to the root from then on.
        void AppendQualifiedCopy(const PSNonTerminalParseNode& in_filter,
                                 PSParseNode* in_tableReference, PSNonTerminalParseNode& io_target);

        PSRootParseNode* m_root;
    };
}
}

#endif
