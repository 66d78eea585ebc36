// Asynchronous execution (SQL_ATTR_ASYNC_ENABLE) of the product driver
// library, loaded by unixODBC, against the emulator. The query runs on the
// driver's own thread, which checks its status at the pace of the polling
// settings whatever the application does: its repeated calls send nothing,
// which the emulator's journal shows. Every poll loop gives up after a bound
// on wall time, and every synchronous call runs under a watchdog, so that a
// hang fails the test.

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
#include "Vozoro/isolated/GuardedCall.h"
#include "Vozoro/isolated/UnixOdbcRoads.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "support/BoundTimer.h"

namespace
{
    using VireoTest::PostControl;

    constexpr std::chrono::seconds POLL_BOUND(20);
    constexpr std::chrono::milliseconds POLL_PAUSE(10);
    // The status checks of a held query.
    constexpr int HELD_CHECKS = 10;
    // The connection's polling: waits of 5, 10, 20 ... ms between two status
    // checks, up to 100 ms.
    constexpr long long FIRST_WAIT_MS = 5;
    constexpr long long WAIT_MULTIPLIER = 2;
    constexpr long long LONGEST_WAIT_MS = 100;
    const std::string POLLING_KEYS = "MinQueryExecutionPollingInterval=" + std::to_string(FIRST_WAIT_MS) +
                                     ";QueryExecutionPollingIntervalMultiplier=" + std::to_string(WAIT_MULTIPLIER) +
                                     ";MaxQueryExecutionPollingInterval=" + std::to_string(LONGEST_WAIT_MS) + ";";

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
    // within WAIT_CANCEL_BOUND: a second on an idle machine, twice that on a
    // loaded one under the sanitizers, and still far below the
    // LOST_CANCEL_BOUND that a lost cancel waits out.
    constexpr std::chrono::milliseconds WAIT_BEFORE_CANCEL(300);
    constexpr std::chrono::seconds WAIT_CANCEL_BOUND(2);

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

        virtual std::string RoadKeys() const { return VozoroTestHelpers::RoadKeys(VozoroTestHelpers::Road::Paged); }

        std::string ConnectionKeys() const override
        {
            return "GlueEndpointOverride=127.0.0.1:" + std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) +
                   ";" + RoadKeys() + "ConnectionTest=0;LogLevel=0;" + POLLING_KEYS +
                   "MetadataRetrievalMethod=" + MetadataRoad() + ";";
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

        // Calls in_call every in_pause (back to back for none) until it
        // answers something other than SQL_STILL_EXECUTING, or the bound
        // passes; counts the SQL_STILL_EXECUTING answers in m_stillExecuting.
        SQLRETURN Poll(const std::function<SQLRETURN()>& in_call,
                       std::chrono::steady_clock::duration in_bound = POLL_BOUND,
                       std::chrono::microseconds in_pause = POLL_PAUSE)
        {
            m_stillExecuting = 0;
            const auto end = std::chrono::steady_clock::now() + in_bound;
            const std::function<SQLRETURN()> call = in_call;
            SQLRETURN rc = call();
            while ((SQL_STILL_EXECUTING == rc) && (std::chrono::steady_clock::now() < end))
            {
                ++m_stillExecuting;
                if (0 < in_pause.count())
                {
                    std::this_thread::sleep_for(in_pause);
                }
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

        // The GetQueryExecution requests of in_query's executions.
        std::size_t StatusChecks(const std::string& in_query)
        {
            const std::vector<std::string> ids = VozoroTestHelpers::ExecutionMembers(Emulator(), in_query, "id");
            const rapidjson::Document journal = VireoTest::Journal(Emulator(), "Vozoro.GetQueryExecution");
            std::size_t checks = 0;
            for (const auto& entry : journal["entries"].GetArray())
            {
                const std::string body = entry["body"].GetString();
                for (const std::string& id : ids)
                {
                    checks += (std::string::npos != body.find(id)) ? 1 : 0;
                }
            }
            return checks;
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
                FreeByReset(answer);
            }
            const SQLRETURN rc = answer.get();
            out_afterCancel = std::chrono::steady_clock::now() - cancelled;
            return rc;
        }

        // A call past its bound: the emulator's reset ends what it holds, and
        // a call still running a margin after that ends the program.
        void FreeByReset(std::future<SQLRETURN>& io_answer)
        {
            std::string error;
            EXPECT_TRUE(Emulator().Reset(error)) << error;
            if (std::future_status::ready != io_answer.wait_for(VireoTest::BOUND_MARGIN))
            {
                VozoroTestHelpers::EndHungProgram("a call after the emulator's reset", VireoTest::BOUND_MARGIN);
            }
        }

        // The row of SELECT 7 that in_stmt ran, then the statement freed.
        static void ExpectSevenAndFree(SQLHSTMT in_stmt)
        {
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(in_stmt));
            SQLINTEGER value = 0;
            SQLLEN indicator = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(in_stmt, 1, SQL_C_SLONG, &value, 0, &indicator)));
            EXPECT_EQ(7, value);
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, in_stmt));
        }

        void SetAsync(SQLHSTMT in_stmt, bool in_async)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(
                in_stmt, SQL_ATTR_ASYNC_ENABLE,
                reinterpret_cast<SQLPOINTER>(in_async ? SQL_ASYNC_ENABLE_ON : SQL_ASYNC_ENABLE_OFF), 0)));
        }

        int m_stillExecuting = 0;

        // The call that was still running when the last poll gave up.
        std::function<SQLRETURN()> m_pending;
    };

    // A query held for 10 status checks, run directly and prepared, and its
    // rows fetched, every call asynchronous: each ends with the rows, after
    // exactly the checks the query needed.
    TEST_F(UnixOdbcAsyncTest, HeldQueryEndsWithItsRowsDirectAndPrepared)
    {
        PostControl(Emulator(), "/script", R"({"regex":"LIMIT 0$","columns":["n"],"rows":[]})");
        for (const bool prepared : { false, true })
        {
            SCOPED_TRACE(prepared ? "prepared" : "direct");
            const std::string query = prepared ? "select n from prepared" : "select n from direct";
            PostControl(Emulator(), "/script", HeldScript(query, 3, HELD_CHECKS));
            SQLCHAR* const text = Text(query.c_str());
            if (prepared)
            {
                ASSERT_TRUE(SQL_SUCCEEDED(SQLPrepare(m_stmt, text, SQL_NTS))) << StatementDiagnostic();
            }
            const std::size_t checksBefore = Requests("Vozoro.GetQueryExecution");
            const SQLRETURN rc = prepared ? Poll([this] { return SQLExecute(m_stmt); })
                                          : Poll([this, text] { return SQLExecDirect(m_stmt, text, SQL_NTS); });
            ASSERT_EQ(SQL_SUCCESS, rc) << StatementDiagnostic();
            EXPECT_LT(0, m_stillExecuting);
            // However often the application asked, the service was asked
            // once per step of the query and once for its end.
            EXPECT_EQ(checksBefore + HELD_CHECKS + 1, Requests("Vozoro.GetQueryExecution"));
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
        const VireoTest::BoundTimer cancelled(Emulator().ProcessId());
        EXPECT_EQ(SQL_ERROR, Poll([this, text] { return SQLExecDirect(m_stmt, text, SQL_NTS); }));
        EXPECT_TRUE(cancelled.Within(std::chrono::seconds(2)));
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
            const VireoTest::BoundTimer cancelled(Emulator().ProcessId());
            ASSERT_EQ(SQL_ERROR, Poll(m_pending, LOST_CANCEL_BOUND)) << "the cancel was lost";
            EXPECT_TRUE(cancelled.Within(CANCEL_BOUND));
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
            const VireoTest::BoundTimer load(Emulator().ProcessId());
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
            EXPECT_TRUE(load.Within(WAIT_CANCEL_BOUND, afterCancel));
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
        ExpectSevenAndFree(second);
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
            const VireoTest::BoundTimer load(Emulator().ProcessId());
            const SQLRETURN rc = CancelFromAnotherThread(
                m_stmt, [this] { return WaitUntilRunning(); },
                [this, text, &c] {
                    return c.m_prepares ? SQLPrepare(m_stmt, text, SQL_NTS) : SQLExecDirect(m_stmt, text, SQL_NTS);
                },
                afterCancel);
            EXPECT_EQ(SQL_ERROR, rc);
            EXPECT_TRUE(load.Within(WAIT_CANCEL_BOUND, afterCancel));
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
        const VireoTest::BoundTimer timer(Emulator().ProcessId());
        std::future<SQLRETURN> answer =
            std::async(std::launch::async, [this] { return SQLPrepare(m_stmt, Text("SELECT 1"), SQL_NTS); });
        if (std::future_status::ready != answer.wait_for(POLL_BOUND))
        {
            ADD_FAILURE() << "the probe was not bounded";
            FreeByReset(answer);
        }
        EXPECT_EQ(SQL_ERROR, answer.get());
        // The time-out, and a margin that the load's stretch widens.
        EXPECT_TRUE(timer.Within(std::chrono::seconds(3)));
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_EQ(0U, diagnostic.find("08S01")) << diagnostic;
    }

    // The catalog functions on the road that asks the service with queries.
    class UnixOdbcAsyncQueryCatalogTest : public UnixOdbcAsyncTest
    {
    protected:
        std::string MetadataRoad() const override { return "Query"; }
    };

    // SQLTables and SQLColumns while every query is held for 10 status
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
            // By value: TearDown may poll what is left running after the test.
            ASSERT_EQ(SQL_SUCCESS, Poll([this, run = call.m_call] { return run(m_stmt); })) << StatementDiagnostic();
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

    // How long the service keeps a paced query RUNNING, however often it is
    // asked.
    constexpr std::chrono::milliseconds RUNNING_TIME(1000);
    const std::string PACED_SCRIPT = R"({"regex":"^select n from paced","runningSeconds":1.0,)"
                                     R"("columns":[{"name":"n","type":"integer"}],"rows":[["1"]]})";
    // Checks an asynchronous run may take beyond those of the same query run
    // synchronously: its pool thread's schedule starts a moment later.
    constexpr std::size_t SPARE_CHECKS = 2;

    // The status checks of a query that runs in_running, on the connection's
    // schedule: one at the start and one after each wait until it has run
    // that long. Each request takes time too, so fewer come.
    std::size_t ScheduledChecks(std::chrono::milliseconds in_running)
    {
        std::size_t checks = 1;
        long long at = 0;
        long long wait = FIRST_WAIT_MS;
        while (at < in_running.count())
        {
            at += wait;
            ++checks;
            wait = std::min(wait * WAIT_MULTIPLIER, LONGEST_WAIT_MS);
        }
        return checks;
    }

    // How often an application calls a function that answers
    // SQL_STILL_EXECUTING again: back to back, every millisecond, every 100
    // ms.
    const struct
    {
        const char* m_name;
        std::chrono::microseconds m_pause;
    } PACES[] = {
        { "back to back", std::chrono::microseconds(0) },
        { "every millisecond", std::chrono::microseconds(1000) },
        { "every 100 ms", std::chrono::microseconds(100000) },
    };

    // On both result roads: the execution's status checks are the schedule's,
    // whatever the application's pace.
    class UnixOdbcAsyncPacingTest : public UnixOdbcAsyncTest, public testing::WithParamInterface<VozoroTestHelpers::Road>
    {
    protected:
        std::string RoadKeys() const override { return VozoroTestHelpers::RoadKeys(GetParam()); }
    };

    // A query that the service runs for a second, run synchronously, then
    // with asynchronous execution, directly at each pace and prepared back to
    // back: no asynchronous run costs more status checks than the synchronous
    // one (two at most, for the later start), and each ends with its row.
    TEST_P(UnixOdbcAsyncPacingTest, NoPaceOfPollingAddsStatusChecks)
    {
        PostControl(Emulator(), "/script", R"({"regex":"LIMIT 0$","runningPolls":0,"columns":["n"],"rows":[]})");
        PostControl(Emulator(), "/script", PACED_SCRIPT);
        ASSERT_NO_FATAL_FAILURE(SetAsync(m_stmt, false));
        ASSERT_EQ(SQL_SUCCESS, VozoroTestHelpers::Guarded("SQLExecDirect", [this] {
                      return SQLExecDirect(m_stmt, Text("select n from paced_synchronously"), SQL_NTS);
                  })) << StatementDiagnostic();
        const std::size_t synchronous = StatusChecks("select n from paced_synchronously");
        EXPECT_LE(synchronous, ScheduledChecks(RUNNING_TIME));
        EXPECT_LE(3U, synchronous);
        EXPECT_EQ(std::vector<int>{ 1 }, FetchNumbers(1));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StatementDiagnostic();

        ASSERT_NO_FATAL_FAILURE(SetAsync(m_stmt, true));
        const struct
        {
            std::chrono::microseconds m_pause;
            bool m_prepared;
            const char* m_query;
        } runs[] = {
            { PACES[0].m_pause, false, "select n from paced_back_to_back" },
            { PACES[1].m_pause, false, "select n from paced_every_millisecond" },
            { PACES[2].m_pause, false, "select n from paced_every_100_ms" },
            { PACES[0].m_pause, true, "select n from paced_prepared_back_to_back" },
        };
        for (const auto& run : runs)
        {
            const std::string query = run.m_query;
            SCOPED_TRACE(query);
            SQLRETURN rc = SQL_ERROR;
            if (run.m_prepared)
            {
                ASSERT_EQ(SQL_SUCCESS, Prepare(query)) << StatementDiagnostic();
                rc = Poll([this] { return SQLExecute(m_stmt); }, POLL_BOUND, run.m_pause);
            }
            else
            {
                rc = Poll([this, query] { return ExecDirect(query); }, POLL_BOUND, run.m_pause);
            }
            ASSERT_EQ(SQL_SUCCESS, rc) << StatementDiagnostic();
            EXPECT_LT(0, m_stillExecuting);
            EXPECT_GE(synchronous + SPARE_CHECKS, StatusChecks(query))
                << "after " << m_stillExecuting << " answers SQL_STILL_EXECUTING";
            EXPECT_EQ(std::vector<int>{ 1 }, FetchNumbers(1));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StatementDiagnostic();
        }
    }

    // While one statement's query runs, the application polls a second
    // statement of the connection back to back, whose SELECT 7 waits for the
    // connection's execution lock: the first query's status checks stay
    // those of its schedule, and then the second statement runs its query.
    TEST_P(UnixOdbcAsyncPacingTest, PollsOfAnotherStatementLeaveAQuerysChecksAlone)
    {
        PostControl(Emulator(), "/script", PACED_SCRIPT);
        PostControl(Emulator(), "/script",
                    R"({"text":"SELECT 7","runningPolls":0,"columns":[{"name":"n","type":"integer"}],"rows":[["7"]]})");
        const std::string query = "select n from paced_first";
        m_pending = [this, query] { return ExecDirect(query); };
        ASSERT_EQ(SQL_STILL_EXECUTING, m_pending()) << StatementDiagnostic();

        SQLHSTMT second = SQL_NULL_HSTMT;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &second)));
        ASSERT_NO_FATAL_FAILURE(SetAsync(second, true));
        const std::function<SQLRETURN()> seven = [second] { return SQLExecDirect(second, Text("SELECT 7"), SQL_NTS); };
        const std::function<SQLRETURN()> first = m_pending;
        const SQLRETURN rc = Poll(seven, POLL_BOUND, std::chrono::microseconds(0));
        const int secondPolls = m_stillExecuting;
        // TearDown cancels what is left of the first statement's call.
        m_pending = (SQL_STILL_EXECUTING == rc) ? first : m_pending;
        ASSERT_EQ(SQL_SUCCESS, rc) << Diagnostic(SQL_HANDLE_STMT, second);
        EXPECT_LT(100, secondPolls) << "the second statement did not wait for the first";
        ASSERT_EQ(SQL_SUCCESS, Poll(first)) << StatementDiagnostic();
        EXPECT_GE(ScheduledChecks(RUNNING_TIME) + SPARE_CHECKS, StatusChecks(query))
            << "after " << secondPolls << " polls of the second statement";
        ExpectSevenAndFree(second);
    }

    INSTANTIATE_TEST_SUITE_P(Roads, UnixOdbcAsyncPacingTest,
                             testing::Values(VozoroTestHelpers::Road::Prefetched, VozoroTestHelpers::Road::Streamed),
                             VozoroTestHelpers::RoadName);

    // SQLTables, whose queries the service runs for half a second each, run
    // synchronously, then asynchronously at each pace, each the first
    // catalog call of a connection of its own: the status checks of the
    // queries of an asynchronous call are those of the synchronous one, two
    // more each at most.
    TEST_F(UnixOdbcAsyncQueryCatalogTest, NoPaceOfPollingAddsStatusChecksToCatalogQueries)
    {
        PostControl(Emulator(), "/catalog",
                    R"({"catalogs":{"AwsDataCatalog":{"databases":{"sales":{"tables":{)"
                    R"js("orders":{"columns":[["id","int",""]]}}}}}}})js");
        PostControl(Emulator(), "/faults", R"({"knobs":{"runningSeconds":0.5}})");
        const auto tables = [this] {
            return SQLTables(m_stmt, nullptr, 0, Text("sales"), SQL_NTS, Text("%"), SQL_NTS, nullptr, 0);
        };
        // The checks and the queries of one call on a new connection.
        const auto measure = [this](bool in_async, const std::function<SQLRETURN()>& in_call,
                                    std::size_t& out_checks, std::size_t& out_queries) {
            ASSERT_TRUE(SQL_SUCCEEDED(DriverConnect(ConnectionKeys()))) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            ASSERT_NO_FATAL_FAILURE(SetAsync(m_stmt, in_async));
            const std::size_t checks = Requests("Vozoro.GetQueryExecution");
            const std::size_t queries = Requests("Vozoro.StartQueryExecution");
            ASSERT_EQ(SQL_SUCCESS, in_call()) << StatementDiagnostic();
            out_checks = Requests("Vozoro.GetQueryExecution") - checks;
            out_queries = Requests("Vozoro.StartQueryExecution") - queries;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE))) << StatementDiagnostic();
        };
        std::size_t synchronous = 0;
        std::size_t queries = 0;
        ASSERT_NO_FATAL_FAILURE(measure(false, [&] { return VozoroTestHelpers::Guarded("SQLTables", tables); },
                                        synchronous, queries));
        ASSERT_LT(0U, queries);
        EXPECT_LE(3U * queries, synchronous);
        for (const auto& pace : PACES)
        {
            SCOPED_TRACE(pace.m_name);
            std::size_t checks = 0;
            std::size_t asyncQueries = 0;
            ASSERT_NO_FATAL_FAILURE(
                measure(true, [&] { return Poll(tables, POLL_BOUND, pace.m_pause); }, checks, asyncQueries));
            EXPECT_EQ(queries, asyncQueries);
            EXPECT_LT(0, m_stillExecuting);
            EXPECT_GE(synchronous + SPARE_CHECKS * queries, checks)
                << "after " << m_stillExecuting << " answers SQL_STILL_EXECUTING";
        }
    }
}
