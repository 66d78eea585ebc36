/*
 * Runs one query through ODBC in one of three fetch modes and feeds each delivered cell into the
 * column sums. Run sets the rowset size, executes, and then either binds the columns and fetches
 * whole rowsets or pulls single rows cell by cell. Both paths take their buffers from BindingOf
 * and hand filled rows to TakeRow, so the switches in those two must agree on the array behind
 * each column. A failing call ends the pass and leaves its text in the outcome, beside the sums
 * gathered until then.
 */
#include "OdbcRoads.h"

#include <memory>

#include "ProcessMeter.h"

namespace VireoBench
{
    namespace
    {
        // Element sizes: decimal(18,4) as text, varchar(40) ASCII, varchar(40)
        // of up to four UTF-8 bytes per character, and the same in UTF-16 units.
        constexpr SQLLEN DECIMAL_BYTES = 32;
        // Forty one-byte characters and the terminator need 41 bytes, so a full value fits.
        constexpr SQLLEN ASCII_BYTES = 48;
        // Forty characters of four bytes and the terminator need 161 bytes.
        constexpr SQLLEN TEXT_BYTES = 168;
        constexpr SQLLEN ASCII_UNITS = 48;
        // A character may take a surrogate pair, so forty need up to 80 units, 81 with the
        // terminator.
        constexpr SQLLEN TEXT_UNITS = 88;

        // Column-wise arrays for one rowset; a row-by-row pass uses row 0.
        struct Rowset
        {
            SQLBIGINT bigints[OdbcRoads::ROWSET];
            SQLINTEGER integers[OdbcRoads::ROWSET];
            SQLDOUBLE doubles[OdbcRoads::ROWSET];
            // The inner dimension must equal the element size given in BindingOf, because the
            // driver steps from row to row by that size.
            SQLCHAR decimals[OdbcRoads::ROWSET][DECIMAL_BYTES];
            SQLCHAR asciis[OdbcRoads::ROWSET][ASCII_BYTES];
            SQLCHAR texts[OdbcRoads::ROWSET][TEXT_BYTES];
            SQLWCHAR wideAsciis[OdbcRoads::ROWSET][ASCII_UNITS];
            SQLWCHAR wideTexts[OdbcRoads::ROWSET][TEXT_UNITS];
            SQL_DATE_STRUCT dates[OdbcRoads::ROWSET];
            SQL_TIMESTAMP_STRUCT stamps[OdbcRoads::ROWSET];
            SQLCHAR bits[OdbcRoads::ROWSET];
            SQLINTEGER sparse[OdbcRoads::ROWSET];
            // Column first, so that lengths[c] is the contiguous per-row array SQLBindCol expects.
            // An entry is a byte count or SQL_NULL_DATA.
            SQLLEN lengths[COLUMN_COUNT][OdbcRoads::ROWSET];
        };

        struct Binding
        {
            SQLSMALLINT cType;
            SQLPOINTER buffer;
            // In bytes: the limit for one text value and, for a bound text column, the distance
            // from one row to the next.
            SQLLEN elementBytes;
        };

        // Picks the C type and array for a zero-based column. The result points into in_rowset,
        // which must outlive any binding made from it. in_wide changes only the two varchar
        // columns; decimals stay narrow text in every mode.
        Binding BindingOf(Rowset& in_rowset, int in_column, bool in_wide)
        {
            switch (in_column)
            {
                case COL_BIGINT:
                    return {SQL_C_SBIGINT, in_rowset.bigints, sizeof(SQLBIGINT)};
                case COL_INTEGER:
                    return {SQL_C_SLONG, in_rowset.integers, sizeof(SQLINTEGER)};
                case COL_DOUBLE:
                    return {SQL_C_DOUBLE, in_rowset.doubles, sizeof(SQLDOUBLE)};
                case COL_DECIMAL:
                    return {SQL_C_CHAR, in_rowset.decimals, DECIMAL_BYTES};
                case COL_ASCII:
                    // ODBC takes buffer sizes in bytes even for wide text, so units are
                    // multiplied: 48 units of two bytes give 96.
                    return in_wide ? Binding{SQL_C_WCHAR, in_rowset.wideAsciis, ASCII_UNITS * sizeof(SQLWCHAR)}
                                   : Binding{SQL_C_CHAR, in_rowset.asciis, ASCII_BYTES};
                case COL_TEXT:
                    return in_wide ? Binding{SQL_C_WCHAR, in_rowset.wideTexts, TEXT_UNITS * sizeof(SQLWCHAR)}
                                   : Binding{SQL_C_CHAR, in_rowset.texts, TEXT_BYTES};
                case COL_DATE:
                    return {SQL_C_TYPE_DATE, in_rowset.dates, sizeof(SQL_DATE_STRUCT)};
                case COL_TIMESTAMP:
                    return {SQL_C_TYPE_TIMESTAMP, in_rowset.stamps, sizeof(SQL_TIMESTAMP_STRUCT)};
                case COL_BOOLEAN:
                    return {SQL_C_BIT, in_rowset.bits, sizeof(SQLCHAR)};
                default:
                    return {SQL_C_SLONG, in_rowset.sparse, sizeof(SQLINTEGER)};
            }
        }

        // Must run straight after the failing call, since the next ODBC call on the handle
        // discards its diagnostics. Only the first record is read; without one the result is just
        // the call's name.
        std::string Diagnostic(SQLHSTMT in_statement, const char* in_call)
        {
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR message[1024] = {};
            SQLSMALLINT length = 0;
            std::string out = in_call;
            // A message too long for the buffer is cut and reported as success with info, which
            // SQL_SUCCEEDED accepts, so the shortened text is still used.
            if (SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, in_statement, 1, state, &native, message,
                                            sizeof(message), &length)))
            {
                out += std::string(": ") + reinterpret_cast<char*>(state) + ": " + reinterpret_cast<char*>(message);
            }
            return out;
        }

        // Hashes row in_row of the buffers and counts the bytes it received.
        void TakeRow(const Rowset& in_rowset, SQLULEN in_row, bool in_wide, RoadOutcome& io_outcome)
        {
            ColumnSums& sums = io_outcome.sums;
            for (int c = 0; c < COLUMN_COUNT; ++c)
            {
                const SQLLEN length = in_rowset.lengths[c][in_row];
                // Counted before the null test, so a null cell still costs its indicator: with an
                // 8-byte SQLLEN a null adds 8 bytes and a BIGINT value 16.
                io_outcome.bytesDelivered += sizeof(SQLLEN);
                // SQL_NULL_DATA is negative and the value buffer is not written for a null, so
                // this test has to precede both the size casts and any read of the element.
                if (SQL_NULL_DATA == length)
                {
                    sums.AddNull(c);
                    continue;
                }
                switch (c)
                {
                    case COL_BIGINT:
                        sums.Add(c, in_rowset.bigints[in_row]);
                        break;
                    case COL_INTEGER:
                        sums.Add(c, in_rowset.integers[in_row]);
                        break;
                    case COL_DOUBLE:
                        sums.AddDouble(c, in_rowset.doubles[in_row]);
                        break;
                    case COL_DECIMAL:
                        sums.AddUtf8(c, reinterpret_cast<const char*>(in_rowset.decimals[in_row]),
                                     static_cast<std::size_t>(length));
                        break;
                    case COL_ASCII:
                    case COL_TEXT:
                        if (in_wide)
                        {
                            // The indicator counts bytes while the sum wants units: "abc" in
                            // two-byte units reports 6 and is passed on as 3.
                            sums.AddUtf16(c, (COL_ASCII == c) ? in_rowset.wideAsciis[in_row] : in_rowset.wideTexts[in_row],
                                          static_cast<std::size_t>(length) / sizeof(SQLWCHAR));
                        }
                        else
                        {
                            sums.AddUtf8(c,
                                         reinterpret_cast<const char*>((COL_ASCII == c) ? in_rowset.asciis[in_row]
                                                                                        : in_rowset.texts[in_row]),
                                         static_cast<std::size_t>(length));
                        }
                        break;
                    case COL_DATE:
                        sums.AddDate(c, in_rowset.dates[in_row]);
                        break;
                    case COL_TIMESTAMP:
                        sums.AddTimestamp(c, in_rowset.stamps[in_row]);
                        break;
                    case COL_BOOLEAN:
                        sums.Add(c, in_rowset.bits[in_row]);
                        break;
                    default:
                        sums.Add(c, in_rowset.sparse[in_row]);
                        break;
                }
                // Fixed-size types report their size; text its length without the terminator.
                io_outcome.bytesDelivered += static_cast<std::uint64_t>(length);
            }
            io_outcome.sums.EndRow();
        }

        // Stops at the first column that cannot be bound. Columns bound before it stay bound until
        // Run unbinds them.
        bool BindAll(SQLHSTMT in_statement, Rowset& io_rowset, bool in_wide, RoadOutcome& io_outcome)
        {
            for (int c = 0; c < COLUMN_COUNT; ++c)
            {
                const Binding binding = BindingOf(io_rowset, c, in_wide);
                // ODBC numbers result columns from 1, so the query has to select its columns in
                // the order of the COL_ constants.
                if (!SQL_SUCCEEDED(SQLBindCol(in_statement, static_cast<SQLUSMALLINT>(c + 1), binding.cType,
                                              binding.buffer, binding.elementBytes, io_rowset.lengths[c])))
                {
                    io_outcome.failure = Diagnostic(in_statement, "SQLBindCol");
                    return false;
                }
            }
            return true;
        }

        // Expects the columns bound and the array size set. Each SQLFetch overwrites the same
        // arrays, so a rowset is consumed completely before the next fetch.
        void FetchRowsets(SQLHSTMT in_statement, Rowset& io_rowset, bool in_wide, RoadOutcome& io_outcome)
        {
            SQLULEN fetched = 0;
            // The driver writes the row count of each fetch to this local variable through the
            // registered address.
            SQLSetStmtAttr(in_statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
            for (;;)
            {
                const SQLRETURN rc = SQLFetch(in_statement);
                if (SQL_NO_DATA == rc)
                {
                    break;
                }
                if (!SQL_SUCCEEDED(rc))
                {
                    io_outcome.failure = Diagnostic(in_statement, "SQLFetch");
                    break;
                }
                // Bounded by fetched and not by ROWSET: 2500 rows arrive as 1000, 1000 and 500,
                // and after the last fetch the rows from 500 on do not belong to that rowset.
                for (SQLULEN r = 0; r < fetched; ++r)
                {
                    TakeRow(io_rowset, r, in_wide, io_outcome);
                }
                io_outcome.lastRowsetResident = ProcessMeter::ResidentBytes();
                // Zero means no sample yet. An empty result never gets here and leaves both values
                // at 0.
                if (0 == io_outcome.firstRowsetResident)
                {
                    io_outcome.firstRowsetResident = io_outcome.lastRowsetResident;
                }
            }
            // Reached on the end of data and on failure alike. The statement outlives this
            // function, and a later fetch would otherwise write through a pointer to a dead local.
            SQLSetStmtAttr(in_statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        }

        // Needs a row array size of 1 and no bound columns. Every cell goes to element 0 of its
        // array, and text is fetched narrow, so TakeRow is called with row 0 and in_wide false.
        void FetchRowsWithGetData(SQLHSTMT in_statement, Rowset& io_rowset, RoadOutcome& io_outcome)
        {
            for (std::uint64_t row = 0;; ++row)
            {
                const SQLRETURN rc = SQLFetch(in_statement);
                if (SQL_NO_DATA == rc)
                {
                    break;
                }
                if (!SQL_SUCCEEDED(rc))
                {
                    io_outcome.failure = Diagnostic(in_statement, "SQLFetch");
                    return;
                }
                for (int c = 0; c < COLUMN_COUNT; ++c)
                {
                    const Binding binding = BindingOf(io_rowset, c, false);
                    // Columns are read in ascending order, which ODBC drivers may insist on for
                    // SQLGetData.
                    if (!SQL_SUCCEEDED(SQLGetData(in_statement, static_cast<SQLUSMALLINT>(c + 1), binding.cType,
                                                  binding.buffer, binding.elementBytes, &io_rowset.lengths[c][0])))
                    {
                        io_outcome.failure = Diagnostic(in_statement, "SQLGetData");
                        return;
                    }
                }
                TakeRow(io_rowset, 0, false, io_outcome);
                // The same sampling rhythm as a bound rowset.
                if (0 == (row + 1) % OdbcRoads::ROWSET)
                {
                    io_outcome.lastRowsetResident = ProcessMeter::ResidentBytes();
                    if (0 == io_outcome.firstRowsetResident)
                    {
                        io_outcome.firstRowsetResident = io_outcome.lastRowsetResident;
                    }
                }
            }
        }
    }

    RoadOutcome OdbcRoads::Run(SQLHSTMT in_statement, const std::string& in_sql, FetchMode in_mode)
    {
        RoadOutcome outcome;
        // Held on the heap because of its size: the narrow text array alone is 168,000 bytes. The
        // parentheses zero it, which writes to the buffers before the first fetch.
        const std::unique_ptr<Rowset> rowset(new Rowset());
        const bool wide = (FetchMode::BOUND_ROWSET_WIDE == in_mode);
        const bool bound = (FetchMode::ROW_BY_ROW_GETDATA != in_mode);
        // The attribute stays on the statement between passes, so 1 is set explicitly; otherwise a
        // SQLGetData pass after a bound one would still advance 1000 rows per fetch.
        const SQLULEN arraySize = bound ? ROWSET : 1;
        // The number itself travels in the pointer argument; it is not an address.
        if (!SQL_SUCCEEDED(SQLSetStmtAttr(in_statement, SQL_ATTR_ROW_ARRAY_SIZE,
                                          reinterpret_cast<SQLPOINTER>(arraySize), 0)))
        {
            outcome.failure = Diagnostic(in_statement, "SQLSetStmtAttr(SQL_ATTR_ROW_ARRAY_SIZE)");
            return outcome;
        }
        const SQLRETURN rc =
            SQLExecDirect(in_statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())), SQL_NTS);
        if (!SQL_SUCCEEDED(rc))
        {
            outcome.failure = Diagnostic(in_statement, "SQLExecDirect");
        }
        else if (bound)
        {
            // Bound once the result is there: MariaDB's driver refuses columns
            // that the statement does not have yet.
            if (BindAll(in_statement, *rowset, wide, outcome))
            {
                FetchRowsets(in_statement, *rowset, wide, outcome);
            }
        }
        else
        {
            FetchRowsWithGetData(in_statement, *rowset, outcome);
        }
        // Runs after failures too. The diagnostics are already copied into the outcome, which
        // matters because these calls replace them.
        SQLFreeStmt(in_statement, SQL_CLOSE);
        // The bindings point into rowset, which is freed on return, so they must be gone before
        // the statement is used again.
        SQLFreeStmt(in_statement, SQL_UNBIND);
        return outcome;
    }
}
