// What the driver answers an application about the data source and its own
// calls, through unixODBC against the emulator: ending a transaction on a
// data source without transactions, SQLConnect with empty credentials over a
// DSN that holds them, the type of every SQLGetInfo answer, and the
// Execution ID and the place in the statement a diagnostic names. Every call
// is timed against a bound, and an alarm ends the program should one never
// return.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/EmulatorExecutions.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "support/BoundTimer.h"

namespace
{
    // No call here needs more than a fraction of this besides what the load
    // stretched (BoundTimer): a call that waits for an answer that never
    // comes exceeds it.
    constexpr double CALL_BOUND_SECONDS = 30.0;
    // A test still running after this is hung: the alarm ends the program.
    constexpr unsigned int TEST_ALARM_SECONDS = 240;

    pid_t s_emulatorPid = -1;

    void OnAlarm(int)
    {
        static const char message[] = "UnixOdbcAnswersTest: a call did not return; ending the program\n";
        const ssize_t ignored = write(STDERR_FILENO, message, sizeof(message) - 1);
        (void)ignored;
        if (0 < s_emulatorPid)
        {
            kill(s_emulatorPid, SIGKILL);
        }
        _exit(EXIT_FAILURE);
    }

    SQLCHAR* Text(const std::string& in_text)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text.c_str()));
    }

    // Runs one call and fails the test when it took longer than the bound.
    template <typename CALL>
    SQLRETURN Timed(const char* in_what, CALL in_call)
    {
        const VireoTest::BoundTimer timer;
        const SQLRETURN rc = in_call();
        EXPECT_TRUE(timer.Within(CALL_BOUND_SECONDS)) << in_what;
        return rc;
    }

    // Every diagnostic record of a handle, "SQLSTATE: message" each.
    std::vector<std::string> Records(SQLSMALLINT in_type, SQLHANDLE in_handle)
    {
        std::vector<std::string> records;
        for (SQLSMALLINT i = 1;; ++i)
        {
            SQLCHAR state[6] = {};
            SQLINTEGER native = 0;
            SQLCHAR message[4096] = {};
            SQLSMALLINT length = 0;
            if (!SQL_SUCCEEDED(SQLGetDiagRec(in_type, in_handle, i, state, &native, message, sizeof(message), &length)))
            {
                return records;
            }
            records.push_back(std::string(reinterpret_cast<char*>(state)) + ": " + reinterpret_cast<char*>(message));
        }
    }

    size_t Count(const std::string& in_text, const std::string& in_part)
    {
        size_t count = 0;
        for (size_t at = in_text.find(in_part); std::string::npos != at; at = in_text.find(in_part, at + 1))
        {
            ++count;
        }
        return count;
    }

    // Runs a shell command; its exit status, with what it wrote in
    // out_output.
    int RunCommand(const std::string& in_command, std::string& out_output)
    {
        FILE* pipe = popen(in_command.c_str(), "r");
        if (nullptr == pipe)
        {
            ADD_FAILURE() << "cannot run " << in_command;
            return -1;
        }
        char buffer[512];
        while (nullptr != std::fgets(buffer, sizeof(buffer), pipe))
        {
            out_output += buffer;
        }
        return pclose(pipe);
    }

    // UTF-8 text as the NUL-terminated SQLWCHAR units (UTF-16) of a wide
    // call.
    std::vector<SQLWCHAR> Wide(const std::string& in_text)
    {
        std::vector<SQLWCHAR> wide;
        for (size_t at = 0; at < in_text.size();)
        {
            const unsigned char lead = static_cast<unsigned char>(in_text[at]);
            const size_t length = (lead < 0x80) ? 1 : (lead < 0xE0) ? 2 : (lead < 0xF0) ? 3 : 4;
            char32_t point = (1 == length) ? lead : (lead & (0x3F >> (length - 1)));
            for (size_t i = 1; i < length; ++i)
            {
                point = (point << 6) | (static_cast<unsigned char>(in_text[at + i]) & 0x3F);
            }
            at += length;
            if (point < 0x10000)
            {
                wide.push_back(static_cast<SQLWCHAR>(point));
            }
            else
            {
                wide.push_back(static_cast<SQLWCHAR>(0xD800 + ((point - 0x10000) >> 10)));
                wide.push_back(static_cast<SQLWCHAR>(0xDC00 + ((point - 0x10000) & 0x3FF)));
            }
        }
        wide.push_back(0);
        return wide;
    }

    std::string StateOf(SQLSMALLINT in_type, SQLHANDLE in_handle)
    {
        const std::vector<std::string> records = Records(in_type, in_handle);
        return records.empty() ? std::string() : records[0].substr(0, 5);
    }

    class UnixOdbcAnswersTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override
        {
            return "GlueEndpointOverride=127.0.0.1:" + std::to_string(Emulator().Port("api")) +
                   ";StreamingEndpointOverride=127.0.0.1:" + std::to_string(Emulator().Port("streaming")) +
                   ";MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;";
        }

        static VireoTest::VozoroEmulator& Emulator() { return VireoTest::VozoroEmulator::Get(); }

        // A throw-away odbcinst.ini and odbc.ini whose DSN holds the
        // emulator's credentials; the driver manager reads the folder the
        // variables name from its first call on, so they are set before it.
        static void SetUpTestSuite()
        {
            char pattern[] = "/tmp/vireo_tq_answersXXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            s_folder = pattern;
            std::ofstream(s_folder + "/odbcinst.ini") << "[Tessera]\nDriver=" << DriverLibraryHelpers::DriverPath()
                                                      << "\n";
            std::ofstream(s_folder + "/odbc.ini")
                << "[" << DSN << "]\nDriver=Tessera\nAwsRegion=" << VireoTest::EmulatorRegion
                << "\nUID=" << VireoTest::EmulatorKeyId << "\nPWD=" << VireoTest::EmulatorSecret
                << "\nEndpointOverride=127.0.0.1:" << Emulator().Port("api")
                << "\nGlueEndpointOverride=127.0.0.1:" << Emulator().Port("api") << "\nTrustedCerts="
                << Emulator().CaFile() << "\nConnectionTest=1\nLogLevel=0\n";
            ASSERT_EQ(0, setenv("ODBCSYSINI", s_folder.c_str(), 1));
            ASSERT_EQ(0, setenv("ODBCINI", (s_folder + "/odbc.ini").c_str(), 1));
        }

        static void TearDownTestSuite()
        {
            const std::string command = "rm -rf '" + s_folder + "'";
            EXPECT_EQ(0, system(command.c_str()));
        }

        static constexpr const char* DSN = "AnswersDsn";
        static std::string s_folder;

        void SetUp() override
        {
            signal(SIGALRM, OnAlarm);
            alarm(TEST_ALARM_SECONDS);
            UnixOdbcStatementFixture::SetUp();
            s_emulatorPid = Emulator().ProcessId();
        }

        void TearDown() override
        {
            UnixOdbcStatementFixture::TearDown();
            alarm(0);
        }

        SQLRETURN Run(const std::string& in_sql)
        {
            return Timed("SQLExecDirect", [&] { return ExecDirect(in_sql); });
        }

        // The one integer of a query's first row; -1 when it fails.
        long Scalar(const std::string& in_sql)
        {
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            if (!SQL_SUCCEEDED(Run(in_sql)) || !SQL_SUCCEEDED(Timed("SQLFetch", [&] { return SQLFetch(m_stmt); })))
            {
                ADD_FAILURE() << in_sql << ": " << StatementDiagnostic();
                return -1;
            }
            SQLINTEGER value = -1;
            SQLLEN indicator = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_SLONG, &value, 0, &indicator)));
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return value;
        }
    };

    std::string UnixOdbcAnswersTest::s_folder;

    enum class InfoKind
    {
        Text,
        Bits16,
        Bits32,
        Handle
    };

    // The value type ODBC gives each information type, from the ODBC
    // reference of SQLGetInfo (not from the driver's tables).
    const std::map<SQLUSMALLINT, InfoKind>& OdbcInfoKinds()
    {
        static const std::map<SQLUSMALLINT, InfoKind> kinds = [] {
            std::map<SQLUSMALLINT, InfoKind> map;
            const auto add = [&map](InfoKind in_kind, std::initializer_list<SQLUSMALLINT> in_types) {
                for (SQLUSMALLINT type : in_types)
                {
                    map[type] = in_kind;
                }
            };
            add(InfoKind::Text,
                { SQL_ACCESSIBLE_PROCEDURES, SQL_ACCESSIBLE_TABLES, SQL_CATALOG_NAME, SQL_CATALOG_NAME_SEPARATOR,
                  SQL_CATALOG_TERM, SQL_COLLATION_SEQ, SQL_COLUMN_ALIAS, SQL_DATA_SOURCE_NAME,
                  SQL_DATA_SOURCE_READ_ONLY, SQL_DATABASE_NAME, SQL_DBMS_NAME, SQL_DBMS_VER, SQL_DESCRIBE_PARAMETER,
                  SQL_DM_VER, SQL_DRIVER_NAME, SQL_DRIVER_ODBC_VER, SQL_DRIVER_VER, SQL_EXPRESSIONS_IN_ORDERBY,
                  SQL_IDENTIFIER_QUOTE_CHAR, SQL_INTEGRITY, SQL_KEYWORDS, SQL_LIKE_ESCAPE_CLAUSE,
                  SQL_MAX_ROW_SIZE_INCLUDES_LONG, SQL_MULT_RESULT_SETS, SQL_MULTIPLE_ACTIVE_TXN,
                  SQL_NEED_LONG_DATA_LEN, SQL_ODBC_VER, SQL_ORDER_BY_COLUMNS_IN_SELECT, SQL_OUTER_JOINS,
                  SQL_PROCEDURE_TERM, SQL_PROCEDURES, SQL_ROW_UPDATES, SQL_SCHEMA_TERM, SQL_SEARCH_PATTERN_ESCAPE,
                  SQL_SERVER_NAME, SQL_SPECIAL_CHARACTERS, SQL_TABLE_TERM, SQL_USER_NAME, SQL_XOPEN_CLI_YEAR });
            add(InfoKind::Bits16,
                { SQL_ACTIVE_ENVIRONMENTS, SQL_CATALOG_LOCATION, SQL_CONCAT_NULL_BEHAVIOR, SQL_CORRELATION_NAME,
                  SQL_CURSOR_COMMIT_BEHAVIOR, SQL_CURSOR_ROLLBACK_BEHAVIOR, SQL_FILE_USAGE, SQL_GROUP_BY,
                  SQL_IDENTIFIER_CASE, SQL_MAX_CATALOG_NAME_LEN, SQL_MAX_COLUMN_NAME_LEN, SQL_MAX_COLUMNS_IN_GROUP_BY,
                  SQL_MAX_COLUMNS_IN_INDEX, SQL_MAX_COLUMNS_IN_ORDER_BY, SQL_MAX_COLUMNS_IN_SELECT,
                  SQL_MAX_COLUMNS_IN_TABLE, SQL_MAX_CONCURRENT_ACTIVITIES, SQL_MAX_CURSOR_NAME_LEN,
                  SQL_MAX_DRIVER_CONNECTIONS, SQL_MAX_IDENTIFIER_LEN, SQL_MAX_PROCEDURE_NAME_LEN,
                  SQL_MAX_SCHEMA_NAME_LEN, SQL_MAX_TABLE_NAME_LEN, SQL_MAX_TABLES_IN_SELECT, SQL_MAX_USER_NAME_LEN,
                  SQL_NON_NULLABLE_COLUMNS, SQL_NULL_COLLATION, SQL_QUOTED_IDENTIFIER_CASE, SQL_TXN_CAPABLE,
                  SQL_ODBC_API_CONFORMANCE, SQL_ODBC_SAG_CLI_CONFORMANCE, SQL_ODBC_SQL_CONFORMANCE });
            add(InfoKind::Bits32,
                { SQL_FETCH_DIRECTION, SQL_DEFAULT_TXN_ISOLATION, SQL_SCROLL_CONCURRENCY, SQL_SCROLL_OPTIONS,
                  SQL_CONVERT_FUNCTIONS, SQL_NUMERIC_FUNCTIONS, SQL_STRING_FUNCTIONS, SQL_SYSTEM_FUNCTIONS,
                  SQL_TIMEDATE_FUNCTIONS, SQL_CONVERT_BIGINT, SQL_CONVERT_BINARY, SQL_CONVERT_BIT, SQL_CONVERT_CHAR,
                  SQL_CONVERT_DATE, SQL_CONVERT_DECIMAL, SQL_CONVERT_DOUBLE, SQL_CONVERT_FLOAT, SQL_CONVERT_INTEGER,
                  SQL_CONVERT_LONGVARCHAR, SQL_CONVERT_NUMERIC, SQL_CONVERT_REAL, SQL_CONVERT_SMALLINT,
                  SQL_CONVERT_TIME, SQL_CONVERT_TIMESTAMP, SQL_CONVERT_TINYINT, SQL_CONVERT_VARBINARY,
                  SQL_CONVERT_VARCHAR, SQL_CONVERT_LONGVARBINARY, SQL_TXN_ISOLATION_OPTION, SQL_LOCK_TYPES,
                  SQL_POS_OPERATIONS, SQL_POSITIONED_STATEMENTS, SQL_GETDATA_EXTENSIONS, SQL_BOOKMARK_PERSISTENCE,
                  SQL_STATIC_SENSITIVITY, SQL_ALTER_TABLE, SQL_SCHEMA_USAGE, SQL_CATALOG_USAGE, SQL_SUBQUERIES,
                  SQL_UNION, SQL_MAX_INDEX_SIZE, SQL_MAX_ROW_SIZE, SQL_MAX_STATEMENT_LEN, SQL_MAX_CHAR_LITERAL_LEN,
                  SQL_TIMEDATE_ADD_INTERVALS, SQL_TIMEDATE_DIFF_INTERVALS, SQL_MAX_BINARY_LITERAL_LEN,
                  SQL_OJ_CAPABILITIES, SQL_ALTER_DOMAIN, SQL_SQL_CONFORMANCE, SQL_DATETIME_LITERALS,
                  SQL_BATCH_ROW_COUNT, SQL_BATCH_SUPPORT, SQL_CONVERT_WCHAR, SQL_CONVERT_INTERVAL_DAY_TIME,
                  SQL_CONVERT_INTERVAL_YEAR_MONTH, SQL_CONVERT_WLONGVARCHAR, SQL_CONVERT_WVARCHAR,
                  SQL_CREATE_ASSERTION, SQL_CREATE_CHARACTER_SET, SQL_CREATE_COLLATION, SQL_CREATE_DOMAIN,
                  SQL_CREATE_SCHEMA, SQL_CREATE_TABLE, SQL_CREATE_TRANSLATION, SQL_CREATE_VIEW, SQL_DROP_ASSERTION,
                  SQL_DROP_CHARACTER_SET, SQL_DROP_COLLATION, SQL_DROP_DOMAIN, SQL_DROP_SCHEMA, SQL_DROP_TABLE,
                  SQL_DROP_TRANSLATION, SQL_DROP_VIEW, SQL_DYNAMIC_CURSOR_ATTRIBUTES1,
                  SQL_DYNAMIC_CURSOR_ATTRIBUTES2, SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1,
                  SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2, SQL_INDEX_KEYWORDS, SQL_INFO_SCHEMA_VIEWS,
                  SQL_KEYSET_CURSOR_ATTRIBUTES1, SQL_KEYSET_CURSOR_ATTRIBUTES2, SQL_ODBC_INTERFACE_CONFORMANCE,
                  SQL_PARAM_ARRAY_ROW_COUNTS, SQL_PARAM_ARRAY_SELECTS, SQL_SQL92_DATETIME_FUNCTIONS,
                  SQL_SQL92_FOREIGN_KEY_DELETE_RULE, SQL_SQL92_FOREIGN_KEY_UPDATE_RULE, SQL_SQL92_GRANT,
                  SQL_SQL92_NUMERIC_VALUE_FUNCTIONS, SQL_SQL92_PREDICATES, SQL_SQL92_RELATIONAL_JOIN_OPERATORS,
                  SQL_SQL92_REVOKE, SQL_SQL92_ROW_VALUE_CONSTRUCTOR, SQL_SQL92_STRING_FUNCTIONS,
                  SQL_SQL92_VALUE_EXPRESSIONS, SQL_STANDARD_CLI_CONFORMANCE, SQL_STATIC_CURSOR_ATTRIBUTES1,
                  SQL_STATIC_CURSOR_ATTRIBUTES2, SQL_AGGREGATE_FUNCTIONS, SQL_DDL_INDEX, SQL_INSERT_STATEMENT,
                  SQL_CONVERT_GUID, SQL_DTC_TRANSITION_COST, SQL_CURSOR_SENSITIVITY, SQL_ASYNC_MODE,
                  SQL_MAX_ASYNC_CONCURRENT_STATEMENTS, SQL_ASYNC_DBC_FUNCTIONS, SQL_DRIVER_AWARE_POOLING_SUPPORTED,
                  SQL_ASYNC_NOTIFICATION });
            add(InfoKind::Handle,
                { SQL_DRIVER_HDBC, SQL_DRIVER_HENV, SQL_DRIVER_HSTMT, SQL_DRIVER_HLIB, SQL_DRIVER_HDESC });
            return map;
        }();
        return kinds;
    }

    // Bytes of a numeric answer; the text kinds have none.
    size_t WidthOf(InfoKind in_kind)
    {
        switch (in_kind)
        {
            case InfoKind::Bits16:
                return sizeof(SQLUSMALLINT);
            case InfoKind::Bits32:
                return sizeof(SQLUINTEGER);
            case InfoKind::Handle:
                return sizeof(SQLULEN);
            default:
                return 0;
        }
    }

    constexpr size_t INFO_BUFFER = 4096;

    // One SQLGetInfo call into a buffer of in_fill bytes, with its length.
    struct InfoAnswer
    {
        SQLRETURN m_rc = SQL_ERROR;
        std::vector<unsigned char> m_bytes;
        SQLSMALLINT m_length = -7;
        std::string m_state;
    };

    // A handle given goes into the buffer's first bytes, as the types that
    // take one on input want.
    InfoAnswer AskInfo(SQLHDBC in_dbc, SQLUSMALLINT in_type, unsigned char in_fill, SQLHANDLE in_input, bool in_wide)
    {
        InfoAnswer answer;
        answer.m_bytes.assign(INFO_BUFFER, in_fill);
        if (SQL_NULL_HANDLE != in_input)
        {
            std::memcpy(answer.m_bytes.data(), &in_input, sizeof(in_input));
        }
        answer.m_rc = in_wide ? SQLGetInfoW(in_dbc, in_type, answer.m_bytes.data(), INFO_BUFFER, &answer.m_length)
                              : SQLGetInfo(in_dbc, in_type, answer.m_bytes.data(), INFO_BUFFER, &answer.m_length);
        if (!SQL_SUCCEEDED(answer.m_rc))
        {
            answer.m_state = StateOf(SQL_HANDLE_DBC, in_dbc);
        }
        return answer;
    }

    // The two answers of one type, into zeros and into ones, have its width.
    void ExpectOwnType(unsigned int in_code, InfoKind in_kind, bool in_wide, const InfoAnswer& in_zeros,
                       const InfoAnswer& in_ones)
    {
        SCOPED_TRACE("information type " + std::to_string(in_code));
        const size_t width = WidthOf(in_kind);
        if (0 == width)
        {
            const size_t unit = in_wide ? sizeof(SQLWCHAR) : 1;
            ASSERT_LE(0, in_zeros.m_length);
            const size_t bytes = static_cast<size_t>(in_zeros.m_length);
            EXPECT_EQ(0U, bytes % unit);
            ASSERT_GT(INFO_BUFFER, bytes + unit);
            for (size_t i = 0; i < unit; ++i)
            {
                EXPECT_EQ(0, in_ones.m_bytes[bytes + i]) << "the terminator";
            }
            EXPECT_EQ(0xFF, in_ones.m_bytes[bytes + unit]) << "past the terminator";
            EXPECT_EQ(in_zeros.m_length, in_ones.m_length);
            return;
        }
        EXPECT_EQ(0, std::memcmp(in_zeros.m_bytes.data(), in_ones.m_bytes.data(), width))
            << "fewer than " << width << " bytes written";
        for (size_t i = width; i < 2 * sizeof(SQLULEN); ++i)
        {
            EXPECT_EQ(0x00, in_zeros.m_bytes[i]) << "byte " << i << " written";
            EXPECT_EQ(0xFF, in_ones.m_bytes[i]) << "byte " << i << " written";
        }
    }

    // Each answer has the width ODBC gives its type. Asked into buffers
    // filled with 0x00 and with 0xFF, a numeric answer writes exactly its
    // width (the same bytes both times, the rest untouched); a text answer
    // ends with its terminator where its length says. An ODBC information
    // type that is not answered is refused as unknown (HY096) or as not
    // implemented (HYC00), never with a general error.
    TEST_F(UnixOdbcAnswersTest, EveryInformationTypeIsAnsweredWithItsOwnType)
    {
        SQLHDESC descriptor = SQL_NULL_HDESC;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DESC, m_dbc, &descriptor)));
        // The two that take a handle of the application on input.
        const std::map<SQLUSMALLINT, SQLHANDLE> inputs = { { SQL_DRIVER_HSTMT, m_stmt },
                                                            { SQL_DRIVER_HDESC, descriptor } };
        for (const bool wide : { false, true })
        {
            SCOPED_TRACE(wide ? "SQLGetInfoW" : "SQLGetInfo");
            size_t answered = 0;
            const VireoTest::BoundTimer timer;
            for (const auto& known : OdbcInfoKinds())
            {
                const SQLUSMALLINT type = known.first;
                const auto input = inputs.find(type);
                const SQLHANDLE handle = (inputs.end() == input) ? SQL_NULL_HANDLE : input->second;
                const InfoAnswer zeros = AskInfo(m_dbc, type, 0x00, handle, wide);
                if (!SQL_SUCCEEDED(zeros.m_rc))
                {
                    EXPECT_TRUE(("HY096" == zeros.m_state) || ("HYC00" == zeros.m_state))
                        << "information type " << type << ": " << zeros.m_state;
                    continue;
                }
                ++answered;
                const InfoAnswer ones = AskInfo(m_dbc, type, 0xFF, handle, wide);
                ASSERT_TRUE(SQL_SUCCEEDED(ones.m_rc)) << type;
                ExpectOwnType(type, known.second, wide, zeros, ones);
            }
            EXPECT_TRUE(timer.Within(CALL_BOUND_SECONDS)) << "the answers of every type";
            EXPECT_LT(150U, answered) << "most of ODBC's types are answered";
        }
        SQLFreeHandle(SQL_HANDLE_DESC, descriptor);
    }

    // Statement attributes set on the connection for all its statements, as
    // ODBC 2 applications do (tclodbc's "db set maxlength"): each is answered
    // as a statement answers it, and a statement allocated before the call
    // and one allocated after it read back the same value, as does the
    // connection where it keeps one. Once as an ODBC 3 application through
    // SQLSetConnectAttr, once as an ODBC 2 one (SQLAllocEnv) through
    // SQLSetConnectOption, which unixODBC hands to SQLSetConnectAttr.
    TEST_F(UnixOdbcAnswersTest, StatementAttributesSetOnTheConnectionAreItsStatementsOwn)
    {
        const struct
        {
            const char* m_name;
            SQLUSMALLINT m_attribute;
            SQLULEN m_value;
            SQLRETURN m_result;
            // The connection's record for ODBC 3 and ODBC 2; "" for none.
            const char* m_state3;
            const char* m_state2;
            SQLULEN m_readBack;
            bool m_isKept;
        } rows[] = {
            { "max length", SQL_MAX_LENGTH, 100000, SQL_SUCCESS, "", "", 100000, true },
            { "max rows", SQL_MAX_ROWS, 7, SQL_SUCCESS, "", "", 7, true },
            { "no scan", SQL_NOSCAN, SQL_NOSCAN_ON, SQL_SUCCESS, "", "", SQL_NOSCAN_ON, true },
            { "retrieve data off", SQL_RETRIEVE_DATA, SQL_RD_OFF, SQL_SUCCESS, "", "", SQL_RD_OFF, true },
            { "rowset size", SQL_ROWSET_SIZE, 5, SQL_SUCCESS, "", "", 5, true },
            // The service has none: as on a statement, 0 takes its place.
            { "query timeout", SQL_QUERY_TIMEOUT, 30, SQL_SUCCESS_WITH_INFO, "01S02", "01S02", 0, true },
            { "a static cursor", SQL_CURSOR_TYPE, SQL_CURSOR_STATIC, SQL_SUCCESS_WITH_INFO, "01S02", "01S02",
              SQL_CURSOR_FORWARD_ONLY, false },
            { "read-only concurrency", SQL_CONCURRENCY, SQL_CONCUR_READ_ONLY, SQL_SUCCESS, "", "",
              SQL_CONCUR_READ_ONLY, true },
            { "lock concurrency", SQL_CONCURRENCY, SQL_CONCUR_LOCK, SQL_ERROR, "HY024", "S1000", SQL_CONCUR_READ_ONLY,
              true },
            { "bookmarks", SQL_USE_BOOKMARKS, SQL_UB_ON, SQL_ERROR, "HY024", "S1000", SQL_UB_OFF, false },
        };
        SQLHENV odbc2Env = SQL_NULL_HENV;
        SQLHDBC odbc2Dbc = SQL_NULL_HDBC;
        ASSERT_EQ(SQL_SUCCESS, SQLAllocEnv(&odbc2Env));
        ASSERT_EQ(SQL_SUCCESS, SQLAllocConnect(odbc2Env, &odbc2Dbc));
        const std::string text = ConnectionText(ConnectionKeys());
        ASSERT_TRUE(SQL_SUCCEEDED(Timed("SQLDriverConnect", [&] {
            return SQLDriverConnect(odbc2Dbc, nullptr, Text(text), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
        }))) << Diagnostic(SQL_HANDLE_DBC, odbc2Dbc);
        for (const bool isOdbc2 : { false, true })
        {
            SQLHDBC dbc = isOdbc2 ? odbc2Dbc : m_dbc;
            SQLHSTMT before = SQL_NULL_HSTMT;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &before)));
            for (const auto& row : rows)
            {
                SCOPED_TRACE(std::string(isOdbc2 ? "ODBC 2, " : "ODBC 3, ") + row.m_name);
                const SQLRETURN result =
                    isOdbc2 ? SQLSetConnectOption(dbc, row.m_attribute, row.m_value)
                            : SQLSetConnectAttr(dbc, row.m_attribute, reinterpret_cast<SQLPOINTER>(row.m_value), 0);
                EXPECT_EQ(row.m_result, result) << Diagnostic(SQL_HANDLE_DBC, dbc);
                EXPECT_EQ(isOdbc2 ? row.m_state2 : row.m_state3, StateOf(SQL_HANDLE_DBC, dbc));
                SQLHSTMT after = SQL_NULL_HSTMT;
                ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &after)));
                for (SQLHSTMT statement : { before, after })
                {
                    SQLULEN value = 0xDEAD;
                    EXPECT_EQ(SQL_SUCCESS, isOdbc2 ? SQLGetStmtOption(statement, row.m_attribute, &value)
                                                   : SQLGetStmtAttr(statement, row.m_attribute, &value, 0, nullptr))
                        << Diagnostic(SQL_HANDLE_STMT, statement);
                    EXPECT_EQ(row.m_readBack, value) << ((statement == before) ? "allocated before" : "after");
                }
                SQLFreeHandle(SQL_HANDLE_STMT, after);
                if (row.m_isKept)
                {
                    SQLULEN value = 0xDEAD;
                    EXPECT_EQ(SQL_SUCCESS,
                              isOdbc2 ? SQLGetConnectOption(dbc, row.m_attribute, &value)
                                      : SQLGetConnectAttr(dbc, row.m_attribute, &value, 0, nullptr))
                        << Diagnostic(SQL_HANDLE_DBC, dbc);
                    EXPECT_EQ(row.m_readBack, value) << "the connection's";
                }
            }
            SQLFreeHandle(SQL_HANDLE_STMT, before);
        }
        SQLDisconnect(odbc2Dbc);
        SQLFreeConnect(odbc2Dbc);
        SQLFreeEnv(odbc2Env);
    }

    // The issue's call: the data source gives no sensitivity of its own.
    TEST_F(UnixOdbcAnswersTest, CursorSensitivityIsUnspecified)
    {
        SQLUINTEGER sensitivity = 0xDEADBEEF;
        SQLSMALLINT length = 0;
        EXPECT_EQ(SQL_SUCCESS, Timed("SQLGetInfo", [&] {
                      return SQLGetInfo(m_dbc, SQL_CURSOR_SENSITIVITY, &sensitivity, sizeof(sensitivity), &length);
                  })) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
        EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_UNSPECIFIED), sensitivity);
    }

    // The data source has no transactions (SQL_TXN_CAPABLE is SQL_TC_NONE),
    // so what ran stays. A rollback succeeds where nothing can have changed
    // since the last end: in autocommit mode, and with autocommit off while
    // every statement since was a query (direct, prepared, failed), a
    // DESCRIBE or SHOW, a catalog call, an EXECUTE prepared and never run, or
    // a data change that changed nothing (the service failed it, or the
    // driver refused its value before sending it); once a statement that
    // changes data or the catalog (an EXECUTE of an INSERT too) ran with
    // autocommit off it is refused (HYC00, saying that what changed stays),
    // and once one was cancelled after it was sent, or an attempt of its
    // start got no answer or a failure of the service's own (whatever the
    // retries after it were told), saying what may have changed. A refusal
    // that follows a failed statement ends with that statement's SQLSTATE
    // and text, and has its record after its own, so that a client that
    // shows the rollback's error alone shows why it rolled back; a statement
    // that succeeds after the failure leaves it unnamed. Once: the refusal
    // ends that transaction as a commit or
    // autocommit on does, and the next rollback after only queries succeeds
    // (SOCI's begin, INSERT, rollback, then begin, SELECT, rollback and so
    // on). So through SQLEndTran on the connection and on the environment and
    // through the ODBC 2 SQLTransact, as node's odbc and pyodbc end the
    // connections they close. A commit succeeds without a record.
    TEST_F(UnixOdbcAnswersTest, ARollbackIsRefusedOnceAStatementThatMayChangeDataRanWithAutocommitOff)
    {
        SQLUSMALLINT capable = 99;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetInfo(m_dbc, SQL_TXN_CAPABLE, &capable, sizeof(capable), nullptr)));
        ASSERT_EQ(SQL_TC_NONE, capable);
        ASSERT_EQ(SQL_SUCCESS, Run("CREATE TABLE kept (n integer)")) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);

        const struct
        {
            const char* m_name;
            std::function<SQLRETURN(SQLSMALLINT)> m_end;
            SQLSMALLINT m_handleType;
            SQLHANDLE m_handle;
        } ends[] = {
            { "SQLEndTran on the connection",
              [&](SQLSMALLINT in_type) { return SQLEndTran(SQL_HANDLE_DBC, m_dbc, in_type); }, SQL_HANDLE_DBC, m_dbc },
            { "SQLEndTran on the environment",
              [&](SQLSMALLINT in_type) { return SQLEndTran(SQL_HANDLE_ENV, m_env, in_type); }, SQL_HANDLE_ENV, m_env },
            { "SQLTransact on the connection",
              [&](SQLSMALLINT in_type) {
                  return SQLTransact(SQL_NULL_HENV, m_dbc, static_cast<SQLUSMALLINT>(in_type));
              },
              SQL_HANDLE_DBC, m_dbc },
            { "SQLTransact on the environment",
              [&](SQLSMALLINT in_type) {
                  return SQLTransact(m_env, SQL_NULL_HDBC, static_cast<SQLUSMALLINT>(in_type));
              },
              SQL_HANDLE_ENV, m_env },
        };
        const auto autocommit = [&](SQLULEN in_value) {
            EXPECT_EQ(SQL_SUCCESS,
                      SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(in_value), 0))
                << Diagnostic(SQL_HANDLE_DBC, m_dbc);
        };
        long rows = 0;
        int tables = 0;
        // The first record of the statement that failed last.
        std::string failure;
        const auto keepFailure = [&] {
            const std::vector<std::string> records = Records(SQL_HANDLE_STMT, m_stmt);
            failure = records.empty() ? std::string() : records[0];
        };
        const auto run = [&](const std::string& in_sql, bool in_succeeds) {
            const SQLRETURN rc = Run(in_sql);
            EXPECT_EQ(in_succeeds, SQL_SUCCEEDED(rc) || (SQL_NO_DATA == rc)) << in_sql << ": " << StatementDiagnostic();
            if (SQL_ERROR == rc)
            {
                keepFailure();
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        };
        const auto insert = [&] {
            run("INSERT INTO kept VALUES (1)", true);
            ++rows;
        };
        const auto prepared = [&](const char* in_sql) {
            SQLINTEGER value = 1;
            SQLLEN indicator = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(m_stmt, Text(in_sql), SQL_NTS))) << StatementDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value, 0, &indicator)));
            EXPECT_TRUE(SQL_SUCCEEDED(Timed("SQLExecute", [&] { return SQLExecute(m_stmt); }))) << StatementDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        };
        // A statement prepared at the service that inserts a row, committed
        // so that the PREPARE itself is no change to roll back.
        const auto prepareInsert = [&](const std::function<void()>& in_commit) {
            run("PREPARE kept_insert FROM INSERT INTO kept VALUES (1)", true);
            in_commit();
        };
        // SQLPrepare alone, as a client that reads a description and drops
        // the statement.
        const auto prepareOnly = [&](const char* in_sql) {
            EXPECT_TRUE(SQL_SUCCEEDED(Timed("SQLPrepare", [&] { return SQLPrepare(m_stmt, Text(in_sql), SQL_NTS); })))
                << StatementDiagnostic();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        };
        // A text that is no integer: the driver refuses it, nothing sent.
        const auto refusedValue = [&] {
            char value[] = "abc";
            SQLLEN indicator = SQL_NTS;
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, 0, value, 0, &indicator)));
            const size_t starts = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution")["entries"].Size();
            EXPECT_EQ(SQL_ERROR, Timed("SQLExecDirect", [&] { return ExecDirect("INSERT INTO kept VALUES (?)"); }));
            EXPECT_EQ("22018", StateOf(SQL_HANDLE_STMT, m_stmt)) << StatementDiagnostic();
            keepFailure();
            EXPECT_EQ(starts, VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution")["entries"].Size());
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        };
        // An INSERT that the service holds running until the application
        // cancels it: the service stops it, whatever it wrote meanwhile.
        const std::string held = "INSERT INTO kept VALUES (1000)";
        VireoTest::PostControl(Emulator(), "/script", R"({"text":")" + held + R"(","runningPolls":"hold"})");
        const auto cancelled = [&] {
            std::future<SQLRETURN> answer = std::async(std::launch::async, [&] { return ExecDirect(held); });
            EXPECT_TRUE(VozoroTestHelpers::WaitUntilRunning(Emulator(), held));
            EXPECT_EQ(SQL_SUCCESS, SQLCancel(m_stmt));
            EXPECT_EQ(SQL_ERROR, answer.get());
            EXPECT_EQ("HY008", StateOf(SQL_HANDLE_STMT, m_stmt)) << StatementDiagnostic();
            keepFailure();
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        };
        // An INSERT whose first start attempt met in_first and whose three
        // retries were throttled: the service did not run it, but the driver
        // cannot know that the first attempt started nothing.
        const auto throttledAfter = [&](const std::string& in_first) {
            const size_t starts = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution")["entries"].Size();
            VireoTest::PostControl(
                Emulator(), "/faults",
                R"({"faults":[{"operation":"Vozoro.StartQueryExecution",)" + in_first + R"(,"from":)" +
                    std::to_string(starts + 1) +
                    R"(},{"operation":"Vozoro.StartQueryExecution","kind":"error","error":"ThrottlingException",)"
                    R"("status":400,"times":3,"from":)" +
                    std::to_string(starts + 2) + "}]}");
            run("INSERT INTO kept VALUES (1)", false);
            EXPECT_NE(std::string::npos, failure.find("ThrottlingException")) << failure;
        };
        for (const auto& end : ends)
        {
            SCOPED_TRACE(end.m_name);
            const auto commit = [&] {
                EXPECT_EQ(SQL_SUCCESS, Timed("commit", [&] { return end.m_end(SQL_COMMIT); }));
                EXPECT_TRUE(Records(end.m_handleType, end.m_handle).empty());
            };
            const auto newTable = [&] { return "gone_" + std::to_string(++tables); };
            enum Answer
            {
                DONE,
                // Refused, saying what changed stays.
                KEPT,
                // Refused, saying what may have changed stays.
                MAY_BE_KEPT
            };
            // Whether a refusal names the statement that failed last.
            constexpr bool NAMED = true;
            const struct
            {
                const char* m_name;
                std::function<void()> m_before;
                Answer m_answer;
                bool m_namesFailure = false;
            } steps[] = {
                { "autocommit on, a statement ran", [&] { autocommit(SQL_AUTOCOMMIT_ON); insert(); }, DONE },
                { "autocommit switched off", [&] { autocommit(SQL_AUTOCOMMIT_OFF); }, DONE },
                { "a query ran", [&] { run("SELECT n FROM kept", true); }, DONE },
                { "a prepared query ran", [&] { prepared("SELECT n FROM kept WHERE n = ?"); }, DONE },
                { "a query failed", [&] { run("SELECT n FROM no_such_table", false); }, DONE },
                { "DESCRIBE and SHOW ran", [&] { run("DESCRIBE kept", true); run("SHOW TABLES", true); }, DONE },
                { "EXPLAIN ran", [&] { run("EXPLAIN SELECT n FROM kept", true); }, DONE },
                { "catalog calls ran",
                  [&] {
                      EXPECT_TRUE(SQL_SUCCEEDED(SQLTables(m_stmt, nullptr, 0, nullptr, 0, Text("kept"), SQL_NTS, nullptr, 0)))
                          << StatementDiagnostic();
                      SQLFreeStmt(m_stmt, SQL_CLOSE);
                      EXPECT_TRUE(SQL_SUCCEEDED(SQLColumns(m_stmt, nullptr, 0, nullptr, 0, Text("kept"), SQL_NTS, nullptr, 0)))
                          << StatementDiagnostic();
                      SQLFreeStmt(m_stmt, SQL_CLOSE);
                  },
                  DONE },
                { "an EXECUTE of an INSERT prepared, never run",
                  [&] {
                      prepareInsert(commit);
                      prepareOnly("EXECUTE kept_insert");
                  },
                  DONE },
                { "an EXECUTE of an INSERT ran",
                  [&] {
                      prepareInsert(commit);
                      run("EXECUTE kept_insert", true);
                      ++rows;
                  },
                  KEPT },
                { "an INSERT ran", insert, KEPT },
                { "a query ran after the refused rollback", [&] { run("SELECT n FROM kept", true); }, DONE },
                { "a query and a commit ran", [&] { run("SELECT n FROM kept", true); commit(); }, DONE },
                { "a query ran after the commit", [&] { run("SELECT n FROM kept", true); }, DONE },
                { "an INSERT and a query after it ran", [&] { insert(); run("SELECT n FROM kept", true); }, KEPT },
                { "an INSERT ran, and autocommit switched off again", [&] { insert(); autocommit(SQL_AUTOCOMMIT_OFF); },
                  KEPT },
                { "committed since an INSERT", [&] { insert(); commit(); }, DONE },
                { "a prepared INSERT ran", [&] { prepared("INSERT INTO kept VALUES (?)"); ++rows; }, KEPT },
                { "committed after a prepared INSERT",
                  [&] {
                      prepared("INSERT INTO kept VALUES (?)");
                      ++rows;
                      commit();
                  },
                  DONE },
                { "a CREATE TABLE ran", [&] { run("CREATE TABLE " + newTable() + " (n integer)", true); }, KEPT },
                { "committed after a CREATE TABLE",
                  [&] {
                      run("CREATE TABLE " + newTable() + " (n integer)", true);
                      commit();
                  },
                  DONE },
                { "a DROP TABLE ran", [&] { run("DROP TABLE gone_" + std::to_string(tables), true); }, KEPT },
                { "committed after a DROP TABLE",
                  [&] {
                      run("DROP TABLE gone_" + std::to_string(tables - 1), true);
                      commit();
                  },
                  DONE },
                { "a CREATE TABLE AS ran", [&] { run("CREATE TABLE " + newTable() + " AS SELECT n FROM kept", true); }, KEPT },
                { "an INSERT into a missing table failed after a commit",
                  [&] { commit(); run("INSERT INTO no_such_table VALUES (1)", false); }, DONE },
                { "an INSERT with a syntax error failed", [&] { run("INSERT INTO kept VALUES (1", false); }, DONE },
                { "the driver refused an INSERT's value", refusedValue, DONE },
                { "an INSERT was cancelled once it ran", cancelled, MAY_BE_KEPT, NAMED },
                { "an INSERT ran, then one was cancelled", [&] { insert(); cancelled(); }, KEPT, NAMED },
                { "an INSERT ran, then one failed", [&] { insert(); run("INSERT INTO no_such_table VALUES (1)", false); },
                  KEPT, NAMED },
                // 42000 ranks before HYC00 among a call's own errors.
                { "an INSERT ran, then one with a syntax error failed",
                  [&] { insert(); run("INSERT INTO kept VALUES (1", false); }, KEPT, NAMED },
                { "an INSERT failed, then one ran", [&] { run("INSERT INTO no_such_table VALUES (1)", false); insert(); },
                  KEPT },
                { "an INSERT's start was cut off, then throttled", [&] { throttledAfter(R"("kind":"reset")"); },
                  MAY_BE_KEPT, NAMED },
                { "an INSERT's start failed at the service, then was throttled",
                  [&] { throttledAfter(R"("kind":"error","error":"InternalServerException","status":500)"); },
                  MAY_BE_KEPT, NAMED },
                { "autocommit switched on after a statement", [&] { insert(); autocommit(SQL_AUTOCOMMIT_ON); }, DONE },
            };
            for (const auto& step : steps)
            {
                SCOPED_TRACE(step.m_name);
                step.m_before();
                const SQLRETURN rc = Timed("rollback", [&] { return end.m_end(SQL_ROLLBACK); });
                if (DONE != step.m_answer)
                {
                    EXPECT_EQ(SQL_ERROR, rc);
                    const std::vector<std::string> records = Records(end.m_handleType, end.m_handle);
                    // unixODBC ends an environment's transactions connection
                    // by connection and reports a connection that refused
                    // with its own 25S01 (transaction state unknown).
                    if (SQL_HANDLE_ENV == end.m_handleType)
                    {
                        EXPECT_EQ("25S01", StateOf(end.m_handleType, end.m_handle));
                    }
                    else
                    {
                        ASSERT_EQ(step.m_namesFailure ? 2u : 1u, records.size());
                        EXPECT_EQ("HYC00", records[0].substr(0, 5));
                        EXPECT_NE(std::string::npos, records[0].find("stays")) << records[0];
                        EXPECT_EQ(MAY_BE_KEPT == step.m_answer, std::string::npos != records[0].find("may have"))
                            << records[0];
                        EXPECT_EQ(step.m_namesFailure, std::string::npos != records[0].find("failed with SQLSTATE"))
                            << records[0];
                        if (step.m_namesFailure)
                        {
                            // The statement's own record, whole, in both.
                            ASSERT_LT(7u, failure.size());
                            EXPECT_EQ(failure, records[1]);
                            EXPECT_NE(std::string::npos,
                                      records[0].find("failed with SQLSTATE " + failure.substr(0, 5) + ": " +
                                                      failure.substr(7)))
                                << records[0];
                        }
                    }
                    // Said once: the refusal ended what it could not undo.
                    EXPECT_EQ(SQL_SUCCESS, Timed("rollback again", [&] { return end.m_end(SQL_ROLLBACK); }));
                }
                else
                {
                    EXPECT_EQ(SQL_SUCCESS, rc);
                }
                EXPECT_TRUE(Records(end.m_handleType, end.m_handle).empty());
                EXPECT_EQ(rows, Scalar("SELECT count(*) FROM kept")) << "the rows stay";
            }
        }
    }

    // SQL_NO_DATA is an INSERT, UPDATE, DELETE or MERGE that changed no
    // row. Any other statement without a result set (CREATE, DROP, ALTER,
    // PREPARE, one the driver does not know) succeeds, whatever count the
    // service gives it: executed directly, prepared and executed, and with
    // its value sent at execution (SQLParamData). SQLRowCount has no count
    // (-1) for such a statement, but the rows a CREATE TABLE AS made. The
    // service's answers to the statements the emulator does not run are
    // scripted.
    TEST_F(UnixOdbcAnswersTest, OnlyADataChangeOfNoRowAnswersNoData)
    {
        ASSERT_EQ(SQL_SUCCESS, Run("CREATE TABLE base (n integer)")) << StatementDiagnostic();
        ASSERT_EQ(SQL_SUCCESS, Run("INSERT INTO base VALUES (1), (2)")) << StatementDiagnostic();
        ASSERT_EQ(SQL_SUCCESS, Run("CREATE TABLE changed (n integer)")) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        constexpr SQLLEN NO_COUNT = -1;
        const struct
        {
            const char* m_name;
            // '#' stands for the road's number, so that each road makes its
            // own objects.
            const char* m_text;
            // The same statement with one integer marker; none for a
            // statement that takes no value.
            const char* m_markerText;
            SQLINTEGER m_value;
            // The service's count where it is scripted; -1 runs the text.
            int m_scriptedCount;
            SQLRETURN m_code;
            SQLLEN m_rowCount;
        } rows[] = {
            { "CREATE TABLE", "CREATE TABLE made# (n integer)", nullptr, 0, -1, SQL_SUCCESS, NO_COUNT },
            { "CREATE TABLE IF NOT EXISTS of a table that exists", "CREATE TABLE IF NOT EXISTS base (n integer)",
              nullptr, 0, -1, SQL_SUCCESS, NO_COUNT },
            { "CREATE TABLE AS of no row", "CREATE TABLE none# AS SELECT n FROM base WHERE n < 0",
              "CREATE TABLE none# AS SELECT n FROM base WHERE n = ?", 99, -1, SQL_SUCCESS, NO_COUNT },
            { "CREATE TABLE AS of rows", "CREATE TABLE copy# AS SELECT n FROM base",
              "CREATE TABLE copy# AS SELECT n FROM base WHERE n <> ?", 99, -1, SQL_SUCCESS, 2 },
            { "CREATE DATABASE", "CREATE DATABASE db#", nullptr, 0, -1, SQL_SUCCESS, NO_COUNT },
            { "DROP TABLE", "DROP TABLE made#", nullptr, 0, -1, SQL_SUCCESS, NO_COUNT },
            { "DROP TABLE IF EXISTS of no table", "DROP TABLE IF EXISTS never#", nullptr, 0, -1, SQL_SUCCESS,
              NO_COUNT },
            { "DROP DATABASE", "DROP DATABASE db#", nullptr, 0, -1, SQL_SUCCESS, NO_COUNT },
            { "ALTER TABLE", "ALTER TABLE base ADD COLUMNS (m integer)", nullptr, 0, 0, SQL_SUCCESS, NO_COUNT },
            { "PREPARE", "PREPARE p# FROM SELECT 1", nullptr, 0, -1, SQL_SUCCESS, NO_COUNT },
            { "DEALLOCATE PREPARE", "DEALLOCATE PREPARE p#", nullptr, 0, -1, SQL_SUCCESS, NO_COUNT },
            { "a statement the driver does not know", "MSCK REPAIR TABLE base", nullptr, 0, 0, SQL_SUCCESS,
              NO_COUNT },
            { "INSERT of a row", "INSERT INTO changed VALUES (1)", "INSERT INTO changed VALUES (?)", 1, -1,
              SQL_SUCCESS, 1 },
            { "INSERT ... SELECT of no row", "INSERT INTO changed SELECT n FROM base WHERE n < 0",
              "INSERT INTO changed SELECT n FROM base WHERE n = ?", 99, -1, SQL_NO_DATA, 0 },
            { "UPDATE of no row", "UPDATE base SET n = 0 WHERE n < 0", "UPDATE base SET n = ? WHERE n < 0", 7101, 0,
              SQL_NO_DATA, 0 },
            { "UPDATE of rows", "UPDATE base SET n = n", "UPDATE base SET n = ?", 7102, 2, SQL_SUCCESS, 2 },
            { "DELETE of no row", "DELETE FROM base WHERE n < 0", "DELETE FROM base WHERE n = ?", 7103, 0,
              SQL_NO_DATA, 0 },
            { "MERGE of no row", "MERGE INTO base t USING changed s ON t.n = s.n WHEN MATCHED THEN DELETE",
              "MERGE INTO base t USING changed s ON t.n = ? WHEN MATCHED THEN DELETE", 7104, 0, SQL_NO_DATA, 0 },
        };
        std::string scripts;
        for (const auto& row : rows)
        {
            if (row.m_scriptedCount < 0)
            {
                continue;
            }
            const std::string count = ",\"updateCount\":" + std::to_string(row.m_scriptedCount) + "}";
            scripts += (scripts.empty() ? "" : ",") + std::string("{\"text\":") + VireoTest::JsonString(row.m_text) +
                       count;
            if (nullptr != row.m_markerText)
            {
                // The value tells the row's execution of its prepared text.
                scripts += ",{\"regex\":\"USING INTEGER '" + std::to_string(row.m_value) + "'$\"" + count;
            }
        }
        VireoTest::PostControl(Emulator(), "/script", "{\"scripts\":[" + scripts + "]}");

        const auto forRoad = [](const char* in_text, char in_road) {
            std::string text = in_text;
            std::replace(text.begin(), text.end(), '#', in_road);
            return text;
        };
        const auto direct = [&](const std::string& in_text) { return Run(in_text); };
        const auto prepared = [&](const std::string& in_text) {
            const SQLRETURN rc = Prepare(in_text);
            return SQL_SUCCEEDED(rc) ? Timed("SQLExecute", [&] { return SQLExecute(m_stmt); }) : rc;
        };
        SQLINTEGER value = 0;
        const auto atExecution = [&](const std::string& in_text) {
            SQLLEN indicator = SQL_DATA_AT_EXEC;
            EXPECT_EQ(SQL_SUCCESS, SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                                    reinterpret_cast<SQLPOINTER>(1), 0, &indicator));
            SQLRETURN rc = Run(in_text);
            EXPECT_EQ(SQL_NEED_DATA, rc) << StatementDiagnostic();
            SQLPOINTER token = nullptr;
            EXPECT_EQ(SQL_NEED_DATA, SQLParamData(m_stmt, &token)) << StatementDiagnostic();
            EXPECT_EQ(SQL_SUCCESS, SQLPutData(m_stmt, &value, 0)) << StatementDiagnostic();
            rc = Timed("SQLParamData", [&] { return SQLParamData(m_stmt, &token); });
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
            return rc;
        };
        const struct
        {
            const char* m_name;
            std::function<SQLRETURN(const std::string&)> m_run;
            bool m_withMarker;
        } roads[] = {
            { "SQLExecDirect", direct, false },
            { "SQLPrepare and SQLExecute", prepared, false },
            { "a value at execution, SQLParamData", atExecution, true },
        };
        char road = '1';
        for (const auto& r : roads)
        {
            SCOPED_TRACE(r.m_name);
            for (const auto& row : rows)
            {
                if (r.m_withMarker && (nullptr == row.m_markerText))
                {
                    continue;
                }
                SCOPED_TRACE(row.m_name);
                value = row.m_value;
                EXPECT_EQ(row.m_code, r.m_run(forRoad(r.m_withMarker ? row.m_markerText : row.m_text, road)))
                    << StatementDiagnostic();
                EXPECT_TRUE(Records(SQL_HANDLE_STMT, m_stmt).empty()) << StatementDiagnostic();
                SQLLEN count = -7;
                EXPECT_EQ(SQL_SUCCESS, SQLRowCount(m_stmt, &count)) << StatementDiagnostic();
                EXPECT_EQ(row.m_rowCount, count);
                SQLFreeStmt(m_stmt, SQL_CLOSE);
            }
            ++road;
        }
        EXPECT_EQ(3, Scalar("SELECT count(*) FROM changed")) << "one row from each road";
    }

    // SQL_ATTR_AUTOCOMMIT reads back what was set, before any statement and
    // after one: statements still take effect as they run, and a rollback
    // after an INSERT is refused.
    TEST_F(UnixOdbcAnswersTest, AutocommitReadsBackWhatWasSet)
    {
        const auto read = [&] {
            SQLUINTEGER value = 99;
            EXPECT_EQ(SQL_SUCCESS, SQLGetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, &value, sizeof(value), nullptr))
                << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            return value;
        };
        const auto set = [&](SQLULEN in_value) {
            EXPECT_EQ(SQL_SUCCESS,
                      SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(in_value), 0))
                << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            EXPECT_TRUE(Records(SQL_HANDLE_DBC, m_dbc).empty());
        };
        EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_ON), read());
        set(SQL_AUTOCOMMIT_OFF);
        EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_OFF), read());
        set(SQL_AUTOCOMMIT_ON);
        EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_ON), read());
        ASSERT_EQ(SQL_SUCCESS, Run("CREATE TABLE read_back (n integer)")) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        set(SQL_AUTOCOMMIT_OFF);
        ASSERT_TRUE(SQL_SUCCEEDED(Run("INSERT INTO read_back VALUES (1)"))) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_OFF), read());
        EXPECT_EQ(SQL_ERROR, SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK));
        EXPECT_EQ("HYC00", StateOf(SQL_HANDLE_DBC, m_dbc));
        EXPECT_EQ(1, Scalar("SELECT count(*) FROM read_back"));
        EXPECT_EQ(SQL_SUCCESS, SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT));
        EXPECT_EQ(static_cast<SQLUINTEGER>(SQL_AUTOCOMMIT_OFF), read());
    }

    // Row 9 of issue 155: an empty user name or password given to SQLConnect
    // counts as none, so the DSN's value stands; one given keeps winning over
    // the DSN's. The key each connect signed with tells which was used.
    TEST_F(UnixOdbcAnswersTest, SQLConnectWithEmptyCredentialsKeepsTheDsns)
    {
        const std::string key = VireoTest::EmulatorKeyId;
        const std::string secret = VireoTest::EmulatorSecret;
        const struct
        {
            const char* m_name;
            const char* m_user;
            const char* m_password;
            bool m_wide;
            const char* m_state;
            std::string m_signedBy;
        } cases[] = {
            { "both empty", "", "", false, "", key },
            { "both empty, wide", "", "", true, "", key },
            { "both absent", nullptr, nullptr, false, "", key },
            { "both given", key.c_str(), secret.c_str(), false, "", key },
            { "empty user, wrong password", "", "wrong", false, "28000", key },
            { "other user, empty password", "AKIDOTHER", "", false, "28000", "AKIDOTHER" },
        };
        SQLHDBC dbc = SQL_NULL_HDBC;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &dbc)));
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            const SQLRETURN rc = Timed("SQLConnect", [&] {
                if (!c.m_wide)
                {
                    return SQLConnect(dbc, Text(DSN), SQL_NTS, c.m_user ? Text(c.m_user) : nullptr, SQL_NTS,
                                      c.m_password ? Text(c.m_password) : nullptr, SQL_NTS);
                }
                SQLWCHAR dsn[32] = {};
                std::copy(DSN, DSN + std::strlen(DSN), dsn);
                SQLWCHAR empty[1] = { 0 };
                return SQLConnectW(dbc, dsn, SQL_NTS, empty, SQL_NTS, empty, SQL_NTS);
            });
            if (std::string(c.m_state).empty())
            {
                EXPECT_TRUE(SQL_SUCCEEDED(rc)) << Diagnostic(SQL_HANDLE_DBC, dbc);
            }
            else
            {
                EXPECT_EQ(SQL_ERROR, rc);
                EXPECT_EQ(c.m_state, StateOf(SQL_HANDLE_DBC, dbc)) << Diagnostic(SQL_HANDLE_DBC, dbc);
            }
            rapidjson::Document journal;
            const VireoTest::ControlReply reply = Emulator().Control("GET", "/journal");
            journal.Parse(reply.body.data(), reply.body.size());
            ASSERT_TRUE(journal.IsObject() && journal.HasMember("entries")) << reply.body;
            ASSERT_LT(0U, journal["entries"].Size()) << "the connect asks the service";
            for (const rapidjson::Value& entry : journal["entries"].GetArray())
            {
                EXPECT_NE(std::string::npos,
                          VireoTest::Header(entry, "authorization").find("Credential=" + c.m_signedBy + "/"))
                    << entry["operation"].GetString();
            }
            SQLDisconnect(dbc);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }

    // The same through unixODBC's isql, as a user types it.
    TEST_F(UnixOdbcAnswersTest, IsqlWithEmptyCredentialsConnects)
    {
        // Named only where the host's isql can load this build's driver.
        const char* const isql = std::getenv("VIREO_TEST_HOST_ISQL");
        if (nullptr == isql)
        {
            GTEST_SKIP() << "the host's isql cannot load this build's driver";
        }
        const std::string command =
            std::string("echo 'SELECT 1' | timeout 60 ") + isql + " -b " + DSN + " '' '' 2>&1";
        const VireoTest::BoundTimer timer;
        std::string output;
        const int status = RunCommand(command, output);
        EXPECT_TRUE(timer.Within(CALL_BOUND_SECONDS * 2)) << "isql";
        EXPECT_EQ(0, status) << output;
        EXPECT_EQ(std::string::npos, output.find("28000")) << output;
    }

    // The service names the line and column of its fault in the text it ran,
    // a column being one character, one beyond the BMP included. A prepared
    // query's columns come from a probe, the statement wrapped and its
    // markers written as NULL; its error names the place in the statement,
    // as the direct execution of the same text with a value of one character
    // in place of each marker does, through the narrow calls and the wide:
    // markers before and after the fault, on its line and on others, several
    // lines, text beyond ASCII before the fault, of characters of two, three
    // and four bytes before a marker that stands just before it (where
    // counting bytes would land in the NULL). The prepared road's message
    // keeps the probe's execution id, the query that failed. isql prepares
    // what it runs.
    TEST_F(UnixOdbcAnswersTest, AnErrorNamesItsPlaceInTheApplicationsStatementOnEveryRoad)
    {
        ASSERT_EQ(SQL_SUCCESS, Run("CREATE TABLE orders (id integer)")) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        const struct
        {
            const char* m_name;
            const char* m_text;
            const char* m_fault;
        } rows[] = {
            { "a marker before the fault", "SELECT id FROM orders WHERE 1 = ? AND nosuchcol = 2",
              "COLUMN_NOT_FOUND: line 1:39: " },
            { "no marker", "SELECT * FROM no_such_table", "TABLE_NOT_FOUND: line 1:15: " },
            { "a marker after the fault", "SELECT id FROM orders WHERE nosuchcol = ?", "COLUMN_NOT_FOUND: line 1:29: " },
            { "markers before and after", "SELECT ?, ?, nosuchcol FROM orders WHERE id = ?",
              "COLUMN_NOT_FOUND: line 1:14: " },
            { "text beyond ASCII before", "SELECT '\xC3\xA9t\xC3\xA9', ?, nosuchcol FROM orders",
              "COLUMN_NOT_FOUND: line 1:18: " },
            // e acute, the euro sign and U+1F31C.
            { "characters of two, three and four bytes before a marker before the fault",
              "SELECT '\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\x9C', ?, nosuchcol FROM orders",
              "COLUMN_NOT_FOUND: line 1:18: " },
            { "several lines, the marker on the fault's", "SELECT id\nFROM orders\nWHERE id = ? AND nosuchcol = 2",
              "COLUMN_NOT_FOUND: line 3:18: " },
            { "several lines, the marker on an earlier one", "SELECT id, ?\nFROM orders\nWHERE nosuchcol = 2",
              "COLUMN_NOT_FOUND: line 3:7: " },
            { "several lines, the fault on the second", "SELECT id\nFROM no_such_table\nWHERE id = ?",
              "TABLE_NOT_FOUND: line 2:6: " },
            { "a syntax error after a marker", "SELECT id FROM orders WHERE id = ? AND AND id = 2",
              "SYNTAX_ERROR: line 1:40: " },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            const std::string text = row.m_text;
            std::string withValues = text;
            std::replace(withValues.begin(), withValues.end(), '?', '1');
            for (const bool wide : { false, true })
            {
                SCOPED_TRACE(wide ? "wide calls" : "narrow calls");
                std::vector<SQLWCHAR> wideText = Wide(text);
                EXPECT_EQ(SQL_ERROR, Timed("SQLPrepare", [&] {
                              return wide ? SQLPrepareW(m_stmt, wideText.data(), SQL_NTS) : Prepare(text);
                          }));
                const std::string prepared = StatementDiagnostic();
                const std::string probeId = VozoroTestHelpers::ExecutionMembers(Emulator(), "", "id").back();
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                wideText = Wide(withValues);
                EXPECT_EQ(SQL_ERROR, wide ? Timed("SQLExecDirectW", [&] {
                                                return SQLExecDirectW(m_stmt, wideText.data(), SQL_NTS);
                                            })
                                          : Run(withValues));
                const std::string direct = StatementDiagnostic();
                SQLFreeStmt(m_stmt, SQL_CLOSE);
                for (const std::string& diagnostic : { prepared, direct })
                {
                    // Only the service's syntax errors are 42000.
                    const bool syntax = 0 == std::string(row.m_fault).rfind("SYNTAX_ERROR", 0);
                    EXPECT_EQ(syntax ? "42000" : "HY000", diagnostic.substr(0, 5)) << diagnostic;
                    EXPECT_NE(std::string::npos, diagnostic.find("Error Message: " + std::string(row.m_fault)))
                        << diagnostic;
                    EXPECT_EQ(1U, Count(diagnostic, "line ")) << diagnostic;
                }
                EXPECT_NE(std::string::npos, prepared.find("[Execution ID: " + probeId + "]")) << prepared;
            }
        }

        const char* const isql = std::getenv("VIREO_TEST_HOST_ISQL");
        if (nullptr == isql)
        {
            return;
        }
        const std::string command =
            std::string("echo 'SELECT * FROM no_such_table' | timeout 60 ") + isql + " -b -v " + DSN + " 2>&1";
        std::string output;
        RunCommand(command, output);
        EXPECT_NE(std::string::npos, output.find("TABLE_NOT_FOUND: line 1:15: ")) << output;
    }

    // Row 14 of issue 155: a statement the service refuses before it starts
    // has no Execution ID, and its diagnostic names none (not the previous
    // query's, nor an empty one); a query that fails once started names its
    // own, the one the driver polled.
    TEST_F(UnixOdbcAnswersTest, ADiagnosticNamesTheExecutionIdOfItsOwnQuery)
    {
        const std::string tooLong(300000, 'x');
        ASSERT_TRUE(SQL_SUCCEEDED(Timed("SQLPrepare", [&] { return Prepare("SELECT ?"); }))) << StatementDiagnostic();
        std::string value = "a";
        SQLLEN length = SQL_NTS;
        const auto bindAndExecute = [&] {
            length = static_cast<SQLLEN>(value.size());
            EXPECT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                                       value.size(), 0, Text(value), 0, &length)));
            return Timed("SQLExecute", [&] { return SQLExecute(m_stmt); });
        };
        ASSERT_TRUE(SQL_SUCCEEDED(bindAndExecute())) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        const size_t startedBefore = VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution")["entries"].Size();
        ASSERT_LT(0U, startedBefore);

        value = tooLong;
        EXPECT_EQ(SQL_ERROR, bindAndExecute());
        const std::string refusedPrepared = StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        EXPECT_EQ(SQL_ERROR, Run("SELECT '" + tooLong + "'"));
        const std::string refusedDirect = StatementDiagnostic();
        for (const std::string& refusal : { refusedPrepared, refusedDirect })
        {
            EXPECT_EQ("HY000", refusal.substr(0, 5)) << refusal;
            EXPECT_NE(std::string::npos, refusal.find("262144")) << "the service's reason: " << refusal;
            EXPECT_EQ(std::string::npos, refusal.find("Execution ID")) << refusal;
        }
        EXPECT_EQ(startedBefore + 2, VireoTest::Journal(Emulator(), "Vozoro.StartQueryExecution")["entries"].Size())
            << "both were sent and refused";

        SQLFreeStmt(m_stmt, SQL_CLOSE);
        EXPECT_EQ(SQL_ERROR, Run("SELECT n FROM no_such_table"));
        const std::string failed = StatementDiagnostic();
        const rapidjson::Document polls = VireoTest::Journal(Emulator(), "Vozoro.GetQueryExecution");
        ASSERT_LT(0U, polls["entries"].Size());
        rapidjson::Document body;
        const rapidjson::Value& last = polls["entries"][polls["entries"].Size() - 1];
        body.Parse(last["body"].GetString());
        ASSERT_TRUE(body.IsObject() && body.HasMember("QueryExecutionId"));
        const std::string id = body["QueryExecutionId"].GetString();
        ASSERT_FALSE(id.empty());
        EXPECT_NE(std::string::npos, failed.find("[Execution ID: " + id + "]")) << failed;
        EXPECT_EQ(1U, Count(failed, "Execution ID")) << failed;
    }
}
