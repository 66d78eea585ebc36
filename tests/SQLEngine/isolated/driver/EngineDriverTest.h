/*
 * Gives each test its own environment, connection and statement before its body runs, and releases
 * them in the opposite order afterwards. SetUp allocates m_env and calls Connect, which a test may
 * call again with other keys; Disconnect then drops the old statement and connection first. Run
 * and Rows share m_stmt and close its cursor before returning, so they can follow one another
 * freely, while NewStatement and Prepared give further statements on the same m_dbc. Those extra
 * statements do not outlive the connection, because SQLDisconnect frees them.
 */
#ifndef VIREO_TESTS_ENGINEDRIVERTEST_H
#define VIREO_TESTS_ENGINEDRIVERTEST_H

// The fixture of the programs that run SQL on the engine test driver through
// unixODBC: an ODBC 3 connection with the connection keys a test names, one
// statement, and readers of what the driver answered. The process's folder
// (EngineDriverFolder) is set up before the first test.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace EngineDriverTests
{
    // UTF-8 text as UTF-16 code units, a pair beyond the Basic Multilingual
    // Plane.
    inline std::u16string Utf16Of(const std::string& in_utf8)
    {
        std::u16string text;
        for (std::size_t i = 0; i < in_utf8.size();)
        {
            // The lead byte alone decides the sequence's length, so the text must hold whole,
            // well-formed UTF-8 sequences. For the bytes C3 A9 the length is 2, the mask 0xFF >> 3
            // keeps 0x03, and the loop below makes (0x03 << 6) | 0x29 = 0xE9.
            const unsigned char lead = static_cast<unsigned char>(in_utf8[i]);
            const std::size_t length = (lead < 0x80) ? 1 : ((lead < 0xE0) ? 2 : ((lead < 0xF0) ? 3 : 4));
            char32_t point = (1 == length) ? lead : (lead & (0xFF >> (length + 1)));
            for (std::size_t k = 1; k < length; ++k)
            {
                point = (point << 6) | (static_cast<unsigned char>(in_utf8[i + k]) & 0x3F);
            }
            if (point >= 0x10000)
            {
                // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its
                // lower ten, 0x200, give 0xDC00 + 0x200 = 0xDE00.
                text += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
                text += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
            }
            else
            {
                text += static_cast<char16_t>(point);
            }
            i += length;
        }
        return text;
    }

    // One diagnostic record.
    struct DiagRecord
    {
        // The five-character SQLSTATE; empty when the handle had no record.
        std::string m_state;
        SQLINTEGER m_native = 0;
        std::string m_message;
    };

    class EngineDriverTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            // The version must be set before a connection handle is allocated: the driver manager
            // refuses that allocation on an environment without one.
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)));
            // A fatal failure here skips the test's body, but TearDown still runs, so Disconnect
            // has to cope with a half-made connection.
            ASSERT_TRUE(Connect(""));
        }

        void TearDown() override
        {
            // An environment can be freed only once its connections are gone.
            Disconnect();
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
        }

        // Connects (again) with the keys after the driver's name, and
        // allocates m_stmt; false, with the failure recorded, when either fails.
        bool Connect(const std::string& in_keys)
        {
            Disconnect();
            // The name in braces has to match the section EngineDriverFolder writes to
            // odbcinst.ini.
            const std::string text = "DRIVER={VireoEngineTestDriver};" + in_keys;
            if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)))
            {
                ADD_FAILURE() << "no connection handle";
                return false;
            }
            const SQLRETURN rc =
                SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                 SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
            if (!SQL_SUCCEEDED(rc))
            {
                // The message is read while m_dbc is still allocated. The handle stays with
                // m_connected false, and the next Disconnect frees it without trying to
                // disconnect.
                ADD_FAILURE() << text << ": " << FirstRecord(SQL_HANDLE_DBC, m_dbc).m_message;
                return false;
            }
            // Set before the statement is allocated, so that a failure there still leaves
            // Disconnect knowing there is a connection to close.
            m_connected = true;
            m_stmt = NewStatement();
            return SQL_NULL_HSTMT != m_stmt;
        }

        // Each step is guarded and resets its own member, so this can run on a partly made
        // connection or twice in a row. A connection handle cannot be freed while connected, hence
        // SQLDisconnect before SQLFreeHandle.
        void Disconnect()
        {
            if (SQL_NULL_HSTMT != m_stmt)
            {
                SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
                m_stmt = SQL_NULL_HSTMT;
            }
            if (m_connected)
            {
                EXPECT_TRUE(SQL_SUCCEEDED(SQLDisconnect(m_dbc))) << FirstRecord(SQL_HANDLE_DBC, m_dbc).m_message;
                m_connected = false;
            }
            if (SQL_NULL_HDBC != m_dbc)
            {
                SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
                m_dbc = SQL_NULL_HDBC;
            }
        }

        SQLHSTMT NewStatement()
        {
            SQLHSTMT statement = SQL_NULL_HSTMT;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &statement)))
                << FirstRecord(SQL_HANDLE_DBC, m_dbc).m_message;
            return statement;
        }

        // A new statement with the text prepared; the caller frees it.
        SQLHSTMT Prepared(const std::string& in_sql)
        {
            // A failed prepare is recorded without stopping the test, and the statement is
            // returned all the same.
            SQLHSTMT statement = NewStatement();
            EXPECT_TRUE(SQL_SUCCEEDED(
                SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())), SQL_NTS)))
                << in_sql << ": " << FirstRecord(SQL_HANDLE_STMT, statement).m_message;
            return statement;
        }

        // Records count from 1, and the first number without a record ends the loop. A message too
        // long for the buffer is cut and returned with SQL_SUCCESS_WITH_INFO, which still counts
        // as a record. Reading does not clear the records, but the next ODBC call on the handle
        // does.
        static std::vector<DiagRecord> Records(SQLSMALLINT in_type, SQLHANDLE in_handle)
        {
            std::vector<DiagRecord> records;
            for (SQLSMALLINT number = 1;; ++number)
            {
                SQLCHAR state[6] = {};
                SQLCHAR message[2048] = {};
                SQLSMALLINT length = 0;
                DiagRecord record;
                if (!SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, number, state, &record.m_native, message,
                                                 sizeof(message), &length)))
                {
                    return records;
                }
                record.m_state = reinterpret_cast<const char*>(state);
                record.m_message = reinterpret_cast<const char*>(message);
                records.push_back(record);
            }
        }

        static DiagRecord FirstRecord(SQLSMALLINT in_type, SQLHANDLE in_handle)
        {
            const std::vector<DiagRecord> records = Records(in_type, in_handle);
            return records.empty() ? DiagRecord() : records.front();
        }

        std::string StatementDiagnostic() const
        {
            const DiagRecord record = FirstRecord(SQL_HANDLE_STMT, m_stmt);
            return record.m_state + ": " + record.m_message;
        }

        // Returns the raw code and records no failure, so a test can expect an error. A result's
        // cursor stays open for FetchAll, and the caller closes it.
        static SQLRETURN ExecDirect(SQLHSTMT in_statement, const std::string& in_sql)
        {
            return SQLExecDirect(in_statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())),
                                 SQL_NTS);
        }

        // The same through SQLExecDirectW.
        static SQLRETURN ExecDirectW(SQLHSTMT in_statement, const std::string& in_sql)
        {
            // The length passed counts code units, so a surrogate pair counts as two. The cast
            // relies on SQLWCHAR being 16 bits wide, as unixODBC has it by default.
            std::u16string text = Utf16Of(in_sql);
            return SQLExecDirectW(in_statement, reinterpret_cast<SQLWCHAR*>(&text[0]), static_cast<SQLINTEGER>(text.size()));
        }

        // Runs the statement to its end, with a failure recorded if it fails.
        void Run(const std::string& in_sql)
        {
            const SQLRETURN rc = ExecDirect(m_stmt, in_sql);
            // In ODBC 3 a searched UPDATE or DELETE that touches no row returns SQL_NO_DATA, which
            // is no failure here.
            EXPECT_TRUE(SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << in_sql << ": " << StatementDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }

        // Every row of the query, its columns read as text joined by "|",
        // NULL as "NULL"; the rows joined by ",".
        std::string Rows(const std::string& in_sql)
        {
            const SQLRETURN rc = ExecDirect(m_stmt, in_sql);
            if (!SQL_SUCCEEDED(rc))
            {
                ADD_FAILURE() << in_sql << ": " << StatementDiagnostic();
                return "";
            }
            const std::string rows = FetchAll(m_stmt);
            // Without the close, the next execution on m_stmt would meet an open cursor.
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return rows;
        }

        // The rest of the statement's rows, as Rows writes them.
        static std::string FetchAll(SQLHSTMT in_statement)
        {
            SQLSMALLINT columns = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(in_statement, &columns)));
            std::string rows;
            SQLRETURN rc;
            while (SQL_SUCCEEDED(rc = SQLFetch(in_statement)))
            {
                rows += rows.empty() ? "" : ",";
                for (SQLUSMALLINT column = 1; column <= columns; ++column)
                {
                    // Holds 255 bytes of text and the terminator; a longer value arrives cut, with
                    // a code that still passes the check.
                    char value[256] = {};
                    SQLLEN indicator = 0;
                    EXPECT_TRUE(SQL_SUCCEEDED(
                        SQLGetData(in_statement, column, SQL_C_CHAR, value, sizeof(value), &indicator)));
                    rows += (1 == column) ? "" : "|";
                    rows += (SQL_NULL_DATA == indicator) ? std::string("NULL") : std::string(value);
                }
            }
            // The loop also stops on a fetch error; only SQL_NO_DATA means that the rows were read
            // to the end.
            EXPECT_EQ(SQL_NO_DATA, rc) << FirstRecord(SQL_HANDLE_STMT, in_statement).m_message;
            return rows;
        }

        // Fills the table with in_count rows (id, id % in_keys, in_text
        // followed by the id in decimal) in parameter arrays, ids from 0.
        void InsertRows(const std::string& in_table, std::int32_t in_count, std::int32_t in_keys,
                        const std::string& in_text)
        {
            constexpr std::int32_t BATCH = 500;
            constexpr SQLULEN TEXT_ROOM = 128;
            // Leaves room for the id's digits: in_text may have 115 bytes, and with a ten-digit id
            // that makes 125, within the 127 declared for the parameter. A failed ASSERT leaves
            // only this function, not the calling test.
            ASSERT_LT(in_text.size() + 12, TEXT_ROOM);
            std::vector<SQLINTEGER> ids(BATCH);
            std::vector<SQLINTEGER> keys(BATCH);
            std::vector<char> texts(BATCH * TEXT_ROOM);
            std::vector<SQLLEN> textLengths(BATCH);
            SQLHSTMT insert = NewStatement();
            const std::string sql = "INSERT INTO " + in_table + " VALUES (?, ?, ?)";
            ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(insert, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                                                 SQL_NTS)))
                << FirstRecord(SQL_HANDLE_STMT, insert).m_message;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(insert, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                       ids.data(), 0, nullptr)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(insert, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                       keys.data(), 0, nullptr)));
            // The buffer length is also the stride between rows: the driver finds row i's text at
            // i * TEXT_ROOM. The bindings keep the vectors' addresses, so the vectors must not be
            // resized before the last execution.
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(insert, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                                       TEXT_ROOM - 1, 0, texts.data(),
                                                       static_cast<SQLLEN>(TEXT_ROOM), textLengths.data())));
            for (std::int32_t first = 0; first < in_count; first += BATCH)
            {
                // 1200 rows go in batches of 500, 500 and 200.
                const std::int32_t count = std::min(BATCH, in_count - first);
                for (std::int32_t i = 0; i < count; ++i)
                {
                    ids[i] = first + i;
                    keys[i] = (first + i) % in_keys;
                    const std::string text = in_text + std::to_string(first + i);
                    // copy writes no terminator; the length stored below marks the text's end, so
                    // bytes left from an earlier batch are not read.
                    text.copy(&texts[i * TEXT_ROOM], text.size());
                    textLengths[i] = static_cast<SQLLEN>(text.size());
                }
                // Set for each batch, since a shorter last one would otherwise send again the rows
                // left behind its own.
                ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(
                    insert, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(count)), 0)));
                ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(insert))) << FirstRecord(SQL_HANDLE_STMT, insert).m_message;
                SQLFreeStmt(insert, SQL_CLOSE);
            }
            SQLFreeHandle(SQL_HANDLE_STMT, insert);
        }

        SQLHENV m_env = SQL_NULL_HENV;
        SQLHDBC m_dbc = SQL_NULL_HDBC;
        SQLHSTMT m_stmt = SQL_NULL_HSTMT;
        // Kept apart from m_dbc because a handle may be allocated while its connection has failed.
        bool m_connected = false;
    };
}

#endif
