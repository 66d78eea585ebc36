#ifndef VIREO_SQLENGINE_AETABLESYMBOLS_H
#define VIREO_SQLENGINE_AETABLESYMBOLS_H

#include <vector>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEColumnInfo;
    class AENamedRelationalExpr;
    struct AEQColumnName;

    // The named relations of one FROM clause in the order it introduced
    // them (not owned: they belong to the tree being built), with the
    // uniqueness rule for their names and the lookup of unique columns.
    class AETableSymbols
    {
    public:
        typedef std::vector<AENamedRelationalExpr*>::const_iterator ConstIterator;

        AETableSymbols(bool in_isIdentifierCaseSensitive, bool in_isQuotedIdentifierCaseSensitive);

        // A null relation raises SEInvalidArgumentException; a table name
        // already registered SQL error 85; an unnamed column SQL error 71
        // (its 1-based position, the table name). Nothing is appended unless
        // every check passed.
        void AddTable(AENamedRelationalExpr* in_namedExpr);

        // Whether a registered relation has the table name.
        bool HasSymbol(const Support::vireo_wstring& in_tableName, bool in_isCaseSensitive) const;

        // The one column the name designates among the relations. Two
        // relations with the column raise SQL error 75; a qualifier without
        // table part, or a matched table without the column, SQL error 129.
        bool FindUniqueColumn(const AEQColumnName& in_qColName, AEColumnInfo& out_colInfo) const;

        ConstIterator Begin() const
        {
            return m_symbols.begin();
        }

        ConstIterator End() const
        {
            return m_symbols.end();
        }

        size_t GetCount() const
        {
            return m_symbols.size();
        }

    private:
        std::vector<AENamedRelationalExpr*> m_symbols;
        bool m_isIdentifierCaseSensitive;
        bool m_isQuotedIdentifierCaseSensitive;
    };
}
}

#endif
