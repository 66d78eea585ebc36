// SQLCancel from a second thread reaches a statement whose SQLExecDirect
// blocks inside the data store's Execute: the cancel returns at once and the
// running call ends with HY008. A cancel between an asynchronous call's
// dispatch and the start of its work on the pool is that call's.

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/IODBCTask.h"
#include "ODBC/QueryManager/QueryExecutionFakes.h"
#include "ODBC/StatementStateQueryServices.h"
#include "Support/CriticalSectionLock.h"
#include "support/BoundTimer.h"

using namespace QueryExecutionFakes;

namespace
{
    class StatementCancelRaceTest : public QueryExecutionTest
    {
    protected:
        // The states run their queries through the real query manager and
        // executor, not the test driver's stand-in.
        void SetUp() override
        {
            QueryExecutionTest::SetUp();
            m_driverServices = &ODBC::StatementStateQueryServices::Get();
            ODBC::StatementStateQueryServices::Set(nullptr);
        }

        void TearDown() override
        {
            ODBC::StatementStateQueryServices::Set(m_driverServices);
            QueryExecutionTest::TearDown();
        }

        // Until the scripted Execute waits for its cancel.
        bool WaitUntilExecuting()
        {
            std::unique_lock<std::mutex> lock(m_script.m_mutex);
            return m_script.m_condition.wait_for(lock, std::chrono::seconds(10),
                                                 [&] { return m_script.m_executing; });
        }

        ODBC::StatementStateQueryServices* m_driverServices = nullptr;
    };

    // What the dispatcher installs for an asynchronous SQLExecDirect; the
    // test runs the call's work itself, as the pool thread would.
    class PendingExecDirect : public ODBC::IODBCTask
    {
    public:
        void Run() override {}
        vireo_int16 GetODBCFunctionID() const override { return SQL_API_SQLEXECDIRECT; }
        bool IsFinished() const override { return true; }
    };

    enum Step
    {
        // The task is installed, as before it is posted to the pool.
        DISPATCH,
        CANCEL,
        // The dispatched call's work: SQLExecDirectW on the statement.
        WORK,
        // The dispatched call ends before its work began (refused on the way).
        END_UNBEGUN,
        // The polling call that collects the finished task.
        COLLECT,
        // A synchronous SQLExecDirectW.
        SYNCHRONOUS
    };

    TEST_F(StatementCancelRaceTest, ACancelBelongsToTheCallRunningForTheApplication)
    {
        const struct
        {
            const char* m_name;
            std::vector<Step> m_steps;
            bool m_lastIsCancelled;
            int m_executes;
        } cases[] = {
            { "after the dispatch, before the work", { DISPATCH, CANCEL, WORK }, true, 0 },
            { "before the dispatch", { CANCEL, DISPATCH, WORK }, false, 1 },
            { "after the work, before the collection", { DISPATCH, WORK, CANCEL, COLLECT, SYNCHRONOUS }, false, 2 },
            { "of a call that never began, then a task", { DISPATCH, CANCEL, END_UNBEGUN, COLLECT, DISPATCH, WORK },
              false, 1 },
            { "of a call that never began, then a call", { DISPATCH, CANCEL, END_UNBEGUN, COLLECT, SYNCHRONOUS },
              false, 1 },
        };
        Recording().m_engineScript = &m_script;
        ASSERT_NO_THROW(m_stmt->SetExecutionModeAtomic(true));
        for (const auto& testCase : cases)
        {
            SCOPED_TRACE(testCase.m_name);
            m_script.m_executes = 0;
            std::vector<SQLWCHAR> text = { 'R', 'U', 'N', 0 };
            SQLRETURN last = SQL_SUCCESS;
            for (const Step step : testCase.m_steps)
            {
                switch (step)
                {
                    case DISPATCH:
                    case COLLECT:
                    {
                        Support::CriticalSectionLock lock(m_stmt->GetCondition());
                        m_stmt->SetTask((DISPATCH == step) ? new PendingExecDirect() : nullptr);
                        break;
                    }
                    case CANCEL:
                        ASSERT_EQ(SQL_SUCCESS, m_stmt->SQLCancel());
                        break;
                    case WORK:
                    case SYNCHRONOUS:
                        last = m_stmt->SQLExecDirectW(text.data(), SQL_NTS);
                        break;
                    case END_UNBEGUN:
                        break;
                }
            }
            {
                Support::CriticalSectionLock lock(m_stmt->GetCondition());
                m_stmt->SetTask(nullptr);
            }
            EXPECT_EQ(testCase.m_executes, m_script.m_executes);
            const std::vector<Record> records = Records(m_stmt->GetDiagManager());
            if (testCase.m_lastIsCancelled)
            {
                EXPECT_EQ(SQL_ERROR, last);
                ASSERT_FALSE(records.empty());
                EXPECT_EQ("HY008", records[0].m_state);
            }
            else
            {
                // The scripted execution gives no result.
                EXPECT_EQ(SQL_NO_DATA, last) << (records.empty() ? "" : records[0].m_state);
            }
            ASSERT_EQ(SQL_SUCCESS, m_stmt->SQLFreeStmt(SQL_CLOSE));
        }
    }

    TEST_F(StatementCancelRaceTest, CancelFromAnotherThreadEndsTheRunningExecution)
    {
        Recording().m_engineScript = &m_script;
        m_script.m_blockUntilCancel = true;
        std::vector<SQLWCHAR> text = { 'R', 'U', 'N', 0 };
        std::future<SQLRETURN> running =
            std::async(std::launch::async, [&] { return m_stmt->SQLExecDirectW(text.data(), SQL_NTS); });
        ASSERT_TRUE(WaitUntilExecuting());

        // A cancel that waited for the execution would wait out its 10 s; a
        // second leaves room for a loaded machine under the sanitizers.
        const VireoTest::BoundTimer timer;
        EXPECT_EQ(SQL_SUCCESS, m_stmt->SQLCancel());
        EXPECT_TRUE(timer.Within(std::chrono::seconds(1)));

        ASSERT_EQ(std::future_status::ready, running.wait_for(std::chrono::seconds(10)));
        EXPECT_EQ(SQL_ERROR, running.get());
        EXPECT_EQ(1, m_script.m_cancels);
        const std::vector<Record> records = Records(m_stmt->GetDiagManager());
        ASSERT_FALSE(records.empty());
        EXPECT_EQ("HY008", records[0].m_state);
    }
}
