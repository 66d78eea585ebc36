/*
 * Runs statements and loads tables over one ODBC connection and hands back rows, counts or failure
 * text. Connect has to succeed first, because Run and InsertRows allocate their statement handles
 * from its connection. Run executes a statement, sorts its columns into families and has ReadCell
 * fetch the cells by family. Load creates the table through Run and then sends the rows in batches
 * to InsertRows, where BindColumn turns each column into a parameter array. Failures travel as
 * text built by Diagnostics, and an empty string means success.
 */
#include "OdbcSide.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Differential
{
    namespace
    {
        // Rows per parameter array of a load.
        const size_t ROWS_PER_EXECUTE = 500;

        // Every diagnostic record of the handle, "SQLSTATE: text" each.
        std::string Diagnostics(SQLSMALLINT in_type, SQLHANDLE in_handle)
        {
            std::string text;
            for (SQLSMALLINT record = 1;; ++record)
            {
                // Five characters of SQLSTATE and the terminator.
                SQLCHAR state[6] = {};
                SQLCHAR message[1024] = {};
                SQLINTEGER native = 0;
                SQLSMALLINT length = 0;
                // Records count from 1, and the first number without a record ends the loop. A
                // message longer than the buffer is cut and still counts, since
                // SQL_SUCCESS_WITH_INFO passes the test.
                if (!SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, record, state, &native, message,
                                                 sizeof(message), &length)))
                {
                    break;
                }
                text += (text.empty() ? "" : "; ") + std::string(reinterpret_cast<char*>(state)) + ": " +
                        reinterpret_cast<char*>(message);
            }
            // The text must not be empty: callers such as ReadCell and Connect return it as their
            // failure, and an empty string would read as success.
            return text.empty() ? std::string("failed without a diagnostic record") : text;
        }

        // The statement handle, freed on every road.
        class StatementHandle
        {
        public:
            explicit StatementHandle(SQLHDBC in_connection) : m_statement(SQL_NULL_HSTMT)
            {
                if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, in_connection, &m_statement)))
                {
                    // A failed allocation leaves the null handle, which the destructor skips.
                    m_statement = SQL_NULL_HSTMT;
                }
            }

            ~StatementHandle()
            {
                if (SQL_NULL_HSTMT != m_statement)
                {
                    // Freeing the statement also closes its open cursor and drops its parameter
                    // bindings, so Run and InsertRows can return from the middle of their work.
                    SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
                }
            }

            // A copy would free the same handle a second time.
            StatementHandle(const StatementHandle&) = delete;
            StatementHandle& operator=(const StatementHandle&) = delete;

            SQLHSTMT Get() const
            {
                return m_statement;
            }

        private:
            SQLHSTMT m_statement;
        };

        // Decides how ReadCell fetches a column. BIT counts as an integer, DECIMAL and NUMERIC are
        // read as doubles, and whatever is not listed, dates and times among them, is read as
        // characters.
        Family FamilyOfType(SQLSMALLINT in_type)
        {
            switch (in_type)
            {
                case SQL_BIT:
                case SQL_TINYINT:
                case SQL_SMALLINT:
                case SQL_INTEGER:
                case SQL_BIGINT:
                    return Family::INTEGER;
                case SQL_DECIMAL:
                case SQL_NUMERIC:
                case SQL_REAL:
                case SQL_FLOAT:
                case SQL_DOUBLE:
                    return Family::NUMBER;
                default:
                    break;
            }
            return Family::TEXT;
        }

        // One cell by SQLGetData in the family's C type; characters in as
        // many parts as they take. Returns the failure, empty when there is
        // none.
        std::string ReadCell(SQLHSTMT in_statement, SQLUSMALLINT in_column, Family in_family, Cell& out_cell)
        {
            SQLLEN indicator = 0;
            SQLRETURN result = SQL_ERROR;
            switch (in_family)
            {
                case Family::INTEGER:
                    result = SQLGetData(in_statement, in_column, SQL_C_SBIGINT, &out_cell.m_integer, 0, &indicator);
                    break;
                case Family::NUMBER:
                    result = SQLGetData(in_statement, in_column, SQL_C_DOUBLE, &out_cell.m_number, 0, &indicator);
                    break;
                case Family::TEXT:
                {
                    // Holds 255 bytes and the terminator per piece. A value of 600 bytes arrives
                    // as 255, 255 and 90 bytes, with the indicator reporting what was left before
                    // each call: 600, 345 and 90.
                    char part[256];
                    out_cell.m_text.clear();
                    for (;;)
                    {
                        // Bytes no text here holds: a piece that delivers
                        // fewer than it reports shows where it ends.
                        std::memset(part, '\x7F', sizeof(part));
                        result = SQLGetData(in_statement, in_column, SQL_C_CHAR, part, sizeof(part), &indicator);
                        // The NULL test comes before the indicator is used as a length, because
                        // SQL_NULL_DATA is negative and would turn into a huge size_t. SQL_NO_DATA
                        // also leaves the loop here.
                        if (!SQL_SUCCEEDED(result) || (SQL_NULL_DATA == indicator))
                        {
                            break;
                        }
                        const size_t room = sizeof(part) - 1;
                        // SQL_NO_TOTAL means the driver can't tell the remaining length, so the
                        // piece counts as a partial one. A value of 255 bytes is whole in one
                        // piece; one of 256 takes a second piece of 1 byte.
                        const bool whole = (SQL_NO_TOTAL != indicator) && (static_cast<size_t>(indicator) <= room);
                        const size_t delivered = whole ? static_cast<size_t>(indicator) : room;
                        const size_t terminated = strnlen(part, sizeof(part));
                        // The terminator has to stand exactly behind the delivered bytes, and a
                        // partial piece has to come with SQL_SUCCESS_WITH_INFO. A zero byte inside
                        // the text also ends here, as strnlen then finds fewer bytes than were
                        // reported.
                        if ((terminated != delivered) || (!whole && (SQL_SUCCESS_WITH_INFO != result)))
                        {
                            return "a piece of column " + std::to_string(in_column) + " reports " +
                                   std::to_string(indicator) + " bytes with " +
                                   ((SQL_SUCCESS == result) ? "SQL_SUCCESS" : "SQL_SUCCESS_WITH_INFO") +
                                   " and holds " + std::to_string(terminated) + " before its terminator";
                        }
                        out_cell.m_text.append(part, delivered);
                        // Leaving on the whole piece saves a further call that would only return
                        // SQL_NO_DATA.
                        if (whole)
                        {
                            break;
                        }
                    }
                    // The value ended without a piece that was known to be the last, as can happen
                    // after SQL_NO_TOTAL. The text gathered so far stands, so this is no failure.
                    if (SQL_NO_DATA == result)
                    {
                        result = SQL_SUCCESS;
                    }
                    break;
                }
            }
            if (!SQL_SUCCEEDED(result))
            {
                return Diagnostics(SQL_HANDLE_STMT, in_statement);
            }
            // For a NULL the integer or number in the cell has no meaning, so m_null has to be
            // looked at first.
            out_cell.m_null = (SQL_NULL_DATA == indicator);
            return std::string();
        }

        // The column-wise parameter arrays of a load, one buffer per column.
        struct ParameterColumn
        {
            // BindColumn gives the driver pointers into these vectors, which are read at
            // SQLExecute. They must stay alive and keep their size until then.
            std::vector<SQLINTEGER> m_integers;
            std::vector<SQLDOUBLE> m_doubles;
            std::vector<SQL_DATE_STRUCT> m_dates;
            std::vector<char> m_texts;
            // The bytes from one row's text to the next in m_texts, with room for the terminator.
            SQLLEN m_width = 0;
            // One entry per row: SQL_NULL_DATA for a NULL, the byte length for a text, and 0 for
            // the values of fixed size.
            std::vector<SQLLEN> m_indicators;
        };

        // How a column's values travel: a 32-bit integer, a double or a date
        // structure, or else their text, which the driver converts into the
        // column's type.
        enum class Carrier
        {
            INTEGER,
            DOUBLE,
            DATE,
            TEXT
        };

        // Kinds not named here travel as text, among them DECIMAL, NUMERIC and BIGINT, so their
        // digits reach the driver without passing through a double.
        Carrier CarrierOf(ColumnKind in_kind)
        {
            switch (in_kind)
            {
                case ColumnKind::INTEGER:
                    return Carrier::INTEGER;
                case ColumnKind::DOUBLE:
                case ColumnKind::REAL:
                case ColumnKind::FLOAT:
                    return Carrier::DOUBLE;
                case ColumnKind::DATE:
                    return Carrier::DATE;
                default:
                    break;
            }
            return Carrier::TEXT;
        }

        // The parameter's SQL type, column size and digits.
        struct ParameterType
        {
            SQLSMALLINT m_sqlType;
            SQLULEN m_size;
            SQLSMALLINT m_digits;
        };

        // Describes the parameter to the driver independently of its carrier: a DECIMAL is bound
        // as characters but declared as SQL_DECIMAL, and the driver converts between the two.
        ParameterType ParameterTypeOf(const DataColumn& in_column)
        {
            // Only the character kinds use the column's length; the others have fixed sizes.
            const SQLULEN length = static_cast<SQLULEN>(in_column.m_length);
            switch (in_column.m_kind)
            {
                case ColumnKind::INTEGER:
                    return { SQL_INTEGER, 10, 0 };
                case ColumnKind::DOUBLE:
                    return { SQL_DOUBLE, 15, 0 };
                case ColumnKind::REAL:
                    return { SQL_REAL, 7, 0 };
                case ColumnKind::FLOAT:
                    return { SQL_FLOAT, 15, 0 };
                case ColumnKind::DATE:
                    return { SQL_TYPE_DATE, 10, 0 };
                case ColumnKind::DECIMAL:
                    // Ten digits with two of them after the point, so 99999999.99 is the largest
                    // value described.
                    return { SQL_DECIMAL, 10, 2 };
                case ColumnKind::NUMERIC:
                    return { SQL_NUMERIC, 12, 3 };
                case ColumnKind::BIGINT:
                    return { SQL_BIGINT, 19, 0 };
                case ColumnKind::SMALLINT:
                    return { SQL_SMALLINT, 5, 0 };
                case ColumnKind::TINYINT:
                    // A TINYINT parameter is unsigned by default, which
                    // takes no negative value; the column is signed.
                    return { SQL_SMALLINT, 5, 0 };
                case ColumnKind::BIT:
                    return { SQL_BIT, 1, 0 };
                case ColumnKind::CHAR:
                    return { SQL_CHAR, length, 0 };
                case ColumnKind::WVARCHAR:
                    return { SQL_WVARCHAR, length, 0 };
                case ColumnKind::TIME:
                    return { SQL_TYPE_TIME, 8, 0 };
                case ColumnKind::TIMESTAMP:
                    // The 19 characters of a timestamp down to the seconds, as in 2021-03-05
                    // 10:20:30, with no fraction.
                    return { SQL_TYPE_TIMESTAMP, 19, 0 };
                case ColumnKind::VARCHAR:
                    // VARCHAR leaves the switch for the return at the end. There is no default
                    // label, so a kind added to the enum without a case here would be bound as
                    // VARCHAR too.
                    break;
            }
            return { SQL_VARCHAR, length, 0 };
        }

        // Fills and binds one column's array for the rows.
        SQLRETURN BindColumn(SQLHSTMT in_statement, SQLUSMALLINT in_number, const DataColumn& in_column,
                             const std::vector<std::vector<DataValue>>& in_rows, size_t in_first, size_t in_count,
                             ParameterColumn& out_buffer)
        {
            // Parameters count from 1, the values of a row from 0.
            const size_t column = in_number - 1u;
            const Carrier carrier = CarrierOf(in_column.m_kind);
            out_buffer.m_indicators.assign(in_count, 0);
            const bool isCharacters = (ColumnKind::VARCHAR == in_column.m_kind) ||
                                      (ColumnKind::CHAR == in_column.m_kind) ||
                                      (ColumnKind::WVARCHAR == in_column.m_kind);
            // A character column needs its length and a terminator. The 24 bytes for other kinds
            // leave room for a BIGINT of 20 characters with its sign.
            out_buffer.m_width = isCharacters ? (in_column.m_length + 1) : 24;
            if (Carrier::TEXT == carrier)
            {
                // Only the text carrier needs this array; the three below are filled with zeros
                // for every column, whichever one is bound.
                out_buffer.m_texts.assign(in_count * static_cast<size_t>(out_buffer.m_width), '\0');
            }
            out_buffer.m_integers.assign(in_count, 0);
            out_buffer.m_doubles.assign(in_count, 0.0);
            out_buffer.m_dates.assign(in_count, SQL_DATE_STRUCT());
            for (size_t i = 0; i < in_count; ++i)
            {
                // in_first moves the window over the table's rows: in a batch that starts at 500,
                // the array's entry 0 is the table's row 500.
                const DataValue& value = in_rows[in_first + i][column];
                if (value.m_null)
                {
                    // The array keeps its zero for this row, and the indicator tells the driver to
                    // ignore it.
                    out_buffer.m_indicators[i] = SQL_NULL_DATA;
                    continue;
                }
                switch (carrier)
                {
                    case Carrier::INTEGER:
                        out_buffer.m_integers[i] = static_cast<SQLINTEGER>(value.m_integer);
                        break;
                    case Carrier::DOUBLE:
                        out_buffer.m_doubles[i] = value.m_double;
                        break;
                    case Carrier::DATE:
                    {
                        int year = 0;
                        int month = 0;
                        int day = 0;
                        // The date goes through its text to get the three fields of the structure:
                        // 2021-03-05 gives 2021, 3 and 5.
                        std::sscanf(DateText(value.m_integer).c_str(), "%d-%d-%d", &year, &month, &day);
                        out_buffer.m_dates[i].year = static_cast<SQLSMALLINT>(year);
                        out_buffer.m_dates[i].month = static_cast<SQLUSMALLINT>(month);
                        out_buffer.m_dates[i].day = static_cast<SQLUSMALLINT>(day);
                        break;
                    }
                    case Carrier::TEXT:
                    {
                        const std::string text = ValueText(in_column.m_kind, value);
                        // Row i starts at i times the width: with a width of 24, row 2 starts at
                        // byte 48. Its length goes into the indicator, so the driver doesn't have
                        // to look for a terminator.
                        std::memcpy(&out_buffer.m_texts[i * static_cast<size_t>(out_buffer.m_width)], text.data(),
                                    text.size());
                        out_buffer.m_indicators[i] = static_cast<SQLLEN>(text.size());
                        break;
                    }
                }
            }
            const ParameterType type = ParameterTypeOf(in_column);
            switch (carrier)
            {
                case Carrier::INTEGER:
                    // The buffer length is 0 because a C type of fixed size tells the driver how
                    // far apart the array's entries are.
                    return SQLBindParameter(in_statement, in_number, SQL_PARAM_INPUT, SQL_C_SLONG, type.m_sqlType,
                                            type.m_size, type.m_digits, out_buffer.m_integers.data(), 0,
                                            out_buffer.m_indicators.data());
                case Carrier::DOUBLE:
                    return SQLBindParameter(in_statement, in_number, SQL_PARAM_INPUT, SQL_C_DOUBLE, type.m_sqlType,
                                            type.m_size, type.m_digits, out_buffer.m_doubles.data(), 0,
                                            out_buffer.m_indicators.data());
                case Carrier::DATE:
                    return SQLBindParameter(in_statement, in_number, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, type.m_sqlType,
                                            type.m_size, type.m_digits, out_buffer.m_dates.data(), 0,
                                            out_buffer.m_indicators.data());
                case Carrier::TEXT:
                    break;
            }
            // For characters the buffer length is also the step from one row's text to the next,
            // so it has to be the same m_width the copies above used.
            return SQLBindParameter(in_statement, in_number, SQL_PARAM_INPUT, SQL_C_CHAR, type.m_sqlType, type.m_size,
                                    type.m_digits, out_buffer.m_texts.data(), out_buffer.m_width,
                                    out_buffer.m_indicators.data());
        }
    }

    OdbcSide::OdbcSide() : m_environment(SQL_NULL_HENV), m_connection(SQL_NULL_HDBC), m_connected(false)
    {
    }

    OdbcSide::~OdbcSide()
    {
        // Harmless after an earlier Disconnect, which leaves both handles null and the flag false.
        Disconnect();
    }

    std::string OdbcSide::Connect(const std::string& in_keys)
    {
        // Expects both handles to be null, as after construction or Disconnect, because the
        // allocations overwrite them.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_environment)))
        {
            m_environment = SQL_NULL_HENV;
            return "no environment handle";
        }
        // The ODBC version has to be set before a connection handle can be allocated from the
        // environment.
        if (!SQL_SUCCEEDED(SQLSetEnvAttr(m_environment, SQL_ATTR_ODBC_VERSION,
                                         reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(SQL_OV_ODBC3)), 0)) ||
            !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_environment, &m_connection)))
        {
            // Whichever of the two calls failed, no connection handle exists, so the records are
            // on the environment. The null handle keeps Disconnect from freeing it.
            m_connection = SQL_NULL_HDBC;
            return Diagnostics(SQL_HANDLE_ENV, m_environment);
        }
        std::string text = "DRIVER={VireoEngineTestDriver};" + in_keys;
        if (!SQL_SUCCEEDED(SQLDriverConnect(m_connection, nullptr, reinterpret_cast<SQLCHAR*>(&text[0]), SQL_NTS,
                                            nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT)))
        {
            // The connection handle stays allocated with m_connected false, so Disconnect later
            // frees it without calling SQLDisconnect.
            return Diagnostics(SQL_HANDLE_DBC, m_connection);
        }
        m_connected = true;
        return std::string();
    }

    void OdbcSide::Disconnect()
    {
        // The order is fixed by ODBC: a connection handle can't be freed while connected, nor an
        // environment while a connection handle is allocated from it.
        if (m_connected)
        {
            SQLDisconnect(m_connection);
            m_connected = false;
        }
        if (SQL_NULL_HDBC != m_connection)
        {
            SQLFreeHandle(SQL_HANDLE_DBC, m_connection);
            m_connection = SQL_NULL_HDBC;
        }
        if (SQL_NULL_HENV != m_environment)
        {
            SQLFreeHandle(SQL_HANDLE_ENV, m_environment);
            m_environment = SQL_NULL_HENV;
        }
    }

    ResultRows OdbcSide::Run(const std::string& in_sql)
    {
        ResultRows result;
        StatementHandle statement(m_connection);
        // SQLExecDirect takes a pointer to non-const characters, hence the copy.
        std::string text = in_sql;
        const SQLRETURN executed =
            SQLExecDirect(statement.Get(), reinterpret_cast<SQLCHAR*>(&text[0]), static_cast<SQLINTEGER>(text.size()));
        // SQL_NO_DATA is how ODBC 3 reports an UPDATE or DELETE that touched no row. It goes on to
        // the row count and is no failure.
        if (!SQL_SUCCEEDED(executed) && (SQL_NO_DATA != executed))
        {
            result.m_failed = true;
            result.m_error = Diagnostics(SQL_HANDLE_STMT, statement.Get());
            return result;
        }
        SQLSMALLINT columns = 0;
        if (!SQL_SUCCEEDED(SQLNumResultCols(statement.Get(), &columns)))
        {
            result.m_failed = true;
            result.m_error = Diagnostics(SQL_HANDLE_STMT, statement.Get());
            return result;
        }
        // A query that finds no rows still has columns, so it is told apart from a statement that
        // only changes rows.
        result.m_hasResultSet = (columns > 0);
        if (!result.m_hasResultSet)
        {
            SQLLEN count = 0;
            if (!SQL_SUCCEEDED(SQLRowCount(statement.Get(), &count)))
            {
                result.m_failed = true;
                result.m_error = Diagnostics(SQL_HANDLE_STMT, statement.Get());
            }
            result.m_rowCount = count;
            return result;
        }
        for (SQLUSMALLINT column = 1; column <= static_cast<SQLUSMALLINT>(columns); ++column)
        {
            SQLSMALLINT type = 0;
            SQLULEN size = 0;
            SQLSMALLINT digits = 0;
            SQLSMALLINT nullable = 0;
            // The column's name isn't asked for, so its buffer and length are null.
            if (!SQL_SUCCEEDED(SQLDescribeCol(statement.Get(), column, nullptr, 0, nullptr, &type, &size, &digits,
                                              &nullable)))
            {
                result.m_failed = true;
                result.m_error = Diagnostics(SQL_HANDLE_STMT, statement.Get());
                return result;
            }
            // Pushed in column order, so that column n has its family at index n - 1, where the
            // fetch loop looks it up.
            result.m_families.push_back(FamilyOfType(type));
        }
        SQLRETURN fetched = SQL_SUCCESS;
        // The code of the last fetch is kept, because the check after the loop has to tell the end
        // of the rows from a failure.
        while (SQL_SUCCEEDED(fetched = SQLFetch(statement.Get())))
        {
            Row row(result.m_families.size());
            for (SQLUSMALLINT column = 1; column <= static_cast<SQLUSMALLINT>(columns); ++column)
            {
                // Columns are read once each and in ascending order, which is all that ODBC
                // promises of SQLGetData for every driver.
                const std::string failure = ReadCell(statement.Get(), column, result.m_families[column - 1u], row[column - 1u]);
                if (!failure.empty())
                {
                    result.m_failed = true;
                    result.m_error = failure;
                    // The rows read before the failure stay in the result, so m_failed has to be
                    // checked before they are used.
                    return result;
                }
            }
            result.m_rows.push_back(row);
        }
        // The loop also ends on an error in the middle of the rows; only SQL_NO_DATA means that
        // all of them were fetched.
        if (SQL_NO_DATA != fetched)
        {
            result.m_failed = true;
            result.m_error = Diagnostics(SQL_HANDLE_STMT, statement.Get());
        }
        return result;
    }

    std::string OdbcSide::Load(const TableData& in_table)
    {
        const ResultRows created = Run(in_table.CreateSql());
        if (created.m_failed)
        {
            return in_table.CreateSql() + ": " + created.m_error;
        }
        // A table of 1,200 rows goes in batches of 500, 500 and 200, and one without rows is only
        // created. When a batch fails, the loop stops and nothing done before it is undone here.
        for (size_t first = 0; first < in_table.m_rows.size(); first += ROWS_PER_EXECUTE)
        {
            const size_t count = std::min(ROWS_PER_EXECUTE, in_table.m_rows.size() - first);
            const std::string failure = InsertRows(in_table, first, count);
            if (!failure.empty())
            {
                return "INSERT INTO " + in_table.m_name + ": " + failure;
            }
        }
        return std::string();
    }

    std::string OdbcSide::InsertRows(const TableData& in_table, size_t in_first, size_t in_count)
    {
        StatementHandle statement(m_connection);
        std::string insert = "INSERT INTO " + in_table.m_name + " VALUES (";
        // Builds one marker per column: three columns give "VALUES (?, ?, ?)".
        for (size_t i = 0; i < in_table.m_columns.size(); ++i)
        {
            insert += (0 == i) ? "?" : ", ?";
        }
        insert += ")";
        std::vector<ParameterColumn> buffers(in_table.m_columns.size());
        // Starting as unused, a set whose status the driver doesn't write is reported as a failure
        // by the last loop.
        std::vector<SQLUSMALLINT> statuses(in_count, SQL_PARAM_UNUSED);
        SQLULEN processed = 0;
        // The chain stops at the first call that fails, so its records are still on the handle for
        // Diagnostics; a further call would clear them.
        bool bound =
            SQL_SUCCEEDED(SQLPrepare(statement.Get(), reinterpret_cast<SQLCHAR*>(&insert[0]), SQL_NTS)) &&
            SQL_SUCCEEDED(SQLSetStmtAttr(statement.Get(), SQL_ATTR_PARAM_BIND_TYPE,
                                         reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_PARAM_BIND_BY_COLUMN)),
                                         0)) &&
            SQL_SUCCEEDED(SQLSetStmtAttr(statement.Get(), SQL_ATTR_PARAMSET_SIZE,
                                         reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(in_count)), 0)) &&
            SQL_SUCCEEDED(SQLSetStmtAttr(statement.Get(), SQL_ATTR_PARAM_STATUS_PTR, statuses.data(), 0)) &&
            SQL_SUCCEEDED(SQLSetStmtAttr(statement.Get(), SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0));
        // Stops at the first column that can't be bound, for the same reason. The buffers belong
        // to this function, so they outlive the SQLExecute that reads them.
        for (size_t i = 0; bound && (i < buffers.size()); ++i)
        {
            bound = SQL_SUCCEEDED(BindColumn(statement.Get(), static_cast<SQLUSMALLINT>(i + 1), in_table.m_columns[i],
                                             in_table.m_rows, in_first, in_count, buffers[i]));
        }
        if (!bound || !SQL_SUCCEEDED(SQLExecute(statement.Get())))
        {
            return Diagnostics(SQL_HANDLE_STMT, statement.Get());
        }
        // A driver may stop early and still return a success code, so the count is compared with
        // the batch.
        if (processed != in_count)
        {
            return std::to_string(processed) + " of " + std::to_string(in_count) + " parameter sets processed";
        }
        for (size_t i = 0; i < in_count; ++i)
        {
            // SQLExecute can return SQL_SUCCESS_WITH_INFO although some sets failed, and failed
            // sets count as processed. Only the status array shows them.
            if ((SQL_PARAM_SUCCESS != statuses[i]) && (SQL_PARAM_SUCCESS_WITH_INFO != statuses[i]))
            {
                // The number counts from 1 within the batch: set 1 of the third batch is the
                // table's row 1,001.
                return "parameter set " + std::to_string(i + 1) + " has status " + std::to_string(statuses[i]) + ": " +
                       Diagnostics(SQL_HANDLE_STMT, statement.Get());
            }
        }
        return std::string();
    }
}
