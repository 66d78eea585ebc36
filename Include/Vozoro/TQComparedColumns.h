#ifndef VIREO_VOZORO_TQCOMPAREDCOLUMNS_H
#define VIREO_VOZORO_TQCOMPAREDCOLUMNS_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Support/AutoVector.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Vozoro
{
    struct TQColumnMetadata;

    // The column each parameter marker of a statement that reads tables
    // (SELECT, WITH, DELETE, INSERT ... SELECT) is compared with, read from
    // the text alone:
    //
    //   column op ?   ? op column      op one of = <> != < > <= >=
    //   column [NOT] IN (..., ?, ...)
    //   column [NOT] BETWEEN ? AND ...   column [NOT] BETWEEN ... AND ?
    //   column [NOT] LIKE ? [ESCAPE ...]
    //
    // where the column is a name, or a name qualified by the name or alias of
    // a table of a FROM clause, and the comparison stands alone between the
    // words and punctuation that end an operand (WHERE, AND, OR, NOT, ON,
    // a parenthesis, a comma, ...): in "a + column = ?" or "column = ? + 1"
    // the marker is compared with no one column. A name is looked for as
    // SQL resolves it: among the tables of the FROM clause of the query the
    // marker is in, then of the queries around it. The column of no marker
    // is known when that query reads something other than a table of the
    // catalog (a derived table, a table function, a common table expression)
    // that might hold it, or when two of its tables hold it. Tokens are read
    // as TQStatementTokens reads them: literals, quoted names and comments
    // hold no marker and no name.
    class TQComparedColumns
    {
    public:
        // The columns of table in_table (a place in GetTables()), null when
        // they cannot be read.
        typedef std::function<const Support::AutoVector<TQColumnMetadata>*(std::size_t in_table)> ColumnLookup;

        // False, and out_columns unchanged, unless in_text is such a
        // statement, its parentheses match and it holds exactly
        // in_numParameters markers.
        static bool Parse(const std::string& in_text, vireo_int32 in_numParameters, TQComparedColumns& out_columns);

        // The column named in_name (UTF-8) among in_columns, ignoring case;
        // null for none.
        static const TQColumnMetadata* FindColumn(const Support::AutoVector<TQColumnMetadata>& in_columns,
                                                  const std::string& in_name);

        // The tables a marker's column may belong to, each once: one to three
        // name parts, the table's last.
        const std::vector<std::vector<std::string>>& GetTables() const
        {
            return m_tables;
        }

        // For each marker in text order, its column, or null for a marker
        // compared with no one column. in_lookup is called once at most for
        // each table, and only for the tables where a marker's column may be
        // found; the columns it answers must outlive the answer.
        std::vector<const TQColumnMetadata*> Resolve(const ColumnLookup& in_lookup) const;

        // A place in GetTables() or among the scopes that is none.
        static constexpr std::size_t NO_PLACE = static_cast<std::size_t>(-1);

        // Where a bare name is looked for: the tables of one query (places in
        // GetTables(), a table read twice once for each time), whether that
        // query reads anything else that may hold the name, so that no query
        // around it counts, and the scope of the query around it.
        struct Scope
        {
            std::vector<std::size_t> m_tables;
            bool m_isClosed;
            std::size_t m_outer;
        };

        struct Marker
        {
            // Empty for a marker compared with no one column.
            std::string m_column;
            // The table that qualifies the name, a place in GetTables(); else
            // NO_PLACE, and the name is bare.
            std::size_t m_table;
            // Of a bare name, the nearest scope; NO_PLACE for a qualified one.
            std::size_t m_scope;
        };

    private:
        std::vector<std::vector<std::string>> m_tables;
        std::vector<Scope> m_scopes;
        std::vector<Marker> m_markers;
    };
}
}

#endif
