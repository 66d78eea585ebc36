// SQLCancel from a second thread reaches a statement whose SQLExecDirect
// blocks inside the data store's Execute: the cancel returns at once and the
// running call ends with HY008.

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/QueryManager/QueryExecutionFakes.h"
#include "ODBC/StatementStateQueryServices.h"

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

    TEST_F(StatementCancelRaceTest, CancelFromAnotherThreadEndsTheRunningExecution)
    {
        Recording().m_engineScript = &m_script;
        m_script.m_blockUntilCancel = true;
        std::vector<SQLWCHAR> text = { 'R', 'U', 'N', 0 };
        std::future<SQLRETURN> running =
            std::async(std::launch::async, [&] { return m_stmt->SQLExecDirectW(text.data(), SQL_NTS); });
        ASSERT_TRUE(WaitUntilExecuting());

        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(SQL_SUCCESS, m_stmt->SQLCancel());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

        ASSERT_EQ(std::future_status::ready, running.wait_for(std::chrono::seconds(10)));
        EXPECT_EQ(SQL_ERROR, running.get());
        EXPECT_EQ(1, m_script.m_cancels);
        const std::vector<Record> records = Records(m_stmt->GetDiagManager());
        ASSERT_FALSE(records.empty());
        EXPECT_EQ("HY008", records[0].m_state);
    }
}
