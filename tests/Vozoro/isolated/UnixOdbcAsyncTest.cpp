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
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/EmulatorExecutions.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    using VireoTest::PostControl;

    constexpr std::chrono::seconds POLL_BOUND(20);
    constexpr std::chrono::milliseconds POLL_PAUSE(10);
    // The status checks of a held query, as the issue's application saw them.
    constexpr int HELD_CHECKS = 25;

    // After SQLCancel, the call answers HY008 within this; a cancel that is
    // lost keeps its held query running, and the polling gives up at
    // LOST_CANCEL_BOUND instead of waiting for POLL_BOUND.
    constexpr std::chrono::seconds CANCEL_BOUND(2);
    constexpr std::chrono::seconds LOST_CANCEL_BOUND(5);
    // The moments after the first SQL_STILL_EXECUTING at which SQLCancel
    // comes: at once, before the pool thread has taken the task up; while
    // the task starts and sends the query; while it waits between status
    // checks; and, whatever the timing, once the service holds the query.
    constexpr std::chrono::microseconds ONCE_HELD(-1);
    constexpr std::chrono::microseconds CANCEL_MOMENTS[] = {
        std::chrono::microseconds(0),     std::chrono::microseconds(0),    std::chrono::microseconds(10),
        std::chrono::microseconds(30),    std::chrono::microseconds(60),   std::chrono::microseconds(100),
        std::chrono::microseconds(200),   std::chrono::microseconds(400),  std::chrono::microseconds(800),
        std::chrono::microseconds(1500),  std::chrono::microseconds(3000), std::chrono::microseconds(6000),
        std::chrono::microseconds(12000), std::chrono::microseconds(50000), ONCE_HELD,
    };
    constexpr int CANCEL_TRIES = 60;
    // A call that waits is cancelled after this, and then answers HY008
    // within WAIT_CANCEL_BOUND.
    constexpr std::chrono::milliseconds WAIT_BEFORE_CANCEL(300);
    constexpr std::chrono::seconds WAIT_CANCEL_BOUND(1);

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
        SQLRETURN Poll(const std::function<SQLRETURN()>& in_call,
                       std::chrono::steady_clock::duration in_bound = POLL_BOUND)
        {
            m_stillExecuting = 0;
            const auto end = std::chrono::steady_clock::now() + in_bound;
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

        // The integers of column 1 of the in_count rows of the result, then
        // its end, each fetched by SQLFetch, which answers at once.
        std::vector<int> FetchNumbers(int in_count)
        {
            std::vector<int> numbers;
            for (int row = 1; row <= in_count; ++row)
            {
                const SQLRETURN rc = Poll([this] { return SQLFetch(m_stmt); });
                EXPECT_EQ(0, m_stillExecuting);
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
            EXPECT_EQ(SQL_NO_DATA, Poll([this] { return SQLFetch(m_stmt); })) << StatementDiagnostic();
            EXPECT_EQ(0, m_stillExecuting);
            return numbers;
        }

        std::size_t Requests(const char* in_operation)
        {
            return VireoTest::Journal(Emulator(), in_operation)["entries"].Size();
        }

        std::vector<std::string> ExecutionStates(const std::string& in_query = std::string())
        {
            return VozoroTestHelpers::ExecutionStates(Emulator(), in_query);
        }

        bool WaitUntilRunning(const std::string& in_query = std::string())
        {
            return VozoroTestHelpers::WaitUntilRunning(Emulator(), in_query);
        }

        // Runs in_call on a thread of its own; SQLCancel on in_stmt once the
        // call has waited WAIT_BEFORE_CANCEL. The call's answer, and in
        // out_afterCancel how long it took to come after the cancel. A call
        // that a lost cancel leaves waiting for a query the service holds is
        // freed by the emulator's reset after LOST_CANCEL_BOUND and fails the
        // test, never hangs it.
        SQLRETURN CancelFromAnotherThread(SQLHSTMT in_stmt, const std::function<bool()>& in_isWaiting,
                                          const std::function<SQLRETURN()>& in_call,
                                          std::chrono::steady_clock::duration& out_afterCancel)
        {
            std::future<SQLRETURN> answer = std::async(std::launch::async, in_call);
            EXPECT_TRUE(in_isWaiting()) << "the call never waited";
            EXPECT_EQ(std::future_status::timeout, answer.wait_for(WAIT_BEFORE_CANCEL)) << "the call did not wait";
            const auto cancelled = std::chrono::steady_clock::now();
            EXPECT_EQ(SQL_SUCCESS, SQLCancel(in_stmt));
            if (std::future_status::ready != answer.wait_for(LOST_CANCEL_BOUND))
            {
                ADD_FAILURE() << "the cancel was lost";
                std::string error;
                EXPECT_TRUE(Emulator().Reset(error)) << error;
            }
            const SQLRETURN rc = answer.get();
            out_afterCancel = std::chrono::steady_clock::now() - cancelled;
            return rc;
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

    // SQLCancel at varied moments of an asynchronous execution's start, of a
    // query the service holds until it is stopped, on one statement, direct
    // and prepared in turn: every poll after the cancel answers HY008 within
    // CANCEL_BOUND, the query was never sent or is stopped at the service,
    // and the statement then runs a query to its rows.
    TEST_F(UnixOdbcAsyncTest, CancelAtAnyMomentOfTheStartEndsTheCallWithHY008)
    {
        // The synchronous probe of SQLPrepare ends at its first status check.
        PostControl(Emulator(), "/script", R"({"regex":"LIMIT 0$","runningPolls":0,"columns":["n"],"rows":[]})");
        PostControl(Emulator(), "/script",
                    R"({"regex":"^select n from held_","runningPolls":"hold","columns":["n"],"rows":[["1"]]})");
        for (int attempt = 0; attempt < CANCEL_TRIES; ++attempt)
        {
            const std::chrono::microseconds moment = CANCEL_MOMENTS[attempt % std::size(CANCEL_MOMENTS)];
            const bool prepared = (1 == attempt % 2);
            SCOPED_TRACE("try " + std::to_string(attempt) + (prepared ? ", prepared" : ", direct") + ", cancel " +
                         ((ONCE_HELD == moment) ? std::string("once held")
                                                : "after " + std::to_string(moment.count()) + " us"));
            const std::string query = "select n from held_" + std::to_string(attempt);
            SQLCHAR* const text = Text(query.c_str());
            if (prepared)
            {
                ASSERT_EQ(SQL_SUCCESS, SQLPrepare(m_stmt, text, SQL_NTS)) << StatementDiagnostic();
                m_pending = [this] { return SQLExecute(m_stmt); };
            }
            else
            {
                m_pending = [this, text] { return SQLExecDirect(m_stmt, text, SQL_NTS); };
            }
            ASSERT_EQ(SQL_STILL_EXECUTING, m_pending()) << StatementDiagnostic();
            if (ONCE_HELD == moment)
            {
                const auto end = std::chrono::steady_clock::now() + POLL_BOUND;
                while (ExecutionStates(query).empty() && (std::chrono::steady_clock::now() < end))
                {
                    std::this_thread::sleep_for(POLL_PAUSE);
                }
            }
            // A sleep would overshoot the shortest moments.
            const auto cancelAt = std::chrono::steady_clock::now() + moment;
            while (std::chrono::steady_clock::now() < cancelAt)
            {
            }
            ASSERT_EQ(SQL_SUCCESS, SQLCancel(m_stmt)) << StatementDiagnostic();
            const auto cancelled = std::chrono::steady_clock::now();
            ASSERT_EQ(SQL_ERROR, Poll(m_pending, LOST_CANCEL_BOUND)) << "the cancel was lost";
            EXPECT_LT(std::chrono::steady_clock::now() - cancelled, CANCEL_BOUND);
            const std::string diagnostic = StatementDiagnostic();
            EXPECT_EQ(0U, diagnostic.find("HY008")) << diagnostic;
            // Never sent, or stopped.
            const std::vector<std::string> states = ExecutionStates(query);
            if (ONCE_HELD == moment)
            {
                EXPECT_EQ(std::vector<std::string>{ "CANCELLED" }, states);
            }
            else
            {
                ASSERT_GE(1U, states.size());
                EXPECT_TRUE(states.empty() || ("CANCELLED" == states[0])) << states[0];
            }
        }
        for (const std::string& state : ExecutionStates())
        {
            EXPECT_TRUE(("SUCCEEDED" == state) || ("CANCELLED" == state)) << state;
        }

        PostControl(Emulator(), "/script", HeldScript("select n from next", 2, 1));
        ASSERT_EQ(SQL_SUCCESS, Poll([this] { return SQLExecDirect(m_stmt, Text("select n from next"), SQL_NTS); }))
            << StatementDiagnostic();
        EXPECT_EQ((std::vector<int>{ 1, 2 }), FetchNumbers(2));
    }

    // Two statements of one connection run their executions one at a time:
    // while the first one's query runs at the service, the second one's
    // SELECT 7 waits for it as a running call. SQLCancel on the second, from
    // another thread or on its asynchronous call, ends the wait with HY008
    // within a second; nothing was sent for it, and the first query runs on.
    // Once the first query ends, the second statement runs its query.
    TEST_F(UnixOdbcAsyncTest, CancelEndsTheWaitForTheConnectionsOtherExecution)
    {
        PostControl(Emulator(), "/script",
                    R"({"text":"select n from long","runningPolls":"hold","columns":["n"],"rows":[["1"]]})");
        PostControl(Emulator(), "/script",
                    R"({"text":"SELECT 7","runningPolls":0,"columns":[{"name":"n","type":"integer"}],"rows":[["7"]]})");
        SQLCHAR* const longQuery = Text("select n from long");
        // Polling the second statement replaces m_pending; TearDown cancels
        // what it names.
        const std::function<SQLRETURN()> first = [this, longQuery] { return SQLExecDirect(m_stmt, longQuery, SQL_NTS); };
        m_pending = first;
        ASSERT_EQ(SQL_STILL_EXECUTING, first()) << StatementDiagnostic();
        ASSERT_TRUE(WaitUntilRunning("select n from long"));

        SQLHSTMT second = SQL_NULL_HSTMT;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &second)));
        SQLCHAR* const seven = Text("SELECT 7");
        for (const bool async : { false, true })
        {
            SCOPED_TRACE(async ? "asynchronous" : "from another thread");
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(
                second, SQL_ATTR_ASYNC_ENABLE,
                reinterpret_cast<SQLPOINTER>(async ? SQL_ASYNC_ENABLE_ON : SQL_ASYNC_ENABLE_OFF), 0)));
            SQLRETURN rc = SQL_SUCCESS;
            std::chrono::steady_clock::duration afterCancel{};
            if (async)
            {
                ASSERT_EQ(SQL_STILL_EXECUTING, SQLExecDirect(second, seven, SQL_NTS));
                std::this_thread::sleep_for(WAIT_BEFORE_CANCEL);
                ASSERT_EQ(SQL_STILL_EXECUTING, SQLExecDirect(second, seven, SQL_NTS)) << "the call did not wait";
                const auto cancelled = std::chrono::steady_clock::now();
                ASSERT_EQ(SQL_SUCCESS, SQLCancel(second));
                rc = Poll([second, seven] { return SQLExecDirect(second, seven, SQL_NTS); }, LOST_CANCEL_BOUND);
                afterCancel = std::chrono::steady_clock::now() - cancelled;
                m_pending = first;
                ASSERT_NE(SQL_STILL_EXECUTING, rc) << "the cancel was lost";
            }
            else
            {
                rc = CancelFromAnotherThread(
                    second, [] { return true; }, [second, seven] { return SQLExecDirect(second, seven, SQL_NTS); },
                    afterCancel);
            }
            EXPECT_EQ(SQL_ERROR, rc);
            EXPECT_GT(WAIT_CANCEL_BOUND, afterCancel);
            const std::string diagnostic = Diagnostic(SQL_HANDLE_STMT, second);
            EXPECT_EQ(0U, diagnostic.find("HY008")) << diagnostic;
            EXPECT_TRUE(ExecutionStates("SELECT 7").empty());
            EXPECT_EQ(std::vector<std::string>{ "RUNNING" }, ExecutionStates("select n from long"));
            EXPECT_EQ(SQL_STILL_EXECUTING, first()) << StatementDiagnostic();
        }

        ASSERT_EQ(SQL_SUCCESS, SQLCancel(m_stmt));
        EXPECT_EQ(SQL_ERROR, Poll(first));
        ASSERT_EQ(SQL_SUCCESS, Poll([second, seven] { return SQLExecDirect(second, seven, SQL_NTS); }))
            << Diagnostic(SQL_HANDLE_STMT, second);
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(second));
        SQLINTEGER value = 0;
        SQLLEN indicator = 0;
        EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(second, 1, SQL_C_SLONG, &value, 0, &indicator)));
        EXPECT_EQ(7, value);
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, second));
    }

    // With asynchronous execution on, SQLPrepare runs on the calling thread.
    // While the service holds its probe, or an EXECUTE run directly,
    // SQLCancel from another thread stops the query at the service and ends
    // the call with HY008 within a second; the statement then prepares again.
    TEST_F(UnixOdbcAsyncTest, CancelStopsAPreparationsProbeAndAnExecuteAtTheService)
    {
        const struct
        {
            const char* m_name;
            const char* m_text;
            bool m_prepares;
        } cases[] = {
            { "a constant", "SELECT 1", true },
            { "a parameter", "SELECT ? AS p", true },
            { "a table", "SELECT id FROM numbers", true },
            { "an EXECUTE run directly", "EXECUTE held", false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            PostControl(Emulator(), "/script",
                        R"({"regex":"(LIMIT 0|^EXECUTE held)$","runningPolls":"hold","columns":["n"],"rows":[]})");
            SQLCHAR* const text = Text(c.m_text);
            if (!c.m_prepares)
            {
                ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ASYNC_ENABLE,
                                                         reinterpret_cast<SQLPOINTER>(SQL_ASYNC_ENABLE_OFF), 0)));
            }
            std::chrono::steady_clock::duration afterCancel{};
            const SQLRETURN rc = CancelFromAnotherThread(
                m_stmt, [this] { return WaitUntilRunning(); },
                [this, text, &c] {
                    return c.m_prepares ? SQLPrepare(m_stmt, text, SQL_NTS) : SQLExecDirect(m_stmt, text, SQL_NTS);
                },
                afterCancel);
            EXPECT_EQ(SQL_ERROR, rc);
            EXPECT_GT(WAIT_CANCEL_BOUND, afterCancel);
            const std::string diagnostic = StatementDiagnostic();
            EXPECT_EQ(0U, diagnostic.find("HY008")) << diagnostic;
            EXPECT_EQ(std::vector<std::string>{ "CANCELLED" }, ExecutionStates());
        }

        std::string error;
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        PostControl(Emulator(), "/script", R"({"regex":"LIMIT 0$","runningPolls":0,"columns":["n"],"rows":[]})");
        EXPECT_EQ(SQL_SUCCESS, SQLPrepare(m_stmt, Text("SELECT 1"), SQL_NTS)) << StatementDiagnostic();
    }

    // A probe whose start the service never answers: SQLPrepare fails with
    // 08S01 after about the request time-out.
    TEST_F(UnixOdbcAsyncTest, APreparationsProbeIsBoundedByTheRequestTimeOut)
    {
        ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(ConnectionKeys() + "RequestTimeout=1;")))
            << Diagnostic(SQL_HANDLE_DBC, m_dbc);
        PostControl(Emulator(), "/faults", R"({"operation":"Vozoro.StartQueryExecution","kind":"silence"})");
        const auto start = std::chrono::steady_clock::now();
        std::future<SQLRETURN> answer =
            std::async(std::launch::async, [this] { return SQLPrepare(m_stmt, Text("SELECT 1"), SQL_NTS); });
        if (std::future_status::ready != answer.wait_for(POLL_BOUND))
        {
            ADD_FAILURE() << "the probe was not bounded";
            std::string error;
            EXPECT_TRUE(Emulator().Reset(error)) << error;
        }
        EXPECT_EQ(SQL_ERROR, answer.get());
        EXPECT_GT(std::chrono::seconds(5), std::chrono::steady_clock::now() - start);
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("08S01")) << diagnostic;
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
