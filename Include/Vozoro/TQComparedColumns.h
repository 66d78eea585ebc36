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
    // (SELECT, WITH, DELETE, UPDATE, INSERT ... SELECT) is compared with,
    // read from the text alone: the comparisons TQMarkerComparison reads,
    // and the value an UPDATE's SET gives a column (SET column = ?, which
    // that column takes as an INSERT's takes it). A name is looked for as
    // SQL resolves it: among the tables of the FROM clause of the query the
    // marker is in, then of the queries around it. A derived table or a
    // common table expression whose definition is one SELECT that names its
    // columns (no *) has those columns: one its definition takes from a
    // column alone is that column, looked for in the definition's own
    // query, and one it casts to a type (CAST(... AS type)) has that type.
    // No name is known of a query that reads anything else that might hold
    // it (a table function, a definition of *, a set operation or renamed
    // columns), and the queries around it do not count then; nor a name two
    // tables of a query have. A marker compared with no column that is a
    // result of a CASE (THEN ?, ELSE ?) has the type of the CASE's other
    // results where they agree on one: each a column, a CAST, or a literal
    // as the service types it (0 an integer, 1.50 a decimal(3,2), 'ab' a
    // varchar(2), DATE '...' a date, TRUE a boolean; NULL, and other
    // markers, give none), any other result leaving the marker none. Tokens
    // are read as TQStatementTokens reads them: literals, quoted names and
    // comments hold no marker and no name.
    class TQComparedColumns
    {
    public:
        // The columns of table in_table (a place in GetTables()), null when
        // they cannot be read.
        typedef std::function<const Support::AutoVector<TQColumnMetadata>*(std::size_t in_table)> ColumnLookup;

        // A place in GetTables(), among the scopes or the derived tables that
        // is none.
        static constexpr std::size_t NO_PLACE = static_cast<std::size_t>(-1);

        // What a marker is compared with: a column of a table of the catalog,
        // else the type a derived table's column is cast to ("decimal(10,2)");
        // neither for none. Of a CASE's result, what it takes the type of
        // instead: the CASE's place in the results Resolve gives, NO_PLACE
        // for none.
        struct Resolved
        {
            const TQColumnMetadata* m_column;
            std::string m_castType;
            std::size_t m_case;
        };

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

        // Whether marker in_marker (from 0, in text order) is the value an
        // UPDATE's SET gives its column.
        bool IsAssigned(std::size_t in_marker) const
        {
            return m_markers[in_marker].m_isAssigned;
        }

        // For each marker in text order, what it is compared with, and in
        // out_cases, for each CASE a marker is a result of, what each of its
        // other results is (a column, or a type). in_lookup is called once at
        // most for each table, and only for the tables where a marker's
        // column may be found; the columns it answers must outlive the
        // answer.
        std::vector<Resolved> Resolve(const ColumnLookup& in_lookup,
                                      std::vector<std::vector<Resolved>>& out_cases) const;

        // Where a bare name is looked for: the tables of one query (places in
        // GetTables(), a table read twice once for each time) and its derived
        // tables of known columns, whether that query reads anything else
        // that may hold the name, so that no query around it counts, and the
        // scope of the query around it.
        struct Scope
        {
            std::vector<std::size_t> m_tables;
            std::vector<std::size_t> m_derived;
            bool m_isClosed;
            std::size_t m_outer;
        };

        // A column name, as a marker or a derived table's definition names it.
        struct Reference
        {
            // Empty for none.
            std::string m_column;
            // The table that qualifies the name: a place in GetTables(), or
            // among the derived tables; NO_PLACE in both for a bare name.
            std::size_t m_table;
            std::size_t m_derived;
            // Of a bare name, the nearest scope; NO_PLACE for a qualified one.
            std::size_t m_scope;
        };

        struct Marker
        {
            Reference m_compared;
            bool m_isAssigned;
            // Of a CASE's result: the CASE's place among the CASEs read,
            // NO_PLACE for none.
            std::size_t m_case;
        };

        // A result of a CASE: the column it is, or its type.
        struct CaseResult
        {
            Reference m_column;
            std::string m_type;
        };

        // A column of a derived table: its name, and the column its
        // definition takes, or the type it casts to.
        struct DerivedColumn
        {
            std::string m_name;
            Reference m_source;
            std::string m_castType;
        };

        struct DerivedTable
        {
            std::vector<DerivedColumn> m_columns;
        };

    private:
        std::vector<std::vector<std::string>> m_tables;
        std::vector<Scope> m_scopes;
        std::vector<DerivedTable> m_derived;
        std::vector<Marker> m_markers;
        // For each CASE a marker is a result of, its other results.
        std::vector<std::vector<CaseResult>> m_cases;
    };
}
}

#endif
