#ifndef VIREO_BENCH_ODBCROADS_H
#define VIREO_BENCH_ODBCROADS_H

#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <string>

#include "ColumnSums.h"

namespace VireoBench
{
    // How the application takes the rows.
    enum class FetchMode
    {
        BOUND_ROWSET,       // SQLBindCol, column-wise arrays, rowsets of ROWSET rows
        ROW_BY_ROW_GETDATA, // SQLFetch one row, SQLGetData per column
        BOUND_ROWSET_WIDE   // as BOUND_ROWSET, text columns as SQL_C_WCHAR
    };

    // What one pass over the result saw.
    struct RoadOutcome
    {
        ColumnSums sums;
        // Bytes the application buffers received: values plus one
        // length/indicator per cell.
        std::uint64_t bytesDelivered = 0;
        // Resident set after the first and after the last rowset.
        std::int64_t firstRowsetResident = 0;
        std::int64_t lastRowsetResident = 0;
        // Empty when every call succeeded; else "call: SQLSTATE: message".
        std::string failure;
    };

    class OdbcRoads
    {
    public:
        static constexpr SQLULEN ROWSET = 1000;

        // Executes in_sql on in_statement and fetches every row. The statement
        // is closed and unbound afterwards, ready for the next pass.
        static RoadOutcome Run(SQLHSTMT in_statement, const std::string& in_sql, FetchMode in_mode);
    };
}

#endif
