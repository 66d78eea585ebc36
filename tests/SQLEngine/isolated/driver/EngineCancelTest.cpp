// SQLCancel from a second thread while a spilling ORDER BY runs: the running
// call ends with HY008 and no row comes after it; the statement then runs
// the query again in full. Run under "MemoryManagerMemoryLimit" 8, where the
// sort spills (tests/isolated.cmake).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <thread>

#include "EngineDriverTest.h"
#include "EngineSwapFiles.h"

namespace
{
    constexpr std::int32_t CANCEL_ROWS = 100000;
    constexpr std::int32_t CANCEL_KEYS = 97;
    const char* const CANCEL_QUERY = "SELECT k, id, name FROM cancel_t ORDER BY k DESC, id";

    // What the executing thread saw of one cancelled run.
    struct CancelledRun
    {
        std::int32_t m_rowsBefore = 0;
        // The SQLSTATE of the call that failed, "" when every call succeeded.
        std::string m_failedState;
        bool m_rowAfterFailure = false;
    };

    class EngineCancelTest : public EngineDriverTests::EngineDriverTest
    {
    protected:
        // Executes and fetches on this thread while another cancels, the
        // cancel delayed by in_delay after the execution starts.
        CancelledRun RunCancelled(std::chrono::microseconds in_delay)
        {
            std::promise<void> started;
            const std::future<void> isStarted = started.get_future();
            SQLRETURN cancelled = SQL_ERROR;
            std::thread canceller([&] {
                isStarted.wait();
                std::this_thread::sleep_for(in_delay);
                cancelled = SQLCancel(m_stmt);
            });
            CancelledRun run;
            started.set_value();
            SQLRETURN rc = ExecDirect(m_stmt, CANCEL_QUERY);
            while (SQL_SUCCEEDED(rc) && SQL_SUCCEEDED(rc = SQLFetch(m_stmt)))
            {
                ++run.m_rowsBefore;
            }
            canceller.join();
            EXPECT_EQ(SQL_SUCCESS, cancelled);
            if (SQL_ERROR == rc)
            {
                run.m_failedState = FirstRecord(SQL_HANDLE_STMT, m_stmt).m_state;
                run.m_rowAfterFailure = SQL_SUCCEEDED(SQLFetch(m_stmt));
            }
            else
            {
                EXPECT_EQ(SQL_NO_DATA, rc);
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return run;
        }
    };

    TEST_F(EngineCancelTest, CancelDuringASpillingSortEndsItAndTheQueryRunsAgainInFull)
    {
        Run("CREATE TABLE cancel_t (id INTEGER, k INTEGER, name VARCHAR(100))");
        InsertRows("cancel_t", CANCEL_ROWS, CANCEL_KEYS, std::string(90, 'x'));

        // Where the cancel lands depends on the scheduler: it may come before
        // the execution starts (no effect) or between two fetches (unixODBC
        // then closes the cursor itself). Each run must end cleanly; at
        // least one must land inside a call.
        bool sawCancel = false;
        for (int attempt = 0; (attempt < 12) && !sawCancel; ++attempt)
        {
            SCOPED_TRACE(attempt);
            const CancelledRun run = RunCancelled(std::chrono::microseconds(attempt * attempt * 500));
            EXPECT_FALSE(run.m_rowAfterFailure) << "a row after " << run.m_failedState;
            if ("HY008" == run.m_failedState)
            {
                sawCancel = true;
                EXPECT_LT(run.m_rowsBefore, CANCEL_ROWS);
            }
            else
            {
                EXPECT_TRUE(run.m_failedState.empty() || ("HY010" == run.m_failedState)) << run.m_failedState;
            }
        }
        EXPECT_TRUE(sawCancel) << "no cancel landed inside the execution or a fetch";

        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(m_stmt, CANCEL_QUERY))) << StatementDiagnostic();
        SQLINTEGER key = 0;
        SQLINTEGER id = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 1, SQL_C_SLONG, &key, 0, nullptr)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 2, SQL_C_SLONG, &id, 0, nullptr)));
        std::int32_t rows = 0;
        std::int64_t previous = -1;
        SQLRETURN rc;
        while (SQL_SUCCEEDED(rc = SQLFetch(m_stmt)))
        {
#if VIREO_ENGINE_TEST_OWN_DESCRIPTORS
            if (0 == rows)
            {
                EXPECT_FALSE(EngineDriverTests::OpenSwapFiles().empty()) << "the sort did not spill";
            }
#endif
            // The rank of (k descending, id ascending), strictly rising.
            const std::int64_t rank = static_cast<std::int64_t>(CANCEL_KEYS - 1 - key) * CANCEL_ROWS + id;
            if (rank <= previous)
            {
                ADD_FAILURE() << "row " << rows << " (" << key << ", " << id << ") out of order";
                break;
            }
            previous = rank;
            ++rows;
        }
        EXPECT_EQ(SQL_NO_DATA, rc) << StatementDiagnostic();
        EXPECT_EQ(CANCEL_ROWS, rows);
        SQLFreeStmt(m_stmt, SQL_UNBIND);
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        Run("DROP TABLE cancel_t");
    }
}
