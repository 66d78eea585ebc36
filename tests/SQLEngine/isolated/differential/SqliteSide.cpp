/*
 * Runs SQL text against an in-memory SQLite database and turns what comes back into typed cells
 * that can be compared with the engine's. Load creates a table and fills it through one prepared
 * insert; Run then steps a statement and reads each column by its family. Both use the one
 * connection opened in the constructor, so tables loaded earlier are what later statements see.
 * Failures come back as text or as a flag in the result, and SQLite's message is taken from the
 * connection before another call can replace it.
 */
#include "SqliteSide.h"

#include <sqlite3.h>


namespace Differential
{
    namespace
    {
        // The statement's handle, finalized on every road.
        class PreparedStatement
        {
        public:
            // Compiles the first statement of the text only: the null last argument drops the
            // tail, so anything after a first semicolon is ignored.
            PreparedStatement(sqlite3* in_database, const std::string& in_sql) : m_statement(nullptr)
            {
                m_result = sqlite3_prepare_v2(in_database, in_sql.c_str(), static_cast<int>(in_sql.size()),
                                              &m_statement, nullptr);
            }

            ~PreparedStatement()
            {
                sqlite3_finalize(m_statement);
            }

            // A copy would finalize the same handle a second time.
            PreparedStatement(const PreparedStatement&) = delete;
            PreparedStatement& operator=(const PreparedStatement&) = delete;

            // Both tests are needed: empty or comment-only text prepares with SQLITE_OK but leaves
            // the handle null.
            bool IsPrepared() const
            {
                return (SQLITE_OK == m_result) && (nullptr != m_statement);
            }

            // The handle stays owned by this object and must not be used after it goes.
            sqlite3_stmt* Get() const
            {
                return m_statement;
            }

        private:
            sqlite3_stmt* m_statement;
            int m_result;
        };

        // NULL falls to TEXT along with texts and blobs, since the value alone tells no more.
        Family FamilyOfValue(int in_storageClass)
        {
            switch (in_storageClass)
            {
                case SQLITE_INTEGER:
                    return Family::INTEGER;
                case SQLITE_FLOAT:
                    return Family::NUMBER;
                default:
                    break;
            }
            return Family::TEXT;
        }

        Cell CellOf(sqlite3_stmt* in_statement, int in_column, Family in_family)
        {
            Cell cell;
            // The storage class is asked for before any value is read, because the column getters
            // may convert the value and the type is undefined after that.
            const int storageClass = sqlite3_column_type(in_statement, in_column);
            if (SQLITE_NULL == storageClass)
            {
                return cell;
            }
            cell.m_null = false;
            switch (in_family)
            {
                case Family::INTEGER:
                    cell.m_integer = sqlite3_column_int64(in_statement, in_column);
                    // A REAL or a text is an integer only when it reads back
                    // as that integer.
                    cell.m_exact = (SQLITE_INTEGER == storageClass) ||
                                   (sqlite3_column_double(in_statement, in_column) ==
                                    static_cast<double>(cell.m_integer));
                    break;
                case Family::NUMBER:
                    cell.m_number = sqlite3_column_double(in_statement, in_column);
                    break;
                case Family::TEXT:
                {
                    const unsigned char* text = sqlite3_column_text(in_statement, in_column);
                    // The text is fetched before its byte count, so that the count is that of the
                    // converted UTF-8 form; taking the length from SQLite also keeps embedded zero
                    // bytes.
                    cell.m_text.assign(reinterpret_cast<const char*>(text),
                                       static_cast<size_t>(sqlite3_column_bytes(in_statement, in_column)));
                    break;
                }
            }
            return cell;
        }

        // Binds one value and returns SQLite's result code. Parameters count from 1, and NULL is
        // settled before the kind is looked at.
        int Bind(sqlite3_stmt* in_statement, int in_parameter, ColumnKind in_kind, const DataValue& in_value)
        {
            if (in_value.m_null)
            {
                return sqlite3_bind_null(in_statement, in_parameter);
            }
            switch (in_kind)
            {
                case ColumnKind::INTEGER:
                case ColumnKind::BIGINT:
                case ColumnKind::SMALLINT:
                case ColumnKind::TINYINT:
                case ColumnKind::BIT:
                    return sqlite3_bind_int64(in_statement, in_parameter, in_value.m_integer);
                // The stored integer is scaled: 150 is bound as 1.5. The divisor is a double,
                // since integer division would drop the fraction.
                case ColumnKind::DECIMAL:
                    // Hundredths of a multiple of 0.25 or of whole cents: the
                    // numeric column keeps what the text says.
                    return sqlite3_bind_double(in_statement, in_parameter, in_value.m_integer / 100.0);
                case ColumnKind::NUMERIC:
                    // Thousandths of multiples of 0.125: exact in binary.
                    return sqlite3_bind_double(in_statement, in_parameter, in_value.m_integer / 1000.0);
                case ColumnKind::DOUBLE:
                case ColumnKind::REAL:
                case ColumnKind::FLOAT:
                    return sqlite3_bind_double(in_statement, in_parameter, in_value.m_double);
                case ColumnKind::VARCHAR:
                case ColumnKind::DATE:
                case ColumnKind::CHAR:
                case ColumnKind::WVARCHAR:
                case ColumnKind::TIME:
                case ColumnKind::TIMESTAMP:
                    break;
            }
            const std::string text = ValueText(in_kind, in_value);
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as the local string is gone before the
            // statement is stepped.
            return sqlite3_bind_text(in_statement, in_parameter, text.c_str(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
    }

    SqliteSide::SqliteSide() : m_database(nullptr)
    {
        if (SQLITE_OK != sqlite3_open(":memory:", &m_database))
        {
            // A failed open can still hand back a connection, which has to be closed; the null
            // left behind is what IsOpen reports.
            sqlite3_close(m_database);
            m_database = nullptr;
            return;
        }
        // The engine's LIKE tells case apart.
        if (!Execute("PRAGMA case_sensitive_like = ON").empty())
        {
            // Without the setting LIKE would match differently from the engine, so the database
            // counts as not opened.
            sqlite3_close(m_database);
            m_database = nullptr;
        }
    }

    SqliteSide::~SqliteSide()
    {
        sqlite3_close(m_database);
    }

    bool SqliteSide::IsOpen() const
    {
        return nullptr != m_database;
    }

    ResultRows SqliteSide::Run(const std::string& in_sql, const std::vector<Family>& in_families)
    {
        ResultRows result;
        PreparedStatement statement(m_database, in_sql);
        if (!statement.IsPrepared())
        {
            result.m_failed = true;
            result.m_error = sqlite3_errmsg(m_database);
            return result;
        }
        const int columns = sqlite3_column_count(statement.Get());
        result.m_hasResultSet = (0 != columns);
        result.m_families = in_families;
        int step = SQLITE_ROW;
        while (SQLITE_ROW == (step = sqlite3_step(statement.Get())))
        {
            // Happens at most once, on the first row, when the given families don't fit the
            // columns. With none given, a first row of 1 and 'a' sets INTEGER and TEXT for the
            // whole result, so a 2.5 further down the first column reads as an inexact 2.
            if (result.m_families.size() != static_cast<size_t>(columns))
            {
                result.m_families.clear();
                for (int i = 0; i < columns; ++i)
                {
                    result.m_families.push_back(FamilyOfValue(sqlite3_column_type(statement.Get(), i)));
                }
            }
            Row row;
            for (int i = 0; i < columns; ++i)
            {
                row.push_back(CellOf(statement.Get(), i, result.m_families[static_cast<size_t>(i)]));
            }
            result.m_rows.push_back(row);
        }
        // A statement can fail midway; rows already read stay in the result, so m_failed has to be
        // checked before they are used.
        if (SQLITE_DONE != step)
        {
            result.m_failed = true;
            result.m_error = sqlite3_errmsg(m_database);
            return result;
        }
        if (result.m_families.size() != static_cast<size_t>(columns))
        {
            // No rows: the column count still tells.
            result.m_families.assign(static_cast<size_t>(columns), Family::TEXT);
        }
        // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE, so it tells about
        // this statement only if it is one of those.
        result.m_rowCount = result.m_hasResultSet ? -1 : sqlite3_changes(m_database);
        return result;
    }

    std::string SqliteSide::Load(const TableData& in_table)
    {
        std::string failure = Execute(in_table.CreateSql());
        if (!failure.empty())
        {
            return failure;
        }
        std::string insert = "INSERT INTO " + in_table.m_name + " VALUES (";
        for (size_t i = 0; i < in_table.m_columns.size(); ++i)
        {
            // Three columns give "VALUES (?, ?, ?)".
            insert += (0 == i) ? "?" : ", ?";
        }
        insert += ")";
        if (!(failure = Execute("BEGIN")).empty())
        {
            return failure;
        }
        {
            // The enclosing block finalizes the insert before COMMIT runs.
            PreparedStatement statement(m_database, insert);
            if (!statement.IsPrepared())
            {
                return sqlite3_errmsg(m_database);
            }
            for (const std::vector<DataValue>& row : in_table.m_rows)
            {
                for (size_t i = 0; i < row.size(); ++i)
                {
                    // Each row must have one value per column: bindings survive a reset, so a
                    // shorter row would repeat the previous row's last values, and a longer one
                    // would index past m_columns.
                    if (SQLITE_OK != Bind(statement.Get(), static_cast<int>(i + 1), in_table.m_columns[i].m_kind, row[i]))
                    {
                        return sqlite3_errmsg(m_database);
                    }
                }
                // The reset makes the statement ready to be bound again for the next row.
                if ((SQLITE_DONE != sqlite3_step(statement.Get())) || (SQLITE_OK != sqlite3_reset(statement.Get())))
                {
                    return sqlite3_errmsg(m_database);
                }
            }
        }
        if (!(failure = Execute("COMMIT")).empty())
        {
            return failure;
        }
        return std::string();
    }

    // Returns an empty string on success, otherwise the SQL followed by SQLite's message, which is
    // copied before its buffer is freed.
    std::string SqliteSide::Execute(const std::string& in_sql)
    {
        char* message = nullptr;
        if (SQLITE_OK == sqlite3_exec(m_database, in_sql.c_str(), nullptr, nullptr, &message))
        {
            return std::string();
        }
        const std::string failure = in_sql + ": " + (message ? message : "failed");
        sqlite3_free(message);
        return failure;
    }
}
