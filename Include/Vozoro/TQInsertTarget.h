#ifndef VIREO_VOZORO_TQINSERTTARGET_H
#define VIREO_VOZORO_TQINSERTTARGET_H

#include <string>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Vozoro
{
    // The column each parameter marker of an INSERT statement fills, read
    // from the text alone:
    //
    //   INSERT INTO [[catalog.]schema.]table [(column, ...)] VALUES row[, row ...]
    //   INSERT INTO [[catalog.]schema.]table [(column, ...)] SELECT list ...
    //
    // where a row is a parenthesised list of values or a single value, and
    // the query's select lists (of each SELECT of a set operation) map onto
    // the columns as a row does. A value that is a marker alone, in
    // parentheses or not (in a select list with its alias or not), fills the
    // column at its place; a marker inside any other value, or anywhere else
    // in the query, fills none. Names are read as the service reads them:
    // quoted ("..." or `...`, a doubled quote standing for itself) as
    // written, unquoted with ASCII letters lowered. Literals and comments
    // are skipped.
    class TQInsertTarget
    {
    public:
        // No column for a marker.
        static constexpr vireo_int32 NO_COLUMN = -1;

        // False, and out_target unchanged, unless in_text is such a statement
        // and holds exactly in_numParameters markers.
        static bool Parse(const std::string& in_text, vireo_int32 in_numParameters, TQInsertTarget& out_target);

        // One to three parts, the table's last.
        const std::vector<std::string>& GetNameParts() const
        {
            return m_nameParts;
        }

        // The column list; empty when the statement names none and the
        // values fill the table's columns in order.
        const std::vector<std::string>& GetColumns() const
        {
            return m_columns;
        }

        // For each marker in text order, the place (from 0) of its column in
        // the column list, or in the table's columns without one; NO_COLUMN
        // for a marker that fills no column alone.
        const std::vector<vireo_int32>& GetMarkerColumns() const
        {
            return m_markerColumns;
        }

        // Whether the values come from a query (INSERT ... SELECT), whose
        // other markers it compares as a query does.
        bool IsQuery() const
        {
            return m_isQuery;
        }

    private:
        std::vector<std::string> m_nameParts;
        std::vector<std::string> m_columns;
        std::vector<vireo_int32> m_markerColumns;
        bool m_isQuery = false;
    };
}
}

#endif
