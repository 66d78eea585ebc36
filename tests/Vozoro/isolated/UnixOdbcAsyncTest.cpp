// Asynchronous execution (SQL_ATTR_ASYNC_ENABLE) of the product driver
// library, loaded by unixODBC, against the emulator. The connection waits a
// second before its second status check and ten before its third, so a call
// that progressed only at that pace would not end within the tests' bounds:
// the application's repeated calls must drive the status checks. Every poll
// loop gives up after a bound on wall time, so that a hang fails the test.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    using VireoTest::PostControl;

    constexpr std::chrono::seconds POLL_BOUND(20);
    constexpr std::chrono::milliseconds POLL_PAUSE(10);
    // The status checks of a held query, as the issue's application saw them.
    constexpr int HELD_CHECKS = 25;

    SQLCHAR* Text(const char* in_text)
    {
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text));
    }

    // A one-column integer result of the rows "1" .. in_count, held RUNNING
    // for in_checks status checks.
    std::string HeldScript(const std::string& in_text, int in_count, int in_checks)
    {
        std::string rows;
        for (int i = 1; i <= in_count; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"]";
        }
        return R"({"text":")" + in_text + R"(","runningPolls":)" + std::to_string(in_checks) +
               R"(,"columns":[{"name":"n","type":"integer"}],"rows":[)" + rows + "]}";
    }

    class UnixOdbcAsyncTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        virtual std::string MetadataRoad() const { return "Glue"; }

        std::string ConnectionKeys() const override
        {
            return "GlueEndpointOverride=127.0.0.1:" + std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) +
                   ";UseResultsetStreaming=0;UseMultipleBuffering=0;ConnectionTest=0;LogLevel=0;"
                   "MinQueryExecutionPollingInterval=1000;QueryExecutionPollingIntervalMultiplier=10;"
                   "MetadataRetrievalMethod=" +
                   MetadataRoad() + ";";
        }

        void SetUp() override
        {
            UnixOdbcStatementFixture::SetUp();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ASYNC_ENABLE,
                                                     reinterpret_cast<SQLPOINTER>(SQL_ASYNC_ENABLE_ON), 0)));
        }

        // A test that failed with a call still running cancels it and polls
        // it to its end, so that freeing the statement does not wait for a
        // held query at the growing interval's pace.
        void TearDown() override
        {
            if (m_pending)
            {
                SQLCancel(m_stmt);
                Poll(m_pending);
            }
            UnixOdbcStatementFixture::TearDown();
        }

        // Calls in_call until it answers something other than
        // SQL_STILL_EXECUTING, or the bound passes; counts the
        // SQL_STILL_EXECUTING answers in m_stillExecuting.
        SQLRETURN Poll(const std::function<SQLRETURN()>& in_call)
        {
            m_stillExecuting = 0;
            const auto end = std::chrono::steady_clock::now() + POLL_BOUND;
            const std::function<SQLRETURN()> call = in_call;
            SQLRETURN rc = call();
            while ((SQL_STILL_EXECUTING == rc) && (std::chrono::steady_clock::now() < end))
            {
                ++m_stillExecuting;
                std::this_thread::sleep_for(POLL_PAUSE);
                rc = call();
            }
            m_pending = (SQL_STILL_EXECUTING == rc) ? call : nullptr;
            return rc;
        }

        // The integers of column 1 of the in_count rows of the result, each
        // row fetched by an asynchronous SQLFetch; then the end, from an
        // asynchronous SQLFetchScroll: unixODBC keeps an asynchronous SQLFetch
        // that ends in SQL_NO_DATA in its "still executing" state.
        std::vector<int> FetchNumbers(int in_count)
        {
            std::vector<int> numbers;
            for (int row = 1; row <= in_count; ++row)
            {
                const SQLRETURN rc = Poll([this] { return SQLFetch(m_stmt); });
                if (!SQL_SUCCEEDED(rc))
                {
                    ADD_FAILURE() << "fetch " << row << ": " << rc << " " << StatementDiagnostic();
                    return numbers;
                }
                SQLINTEGER value = 0;
                SQLLEN indicator = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_SLONG, &value, 0, &indicator)))
                    << StatementDiagnostic();
                numbers.push_back(value);
            }
            EXPECT_EQ(SQL_NO_DATA, Poll([this] { return SQLFetchScroll(m_stmt, SQL_FETCH_NEXT, 0); }))
                << StatementDiagnostic();
            return numbers;
        }

        std::size_t Requests(const char* in_operation)
        {
            return VireoTest::Journal(Emulator(), in_operation)["entries"].Size();
        }

        int m_stillExecuting = 0;

        // The call that was still running when the last poll gave up.
        std::function<SQLRETURN()> m_pending;
    };

    // A query held for 25 status checks, run directly and prepared, and its
    // rows fetched, every call asynchronous: each ends with the rows.
    TEST_F(UnixOdbcAsyncTest, HeldQueryEndsWithItsRowsDirectAndPrepared)
    {
        PostControl(Emulator(), "/script", R"({"regex":"LIMIT 0$","columns":["n"],"rows":[]})");
        for (const bool prepared : { false, true })
        {
            SCOPED_TRACE(prepared ? "prepared" : "direct");
            const std::string query = prepared ? "select n from prepared" : "select n from direct";
            PostControl(Emulator(), "/script", HeldScript(query, 3, HELD_CHECKS));
            const std::size_t checksBefore = Requests("Vozoro.GetQueryExecution");
            SQLCHAR* const text = Text(query.c_str());
            if (prepared)
            {
                ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(m_stmt, text, SQL_NTS))) << StatementDiagnostic();
            }
            const SQLRETURN rc = prepared ? Poll([this] { return SQLExecute(m_stmt); })
                                          : Poll([this, text] { return SQLExecDirect(m_stmt, text, SQL_NTS); });
            ASSERT_EQ(SQL_SUCCESS, rc) << StatementDiagnostic();
            EXPECT_LT(0, m_stillExecuting);
            EXPECT_LE(checksBefore + HELD_CHECKS + 1, Requests("Vozoro.GetQueryExecution"));
            EXPECT_EQ((std::vector<int>{ 1, 2, 3 }), FetchNumbers(3));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StatementDiagnostic();
        }
    }

    // SQLCancel while the application polls a query that the service holds
    // until it is stopped: the service is asked to stop it, the next calls
    // answer HY008 within two seconds, and the statement runs the next query.
    TEST_F(UnixOdbcAsyncTest, CancelEndsThePollingWithHY008)
    {
        PostControl(Emulator(), "/script",
                    R"({"text":"select n from forever","runningPolls":"hold","columns":["n"],"rows":[["1"]]})");
        SQLCHAR* const text = Text("select n from forever");
        m_pending = [this, text] { return SQLExecDirect(m_stmt, text, SQL_NTS); };
        ASSERT_EQ(SQL_STILL_EXECUTING, m_pending()) << StatementDiagnostic();
        // Until the query is well under way at the service.
        const auto started = std::chrono::steady_clock::now();
        while ((Requests("Vozoro.GetQueryExecution") < 5U) && (std::chrono::steady_clock::now() - started < POLL_BOUND))
        {
            ASSERT_EQ(SQL_STILL_EXECUTING, m_pending()) << StatementDiagnostic();
            std::this_thread::sleep_for(POLL_PAUSE);
        }
        ASSERT_EQ(SQL_SUCCESS, SQLCancel(m_stmt)) << StatementDiagnostic();
        const auto cancelled = std::chrono::steady_clock::now();
        EXPECT_EQ(SQL_ERROR, Poll([this, text] { return SQLExecDirect(m_stmt, text, SQL_NTS); }));
        EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::seconds(2));
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("HY008")) << diagnostic;
        EXPECT_EQ(1U, Requests("Vozoro.StopQueryExecution"));

        PostControl(Emulator(), "/script", HeldScript("select n from next", 2, 1));
        ASSERT_EQ(SQL_SUCCESS, Poll([this] { return SQLExecDirect(m_stmt, Text("select n from next"), SQL_NTS); }))
            << StatementDiagnostic();
        EXPECT_EQ((std::vector<int>{ 1, 2 }), FetchNumbers(2));
    }

    // The catalog functions on the road that asks the service with queries.
    class UnixOdbcAsyncQueryCatalogTest : public UnixOdbcAsyncTest
    {
    protected:
        std::string MetadataRoad() const override { return "Query"; }
    };

    // SQLTables and SQLColumns while every query is held for 25 status
    // checks: both end with their rows.
    TEST_F(UnixOdbcAsyncQueryCatalogTest, HeldCatalogQueriesEndWithTheirRows)
    {
        PostControl(Emulator(), "/catalog",
                    R"({"catalogs":{"AwsDataCatalog":{"databases":{"sales":{"tables":{)"
                    R"js("orders":{"columns":[["id","int",""],["total","decimal(10,2)",""]]},)js"
                    R"js("items":{"columns":[["sku","varchar(20)",""]]}}}}}}})js");
        PostControl(Emulator(), "/faults", R"({"knobs":{"runningPolls":)" + std::to_string(HELD_CHECKS) + "}}");
        const struct
        {
            const char* m_name;
            std::function<SQLRETURN(SQLHSTMT)> m_call;
            SQLUSMALLINT m_column;
            std::vector<std::string> m_names;
        } calls[] = {
            { "SQLTables",
              [](SQLHSTMT in_stmt) { return SQLTables(in_stmt, nullptr, 0, Text("sales"), SQL_NTS, Text("%"), SQL_NTS, nullptr, 0); },
              3, { "items", "orders" } },
            { "SQLColumns",
              [](SQLHSTMT in_stmt) {
                  return SQLColumns(in_stmt, nullptr, 0, Text("sales"), SQL_NTS, Text("orders"), SQL_NTS, Text("%"), SQL_NTS);
              },
              4, { "id", "total" } },
        };
        for (const auto& call : calls)
        {
            SCOPED_TRACE(call.m_name);
            ASSERT_EQ(SQL_SUCCESS, Poll([&] { return call.m_call(m_stmt); })) << StatementDiagnostic();
            EXPECT_LT(0, m_stillExecuting);
            std::vector<std::string> names;
            SQLRETURN rc = SQL_SUCCESS;
            while (SQL_SUCCEEDED(rc = Poll([this] { return SQLFetchScroll(m_stmt, SQL_FETCH_NEXT, 0); })))
            {
                SQLCHAR name[64] = {};
                SQLLEN length = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, call.m_column, SQL_C_CHAR, name, sizeof(name), &length)));
                names.push_back(reinterpret_cast<char*>(name));
            }
            EXPECT_EQ(SQL_NO_DATA, rc) << StatementDiagnostic();
            EXPECT_EQ(call.m_names, names);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StatementDiagnostic();
        }
    }
}
