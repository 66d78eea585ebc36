// Numeric settings and rowset sizes as an application meets them, through
// unixODBC against the emulator: a value the driver cannot honour fails the
// connect (or SQLSetStmtAttr) at once, with a diagnostic that names the key
// and the value, before any request; the largest values it takes still read
// whole results. Every call that could wait runs under a watchdog.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "support/BoundTimer.h"

namespace
{
    using Clock = std::chrono::steady_clock;
    using VireoTest::PostControl;

    // Far above what any call here needs, even on a loaded machine.
    constexpr std::chrono::seconds WATCHDOG(60);
    // A refusal comes before any request is made: far below a request
    // time-out.
    constexpr double REFUSAL_SECONDS = 5.0;
    // More fetches than any result here has rows: a fetch that never ends
    // the result fails the test instead of holding it.
    constexpr int MOST_FETCHES = 10000;

    // The call on a thread of its own; one that has not returned after
    // WATCHDOG ends the program (the emulator first).
    template <typename CALL>
    SQLRETURN Bounded(const char* in_what, CALL in_call)
    {
        std::future<SQLRETURN> result = std::async(std::launch::async, in_call);
        if (std::future_status::ready == result.wait_for(WATCHDOG))
        {
            return result.get();
        }
        std::fprintf(stderr, "%s did not return within %lld s\n", in_what, static_cast<long long>(WATCHDOG.count()));
        std::fflush(stderr);
        kill(VireoTest::VozoroEmulator::Get().ProcessId(), SIGKILL);
        std::_Exit(EXIT_FAILURE);
    }

    // "n" 1 .. in_count as text of the type in_type, paged by what the driver
    // asks for.
    std::string Script(const std::string& in_sql, int in_count, const std::string& in_type = "integer")
    {
        std::string rows;
        for (int i = 1; i <= in_count; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"]";
        }
        return R"({"text":")" + in_sql + R"(","columns":[{"name":"n","type":")" + in_type + R"("}],"rows":[)" + rows +
               "]}";
    }

    class UnixOdbcSettingsTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        std::string ConnectionKeys() const override { return BASE_KEYS; }

        std::string StreamingKeys()
        {
            return "StreamingEndpointOverride=127.0.0.1:" + std::to_string(Emulator().Port("streaming")) + ";";
        }

        void ResetEmulator()
        {
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
        }

        // Every request the emulator took since its reset.
        std::size_t Requests(const std::string& in_operation = std::string())
        {
            const VireoTest::ControlReply reply =
                Emulator().Control("GET", in_operation.empty() ? "/journal" : "/journal?operation=" + in_operation);
            rapidjson::Document journal;
            journal.Parse(reply.body.data(), reply.body.size());
            if (journal.HasParseError() || !journal.IsObject() || !journal.HasMember("entries"))
            {
                ADD_FAILURE() << "no journal: " << reply.body << reply.error;
                return 0;
            }
            return journal["entries"].Size();
        }

        // Runs in_sql and fetches to its end: the rows, or -1 when a call
        // failed or the end never came.
        int ReadAll(const std::string& in_sql)
        {
            if (!SQL_SUCCEEDED(Bounded("SQLExecDirect", [&] { return ExecDirect(in_sql); })))
            {
                ADD_FAILURE() << StatementDiagnostic();
                return -1;
            }
            int rows = 0;
            for (int fetch = 0; fetch < MOST_FETCHES; ++fetch)
            {
                const SQLRETURN rc = Bounded("SQLFetch", [&] { return SQLFetch(m_stmt); });
                if (SQL_NO_DATA == rc)
                {
                    SQLFreeStmt(m_stmt, SQL_CLOSE);
                    return rows;
                }
                if (!SQL_SUCCEEDED(rc))
                {
                    ADD_FAILURE() << StatementDiagnostic();
                    return -1;
                }
                ++rows;
            }
            ADD_FAILURE() << "the result did not end after " << MOST_FETCHES << " fetches";
            return -1;
        }

        // The message must be the driver's own text, found in its files.
        static void ExpectRenderedMessage(const std::string& in_message)
        {
            EXPECT_EQ(std::string::npos, in_message.find("retrieve the error message")) << in_message;
            EXPECT_EQ(std::string::npos, in_message.find("not found")) << in_message;
        }

        const std::string BASE_KEYS = "MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;";
    };

    // The values users met, and a few more of each kind: a text that is no
    // number, one past the type, 0 and below where a count or a time-out
    // needs more, counts past what memory can hold, a log level past 6 or
    // below 0 or no level at all, a switch or a keyword that is no word of
    // the key, and a session duration past what STS grants on a road that
    // took it without a look. Each fails the connect at once with 08001
    // naming the key, the value and what the key takes, and nothing reaches
    // the service or the identity provider.
    TEST_F(UnixOdbcSettingsTest, ValuesTheDriverCannotHonourFailTheConnectAtOnce)
    {
        const std::string okta = "AuthenticationType=Okta;idp_host=127.0.0.1:1;app_id=a;";
        const std::string proxy = "UseProxy=1;ProxyHost=127.0.0.1;ProxyPort=1;";
        const struct
        {
            std::string m_key;
            std::string m_value;
            std::string m_context;
        } refused[] = {
            { "NumResultSetBuffers", "2147483647", "" }, { "ConnectTimeout", "abc", "" },
            { "RequestTimeout", "99999999999", "" },     { "MaxConnections", "-5", "" },
            { "RequestTimeout", "0", "" },               { "RequestTimeout", "-5", "" },
            { "StringColumnLength", "-5", "" },          { "RowsToFetchPerBlock", "0", "" },
            { "RowsToFetchPerBlock", "-5", "" },         { "RowsToFetchPerBlock", "10000000", "" },
            { "StreamingResultQueueSize", "1.5", "" },   { "GlueDetectionMaxRetry", "-1", "" },
            { "LogFileSize", "abc", "" },                { "LogFileSize", "-5", "" },
            { "LogFileSize", "99999999999", "" },        { "LogFileCount", "abc", "" },
            { "LogFileCount", "-5", "" },                { "LogFileCount", "99999999999", "" },
            { "LogFileCount", "0", "" },                 { "StreamingClientPort", "abc", "" },
            { "StreamingClientPort", "-5", "" },         { "StreamingClientPort", "99999999999", "" },
            { "StreamingClientPort", "0", "" },          { "MaxColumnNameLen", "70000", "" },
            { "MaxTableNameLen", "abc", "" },
            // 7 logged as 6; -1 and "verbose" turned logging off.
            { "LogLevel", "7", "" },                     { "LogLevel", "-1", "" },
            { "LogLevel", "verbose", "" },
            // Read as true, as the default, or as static keys.
            { "UseResultsetStreaming", "maybe", "" },    { "VerifySSL", "2", "" },
            { "IgnoreTransactions", "ignore", "" },      { "UseLogPrefix", "sometimes", "LogLevel=4;" },
            { "StrictForwardOnlyCursorOrientation", "strict", "" },
            { "AuthenticationType", "Oktaa", "" },       { "MetadataRetrievalMethod", "Lookup", "" },
            { "S3OutputEncOption", "SSE", "" },          { "ProxyScheme", "SOCKS5", proxy },
            { "UseProxyForIdP", "perhaps", proxy },
            // ADFS refused it; Okta and Ping went on to the identity provider.
            { "duration", "43201", okta },               { "duration", "43201", "AuthenticationType=Ping;idp_host=127.0.0.1:1;" },
            { "duration", "43201", "AuthenticationType=ADFS;idp_host=127.0.0.1:1;" },
        };
        for (const auto& setting : refused)
        {
            SCOPED_TRACE(setting.m_context + setting.m_key + "=" + setting.m_value);
            ASSERT_NO_FATAL_FAILURE(ResetEmulator());
            const VireoTest::BoundTimer timer(Emulator().ProcessId());
            const SQLRETURN rc = Bounded("SQLDriverConnect", [&] {
                // Before the base keys: the first of a key counts.
                return DriverConnect(setting.m_context + setting.m_key + "=" + setting.m_value + ";" + BASE_KEYS +
                                     StreamingKeys());
            });
            EXPECT_TRUE(timer.Within(REFUSAL_SECONDS));
            EXPECT_EQ(SQL_ERROR, rc);
            const std::string diagnostic = Diagnostic(SQL_HANDLE_DBC, m_dbc);
            EXPECT_EQ(0U, diagnostic.find("08001: [Vireo][DriverSupport] ")) << diagnostic;
            EXPECT_NE(std::string::npos,
                      diagnostic.find(setting.m_key + " cannot be \"" + setting.m_value + "\": it takes "))
                << diagnostic;
            ExpectRenderedMessage(diagnostic);
            EXPECT_EQ(0U, Requests());
        }
    }

    // A rowset of no rows fetched nothing for ever. SQLSetStmtAttr refuses
    // it with HY024 naming the attribute and the value, as it refuses one
    // past the largest, and keeps the rowset in place; a size set on the
    // descriptor field itself fails the fetch that would use it. Either way
    // the result then reads to its end.
    TEST_F(UnixOdbcSettingsTest, ARowsetOfNoRowsIsRefused)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(BASE_KEYS + StreamingKeys()))) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
        for (const SQLULEN size : { SQLULEN(0), SQLULEN(10000001) })
        {
            SCOPED_TRACE(size);
            EXPECT_EQ(SQL_ERROR, SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(size), 0));
            const std::string diagnostic = StatementDiagnostic();
            EXPECT_EQ(0U, diagnostic.find("HY024: [Vireo][ODBC] ")) << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find("SQL_ATTR_ROW_ARRAY_SIZE cannot be " + std::to_string(size)))
                << diagnostic;
            ExpectRenderedMessage(diagnostic);
        }
        SQLULEN size = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, &size, 0, nullptr)));
        EXPECT_EQ(1U, size);
        PostControl(Emulator(), "/script", Script("select n from t", 3));
        EXPECT_EQ(3, ReadAll("select n from t"));

        SQLHDESC ard = SQL_NULL_HDESC;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(m_stmt, SQL_ATTR_APP_ROW_DESC, &ard, 0, nullptr)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(ard, 0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(0), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(Bounded("SQLExecDirect", [&] { return ExecDirect("select n from t"); })))
            << StatementDiagnostic();
        EXPECT_EQ(SQL_ERROR, Bounded("SQLFetch", [&] { return SQLFetch(m_stmt); }));
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("HY024: [Vireo][ODBC] ")) << diagnostic;
        EXPECT_NE(std::string::npos, diagnostic.find("SQL_DESC_ARRAY_SIZE cannot be 0")) << diagnostic;
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(ard, 0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0)));
        EXPECT_EQ(3, ReadAll("select n from t"));
    }

    // A parameter-set count the driver can hold in full, or HY024 naming the
    // attribute and the value: none at all (an execution of no set ran
    // nothing, and a query answered SQL_NO_DATA), or past 32 bits (a 64-bit
    // SQLULEN can say so; the sets beyond were dropped unseen). The count in
    // place stays; a count set on the descriptor field itself fails the
    // execution before anything is sent.
    TEST_F(UnixOdbcSettingsTest, AParameterSetCountOfNoSetOrPast32BitsIsRefused)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(BASE_KEYS + StreamingKeys()))) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
        const struct
        {
            unsigned long long m_count;
            bool m_taken;
        } counts[] = { { 0, false }, { 4294967295ULL, true }, { 4294967296ULL, false }, { 4294967301ULL, false },
                       { 18446744073709551615ULL, false }, { 3, true }, { 0, false } };
        for (const auto& c : counts)
        {
            if (c.m_count > std::numeric_limits<SQLULEN>::max())
            {
                continue; // a 32-bit SQLULEN cannot state such a count
            }
            SCOPED_TRACE(c.m_count);
            SQLULEN before = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, &before, 0, nullptr)));
            const SQLRETURN rc = SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE,
                                                reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(c.m_count)), 0);
            const std::string diagnostic = StatementDiagnostic();
            SQLULEN after = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, &after, 0, nullptr)));
            if (c.m_taken)
            {
                EXPECT_EQ(SQL_SUCCESS, rc) << diagnostic;
                EXPECT_EQ(c.m_count, after);
                continue;
            }
            EXPECT_EQ(SQL_ERROR, rc);
            EXPECT_EQ(0U, diagnostic.find("HY024: [Vireo][ODBC] ")) << diagnostic;
            EXPECT_NE(std::string::npos,
                      diagnostic.find("SQL_ATTR_PARAMSET_SIZE cannot be " + std::to_string(c.m_count)))
                << diagnostic;
            ExpectRenderedMessage(diagnostic);
            EXPECT_EQ(before, after);
        }

        SQLINTEGER values[1] = { 7 };
        SQLLEN indicators[1] = { 0 };
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(Bounded("SQLPrepare", [&] { return Prepare("SELECT ?"); }))) << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, values,
                                                   0, indicators)));
        SQLHDESC apd = SQL_NULL_HDESC;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(m_stmt, SQL_ATTR_APP_PARAM_DESC, &apd, 0, nullptr)));
        std::vector<unsigned long long> fieldCounts = { 0 };
        if (sizeof(SQLULEN) >= 8)
        {
            fieldCounts.push_back(4294967297ULL);
        }
        for (const unsigned long long count : fieldCounts)
        {
            SCOPED_TRACE(count);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetDescField(
                apd, 0, SQL_DESC_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(count)), 0)));
            ASSERT_NO_FATAL_FAILURE(ResetEmulator());
            EXPECT_EQ(SQL_ERROR, Bounded("SQLExecute", [&] { return SQLExecute(m_stmt); }));
            const std::string diagnostic = StatementDiagnostic();
            EXPECT_EQ(0U, diagnostic.find("HY024: [Vireo][ODBC] ")) << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find("SQL_DESC_ARRAY_SIZE cannot be " + std::to_string(count)))
                << diagnostic;
            EXPECT_EQ(0U, Requests("Vozoro.StartQueryExecution"));
        }
    }

    // The application's connection time-out gives ConnectTimeout its
    // default and takes the key's range whole, on both widths; a longer one
    // was narrowed to a signed 32-bit number (2147483648 became negative,
    // and no time-out at all). Refused with HY024, the one in place stays.
    // On a connection the driver has (unixODBC keeps a value set before the
    // connect to itself until it loads the driver).
    TEST_F(UnixOdbcSettingsTest, AConnectionTimeOutPastWhatTheConnectCanWaitIsRefused)
    {
        const SQLHDBC dbc = m_dbc;
        const struct
        {
            SQLUINTEGER m_seconds;
            bool m_taken;
        } timeouts[] = { { 0, true },           { 86400, true },        { 86401, false },
                         { 2147483647, false }, { 2147483648U, false }, { 4294967295U, false },
                         { 7, true } };
        for (const auto& t : timeouts)
        {
            SCOPED_TRACE(t.m_seconds);
            SQLUINTEGER before = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT, &before, 0, nullptr)));
            const SQLRETURN rc = SQLSetConnectAttr(
                dbc, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(t.m_seconds)), 0);
            const std::string diagnostic = Diagnostic(SQL_HANDLE_DBC, dbc);
            SQLUINTEGER after = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT, &after, 0, nullptr)));
            if (t.m_taken)
            {
                EXPECT_EQ(SQL_SUCCESS, rc) << diagnostic;
                EXPECT_EQ(t.m_seconds, after);
                continue;
            }
            EXPECT_EQ(SQL_ERROR, rc);
            EXPECT_EQ(0U, diagnostic.find("HY024: [Vireo][Tessera] ")) << diagnostic;
            EXPECT_NE(std::string::npos,
                      diagnostic.find("SQL_ATTR_CONNECTION_TIMEOUT cannot be " + std::to_string(t.m_seconds)))
                << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find("from 0 to 86400 seconds")) << diagnostic;
            ExpectRenderedMessage(diagnostic);
            EXPECT_EQ(before, after);
        }
    }

    // The largest counts the driver takes read a whole result on every road:
    // as many prefetched pages as allowed, or none beside the first; a block
    // of a million rows in one answer; text columns described as wide as
    // allowed.
    TEST_F(UnixOdbcSettingsTest, TheLargestCountsStillReadAWholeResult)
    {
        const int ROWS = 2500;
        const struct
        {
            const char* m_name;
            std::string m_keys;
            const char* m_operation;
            std::size_t m_requests;
        } roads[] = {
            { "paged", "UseResultsetStreaming=0;UseMultipleBuffering=0;", "Vozoro.GetQueryResults", 3 },
            { "the most prefetched pages", "UseResultsetStreaming=0;NumResultSetBuffers=100;",
              "Vozoro.GetQueryResults", 3 },
            { "no page prefetched beside the first", "UseResultsetStreaming=0;NumResultSetBuffers=0;",
              "Vozoro.GetQueryResults", 3 },
            { "the largest block and queue",
              StreamingKeys() + "RowsToFetchPerBlock=1000000;StreamingResultQueueSize=2000000;",
              "Streaming.GetQueryResultsStream", 1 },
        };
        for (const auto& road : roads)
        {
            SCOPED_TRACE(road.m_name);
            ASSERT_TRUE(SQL_SUCCEEDED(Bounded("SQLDriverConnect", [&] { return DriverConnect(BASE_KEYS + road.m_keys); })))
                << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            ASSERT_NO_FATAL_FAILURE(ResetEmulator());
            PostControl(Emulator(), "/script", Script("select n from t", ROWS));
            EXPECT_EQ(ROWS, ReadAll("select n from t"));
            EXPECT_EQ(road.m_requests, Requests(road.m_operation));
        }

        ASSERT_TRUE(SQL_SUCCEEDED(Bounded("SQLDriverConnect", [&] {
            return DriverConnect(BASE_KEYS + "UseResultsetStreaming=0;StringColumnLength=2147483647;");
        }))) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
        PostControl(Emulator(), "/script", Script("select s from t", 2, "string"));
        ASSERT_TRUE(SQL_SUCCEEDED(Bounded("SQLExecDirect", [&] { return ExecDirect("select s from t"); })))
            << StatementDiagnostic();
        SQLCHAR name[16] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        ASSERT_EQ(SQL_SUCCESS, SQLDescribeCol(m_stmt, 1, name, sizeof(name), &nameLength, &type, &columnSize, &digits,
                                              &nullable));
        EXPECT_EQ(2147483647U, columnSize);
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        EXPECT_EQ(2, ReadAll("select s from t"));
    }

    // A cell the driver cannot read as its column's number type fails the
    // fetch with the support layer's own message naming the text; its key
    // once had no text in the message files.
    TEST_F(UnixOdbcSettingsTest, ANumberThatDoesNotParseIsNamedInTheMessage)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(BASE_KEYS + "UseResultsetStreaming=0;")))
            << Diagnostic(SQL_HANDLE_DBC, m_dbc);
        PostControl(Emulator(), "/script",
                    R"({"text":"select n from t","columns":[{"name":"n","type":"integer"}],"rows":[["12x"]]})");
        ASSERT_TRUE(SQL_SUCCEEDED(Bounded("SQLExecDirect", [&] { return ExecDirect("select n from t"); })))
            << StatementDiagnostic();
        SQLINTEGER value = 0;
        SQLLEN indicator = 0;
        ASSERT_EQ(SQL_SUCCESS, SQLBindCol(m_stmt, 1, SQL_C_SLONG, &value, sizeof(value), &indicator));
        EXPECT_EQ(SQL_ERROR, Bounded("SQLFetch", [&] { return SQLFetch(m_stmt); }));
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_NE(std::string::npos, diagnostic.find("[Vireo][Support] ")) << diagnostic;
        EXPECT_NE(std::string::npos, diagnostic.find("\"12x\"")) << diagnostic;
        ExpectRenderedMessage(diagnostic);
    }
}
