// The step points of the statement functions, seen by a stepping tool, and
// the connection lock of SQLCloseCursor. The program exports
// "Vireo_GetStepKey" (linked with its symbols exported), so the hook is on;
// its own process.

#include <pthread.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "ODBC/Statement/isolated/StatementTestFixture.h"
#include "Support/Step/StepTool.h"
#include "Support/StepUtilities.h"

using namespace StatementTestFixture;
using StepTest::Message;
using StepTest::StepTool;

namespace
{
    pthread_key_t s_stepKey;
    pthread_once_t s_stepKeyOnce = PTHREAD_ONCE_INIT;

    void CreateStepKey()
    {
        pthread_key_create(&s_stepKey, nullptr);
    }
}

// pthread_once creates the key on the first call, even when several threads arrive together, and
// later calls return the address of the same key.
extern "C" __attribute__((visibility("default"))) pthread_key_t* Vireo_GetStepKey()
{
    pthread_once(&s_stepKeyOnce, CreateStepKey);
    return &s_stepKey;
}

namespace
{
    using StatementStepTest = StatementFixture;
}

TEST_F(StatementStepTest, ExecutionAndCloseReportTheirSteps)
{
    StepUtilities::GetStepKey();
    StepTool tool("@s:");
    ASSERT_TRUE(tool.IsOk());
    std::vector<std::string> messages;
    // The reader is the only thread that writes the message list, and the test reads it after
    // join(), so no lock is needed. It answers 0 to each message and leaves its loop on an empty
    // message or a timeout.
    std::thread reader([&] {
        for (;;)
        {
            const std::string message = tool.Read();
            if (message.empty() || ("<timeout>" == message))
            {
                return;
            }
            messages.push_back(message);
            tool.Reply(0);
        }
    });
    // The value belongs to this thread alone, so the steps are those of the statement calls made
    // below on the same thread.
    pthread_setspecific(*Vireo_GetStepKey(), tool.Handle());

    Script script;
    Install(*m_statement, script);
    SQLWCHAR text[] = { 'x', 0 };
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExecute());
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLExecDirectW(text, SQL_NTS));
    EXPECT_EQ(SQL_SUCCESS, m_statement->SQLCloseCursor());
    // A failed close does not report the release of the lock.
    script.m_answer = Answer::ERROR_EXCEPTION;
    EXPECT_EQ(SQL_ERROR, m_statement->SQLCloseCursor());
    // Other functions send nothing.
    EXPECT_EQ(SQL_ERROR, m_statement->SQLFetch());

    // The tool is taken off the thread before its socket is closed, so a later step cannot write
    // to a closed descriptor.
    pthread_setspecific(*Vireo_GetStepKey(), nullptr);
    close(tool.Handle()->sock);
    tool.Handle()->sock = -1;
    reader.join();

    // One message for each execution, two for the close that succeeds and one for the close that
    // fails. SQLFetch adds none, which makes five.
    const std::vector<std::string> expected = {
        Message("@s:SetCancelable_SQLExecute"),
        Message("@s:SetCancelable_SQLExecDirect"),
        Message("@s:GetConnectionLock_SQLCloseCursor"),
        Message("@s:FreeConnectionLock_SQLCloseCursor"),
        Message("@s:GetConnectionLock_SQLCloseCursor"),
    };
    EXPECT_EQ(expected, messages);
}

TEST_F(StatementStepTest, CloseCursorHoldsTheConnectionLockUnlessConcurrencyIsAllowed)
{
    // The flag is static and shared by the whole process, so its old value is kept here and put
    // back after the loop.
    const bool allowed = Driver::s_allowIncreasedStmtConc;
    for (const bool allowConcurrency : { false, true })
    {
        SCOPED_TRACE(allowConcurrency);
        Driver::s_allowIncreasedStmtConc = allowConcurrency;
        Script script;
        Gate gate;
        // The gate stops the close inside the state's call, so a connection lock taken around that
        // call is still held while the other thread tries to enter.
        script.m_during = [&gate] { gate.Arrive(); };
        Install(*m_statement, script);
        std::future<SQLRETURN> close =
            std::async(std::launch::async, [&] { return m_statement->SQLCloseCursor(); });
        ASSERT_TRUE(gate.WaitForArrival());
        std::future<void> connectionWork = std::async(std::launch::async, [&] {
            m_connection->GetCriticalSection().Enter();
            m_connection->GetCriticalSection().Leave();
        });
        // With concurrency off, Enter() blocks, the wait times out and the value is true. With it
        // on, the section is free, the work ends within the 100 ms and the value is false.
        const bool waited = (std::future_status::timeout ==
                             connectionWork.wait_for(std::chrono::milliseconds(100)));
        EXPECT_EQ(!allowConcurrency, waited);
        // The gate must open before either get(): the close waits on the gate, and the connection
        // work may wait on the close.
        gate.Open();
        EXPECT_EQ(SQL_SUCCESS, close.get());
        connectionWork.get();
    }
    Driver::s_allowIncreasedStmtConc = allowed;
}
