// Fetches of a statement with asynchronous execution on, through a real
// driver manager (unixODBC, or iODBC when built with VIREO_TEST_IODBC)
// against the emulator, on the three roads a result takes. The application
// polls every call as pyodbc and a C client do, repeating it while it
// answers SQL_STILL_EXECUTING. A fetch answers at once, so the driver
// manager never keeps the statement "executing": after the end of the
// result, a cancelled fetch or a failed one, the statement closes, runs its
// next query and is freed. A cancel from another thread ends a fetch that
// waits for the service, with asynchronous execution on or off. Every call that could hang runs under a watchdog,
// and every poll gives up after a bound.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/GuardedCall.h"
#include "Vozoro/isolated/UnixOdbcRoads.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "support/BoundTimer.h"

namespace
{
    using Clock = std::chrono::steady_clock;
    using VireoTest::PostControl;
    using VozoroTestHelpers::Guarded;
    using VozoroTestHelpers::ResultOperation;
    using VozoroTestHelpers::Road;
    using VozoroTestHelpers::RoadName;

    constexpr std::chrono::seconds POLL_BOUND(20);
    constexpr std::chrono::milliseconds POLL_PAUSE(5);
    // How long the service holds the result request that a fetch waits
    // for; a fetch is cancelled once it has waited WAIT_BEFORE_CANCEL, and
    // then ends within CANCEL_BOUND, as the close after it does: about a
    // second on an idle machine, with room for a loaded one under the
    // sanitizers, and far below the hold that a lost cancel waits out.
    constexpr std::chrono::seconds HELD_SECONDS(8);
    constexpr std::chrono::milliseconds WAIT_BEFORE_CANCEL(500);
    constexpr std::chrono::seconds CANCEL_BOUND(3);
    constexpr int MANY_ROWS = 2500;
    constexpr int FEW_ROWS = 12;
    // Five rows a page or stream answer: the rows of a result come in
    // several requests.
    const char* const SMALL_BLOCKS = "RowsToFetchPerBlock=5;";

    // A one-column integer result of the rows "1" .. in_count, in pages of
    // in_pageSize.
    std::string NumberScript(const std::string& in_text, int in_count, int in_pageSize)
    {
        std::string rows;
        for (int i = 1; i <= in_count; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"]";
        }
        return R"({"text":")" + in_text + R"(","columns":[{"name":"n","type":"integer"}],"pageSize":)" +
               std::to_string(in_pageSize) + R"(,"rows":[)" + rows + "]}";
    }

    std::vector<int> OneTo(int in_last)
    {
        std::vector<int> numbers;
        for (int i = 1; i <= in_last; ++i)
        {
            numbers.push_back(i);
        }
        return numbers;
    }

    class DriverManagerAsyncFetchTest : public VozoroTestHelpers::UnixOdbcStatementFixture,
                                        public testing::WithParamInterface<Road>
    {
    protected:
        std::string ConnectionKeys() const override
        {
            return "MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;" +
                   VozoroTestHelpers::RoadKeys(GetParam());
        }

        // Connects again with in_keys after the others, the statement with
        // asynchronous execution on.
        void Connect(const std::string& in_keys)
        {
            ASSERT_TRUE(SQL_SUCCEEDED(Guarded("SQLDriverConnect", [&] { return DriverConnect(ConnectionKeys() + in_keys); })))
                << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetStmtAttr(m_stmt, SQL_ATTR_ASYNC_ENABLE, reinterpret_cast<SQLPOINTER>(SQL_ASYNC_ENABLE_ON), 0)));
        }

        // Calls in_call again while it answers SQL_STILL_EXECUTING, up to the
        // bound; adds the SQL_STILL_EXECUTING answers to io_stillExecuting.
        static SQLRETURN Poll(const std::function<SQLRETURN()>& in_call, int& io_stillExecuting)
        {
            const Clock::time_point end = Clock::now() + POLL_BOUND;
            SQLRETURN rc = in_call();
            while ((SQL_STILL_EXECUTING == rc) && (Clock::now() < end))
            {
                ++io_stillExecuting;
                std::this_thread::sleep_for(POLL_PAUSE);
                rc = in_call();
            }
            return rc;
        }

        SQLRETURN Run(const std::string& in_sql)
        {
            int stillExecuting = 0;
            return Guarded("SQLExecDirect", [&] {
                return Poll(
                    [&] { return SQLExecDirect(m_stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_sql.c_str())),
                                               SQL_NTS); },
                    stillExecuting);
            });
        }

        // One fetch through in_fetch, polled; its SQL_STILL_EXECUTING answers
        // are counted in m_fetchStillExecuting.
        SQLRETURN Fetch(const std::function<SQLRETURN()>& in_fetch)
        {
            return Guarded("fetch", [&] { return Poll(in_fetch, m_fetchStillExecuting); });
        }

        SQLRETURN Fetch()
        {
            return Fetch([this] { return SQLFetch(m_stmt); });
        }

        // The integers of column 1 of the rows in_fetch delivers up to its
        // first answer that is no row, which out_end receives.
        std::vector<int> FetchNumbers(const std::function<SQLRETURN()>& in_fetch, SQLRETURN& out_end)
        {
            std::vector<int> numbers;
            for (;;)
            {
                out_end = Fetch(in_fetch);
                if (!SQL_SUCCEEDED(out_end))
                {
                    return numbers;
                }
                SQLINTEGER value = 0;
                SQLLEN indicator = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, 1, SQL_C_SLONG, &value, 0, &indicator)))
                    << StatementDiagnostic();
                numbers.push_back(value);
            }
        }

        std::vector<int> FetchNumbers()
        {
            SQLRETURN end = SQL_SUCCESS;
            std::vector<int> numbers = FetchNumbers([this] { return SQLFetch(m_stmt); }, end);
            EXPECT_EQ(SQL_NO_DATA, end) << StatementDiagnostic();
            return numbers;
        }

        // The statement, after whatever its last fetch ended with: closed,
        // it runs the next query to its end and is freed.
        void CloseRunAgainAndFree(const std::string& in_sql, int in_rows)
        {
            ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(m_stmt, SQL_CLOSE)) << StatementDiagnostic();
            ASSERT_EQ(SQL_SUCCESS, Run(in_sql)) << StatementDiagnostic();
            EXPECT_EQ(OneTo(in_rows), FetchNumbers());
            EXPECT_EQ(0, m_fetchStillExecuting);
            EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_stmt));
            m_stmt = SQL_NULL_HSTMT;
        }

        void Faults(const std::string& in_fault) { PostControl(Emulator(), "/faults", in_fault); }

        int m_fetchStillExecuting = 0;
    };

    // 2,500 rows, fetched row by row to the end with SQLFetch and with
    // SQLFetchScroll: no fetch answers SQL_STILL_EXECUTING, and SQLFreeStmt
    // (SQL_CLOSE) or SQLCloseCursor after the end lets the statement run the
    // query again; the statement is freed at the end.
    TEST_P(DriverManagerAsyncFetchTest, FetchesToTheEndAnswerAtOnceAndLeaveTheStatementUsable)
    {
        ASSERT_NO_FATAL_FAILURE(Connect(""));
        const std::string query = "select n from many";
        PostControl(Emulator(), "/script", NumberScript(query, MANY_ROWS, 1000));
        const struct
        {
            const char* m_name;
            std::function<SQLRETURN(SQLHSTMT)> m_fetch;
            std::function<SQLRETURN(SQLHSTMT)> m_close;
        } cases[] = {
            { "SQLFetch, then SQLFreeStmt(SQL_CLOSE)", [](SQLHSTMT in_stmt) { return SQLFetch(in_stmt); },
              [](SQLHSTMT in_stmt) { return SQLFreeStmt(in_stmt, SQL_CLOSE); } },
            { "SQLFetchScroll, then SQLCloseCursor",
              [](SQLHSTMT in_stmt) { return SQLFetchScroll(in_stmt, SQL_FETCH_NEXT, 0); },
              [](SQLHSTMT in_stmt) { return SQLCloseCursor(in_stmt); } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            ASSERT_EQ(SQL_SUCCESS, Run(query)) << StatementDiagnostic();
            m_fetchStillExecuting = 0;
            SQLRETURN end = SQL_SUCCESS;
            EXPECT_EQ(OneTo(MANY_ROWS), FetchNumbers([&] { return c.m_fetch(m_stmt); }, end));
            EXPECT_EQ(SQL_NO_DATA, end) << StatementDiagnostic();
            EXPECT_EQ(0, m_fetchStillExecuting);
            // Past the end, the answer stays the same.
            EXPECT_EQ(SQL_NO_DATA, Fetch([&] { return c.m_fetch(m_stmt); }));
            ASSERT_EQ(SQL_SUCCESS, c.m_close(m_stmt)) << StatementDiagnostic();
        }
        CloseRunAgainAndFree(query, MANY_ROWS);
    }

    // SQLCancel from another thread while a fetch waits for a result request
    // (a page or a stream answer) that the service holds for eight seconds,
    // whole or after the first half of its body, with SQLFetch and
    // SQLFetchScroll, asynchronous execution on and off: the waiting fetch
    // itself fails with HY008 within a second of the cancel, the statement
    // closes at once and runs its query again to its end.
    TEST_P(DriverManagerAsyncFetchTest, ACancelEndsAFetchThatWaitsForTheService)
    {
        ASSERT_NO_FATAL_FAILURE(Connect(SMALL_BLOCKS));
        const std::string query = "select n from held";
        const struct
        {
            const char* m_name;
            const char* m_fault;
            bool m_scroll;
            bool m_async;
        } cases[] = {
            { "a delayed answer, SQLFetch", "delay", false, false },
            { "a delayed answer, SQLFetchScroll, asynchronous", "delay", true, true },
            { "a stalled answer, SQLFetch, asynchronous", "stall", false, true },
            { "a stalled answer, SQLFetchScroll", "stall", true, false },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            PostControl(Emulator(), "/script", NumberScript(query, FEW_ROWS, 5));
            // The second result request: the first holds the first five rows.
            Faults(R"({"operation":")" + ResultOperation(GetParam()) + R"(","kind":")" + c.m_fault +
                   R"(","seconds":)" + std::to_string(HELD_SECONDS.count()) + R"(,"from":2,"times":1})");
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(
                m_stmt, SQL_ATTR_ASYNC_ENABLE,
                reinterpret_cast<SQLPOINTER>(c.m_async ? SQL_ASYNC_ENABLE_ON : SQL_ASYNC_ENABLE_OFF), 0)));
            ASSERT_EQ(SQL_SUCCESS, Run(query)) << StatementDiagnostic();
            const std::function<SQLRETURN()> fetch = [this, &c] {
                return c.m_scroll ? SQLFetchScroll(m_stmt, SQL_FETCH_NEXT, 0) : SQLFetch(m_stmt);
            };
            for (int row = 1; row <= 5; ++row)
            {
                ASSERT_EQ(SQL_SUCCESS, Fetch(fetch)) << "row " << row << ": " << StatementDiagnostic();
            }
            std::future<SQLRETURN> waiting = std::async(std::launch::async, [&] { return Fetch(fetch); });
            ASSERT_EQ(std::future_status::timeout, waiting.wait_for(WAIT_BEFORE_CANCEL)) << "the fetch did not wait";
            const VireoTest::BoundTimer cancelled(Emulator().ProcessId());
            EXPECT_EQ(SQL_SUCCESS, SQLCancel(m_stmt));
            ASSERT_EQ(std::future_status::ready, waiting.wait_for(CANCEL_BOUND)) << "the cancel was lost";
            EXPECT_TRUE(cancelled.Within(CANCEL_BOUND));
            EXPECT_EQ(SQL_ERROR, waiting.get());
            const std::string diagnostic = StatementDiagnostic();
            EXPECT_EQ(0U, diagnostic.find("HY008")) << diagnostic;
            EXPECT_EQ(0, m_fetchStillExecuting);

            const VireoTest::BoundTimer closing(Emulator().ProcessId());
            ASSERT_EQ(SQL_SUCCESS, Guarded("SQLFreeStmt", [this] { return SQLFreeStmt(m_stmt, SQL_CLOSE); }))
                << StatementDiagnostic();
            EXPECT_TRUE(closing.Within(CANCEL_BOUND)) << "the close waited for the held request";
            ASSERT_EQ(SQL_SUCCESS, Run(query)) << StatementDiagnostic();
            EXPECT_EQ(OneTo(FEW_ROWS), FetchNumbers());
            ASSERT_EQ(SQL_SUCCESS, SQLFreeStmt(m_stmt, SQL_CLOSE)) << StatementDiagnostic();
        }
        EXPECT_EQ(SQL_SUCCESS, SQLFreeHandle(SQL_HANDLE_STMT, m_stmt));
        m_stmt = SQL_NULL_HSTMT;
    }

    // A result request the service refuses fails the fetch that needs it;
    // the statement is closed, runs its query again and is freed.
    TEST_P(DriverManagerAsyncFetchTest, AFailedFetchLeavesTheStatementUsable)
    {
        ASSERT_NO_FATAL_FAILURE(Connect(SMALL_BLOCKS));
        const std::string query = "select n from refused";
        PostControl(Emulator(), "/script", NumberScript(query, FEW_ROWS, 5));
        Faults(R"({"operation":")" + ResultOperation(GetParam()) +
               R"(","kind":"error","error":"AccessDeniedException","status":403,"from":2})");
        ASSERT_EQ(SQL_SUCCESS, Run(query)) << StatementDiagnostic();
        SQLRETURN end = SQL_SUCCESS;
        const std::vector<int> numbers = FetchNumbers([this] { return SQLFetch(m_stmt); }, end);
        EXPECT_EQ(OneTo(5), numbers);
        EXPECT_EQ(SQL_ERROR, end);
        const std::string diagnostic = StatementDiagnostic();
        EXPECT_NE(std::string::npos, diagnostic.find("AccessDeniedException")) << diagnostic;
        EXPECT_EQ(0, m_fetchStillExecuting);
        CloseRunAgainAndFree(query, FEW_ROWS);
    }

    INSTANTIATE_TEST_SUITE_P(Roads, DriverManagerAsyncFetchTest,
                             testing::Values(Road::Paged, Road::Prefetched, Road::Streamed), RoadName);
}
