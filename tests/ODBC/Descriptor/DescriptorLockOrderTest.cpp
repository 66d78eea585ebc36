// Copies in opposite directions between explicit descriptors and a
// statement's implicit one, beside a thread that takes the statement lock and
// then an explicit descriptor's, as SQLGetData with SQL_ARD_TYPE does: none
// may wait for another for ever.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Descriptor/DescriptorTestFixture.h"
#include "ODBC/ExplicitAppDescriptor.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "Support/CriticalSectionLock.h"

using namespace Vireo::ODBC;

namespace
{
    // Many rounds, because a bad interleaving of locks shows up only now and then. The third job
    // makes two copies a round, 20000 in all.
    const int ROUNDS = 10000;

    // Generous even under emulation; a lock-order fault blocks for ever.
    const std::chrono::seconds WATCHDOG(240);

    using DescriptorLockOrderTest = DescriptorTestFixture::DescriptorTest;
}

TEST_F(DescriptorLockOrderTest, OppositeCopiesAndTheStatementPathNeverBlockEachOther)
{
    ExplicitAppDescriptor first(&m_messages, nullptr, m_connection.get());
    ExplicitAppDescriptor second(&m_messages, nullptr, m_connection.get());
    // Built on m_statement, the same object whose lock the fourth job takes first.
    ImplicitAppDescriptor implicit(&m_messages, nullptr, true, *m_statement);
    char buffer[8];
    SQLLEN indicator = 0;
    for (AppDescriptor* descriptor : std::vector<AppDescriptor*>{ &first, &second, &implicit })
    {
        // Gives each descriptor a record 1, so every copy has something to move and the final
        // checks hold in whatever order the copies end.
        descriptor->SqlBindCol(1, SQL_C_CHAR, sizeof(buffer), buffer, &indicator, &indicator);
    }

    // The jobs capture the descriptors by reference, so they must have finished before this test
    // returns.
    std::vector<std::function<int()>> jobs = {
        [&]
        {
            int failures = 0;
            for (int i = 0; i < ROUNDS; ++i)
            {
                // Failures are counted in the thread and asserted by the main thread; each
                // unsuccessful copy adds 1.
                failures += (SQL_SUCCESS != first.SQLCopyDesc(&second));
            }
            return failures;
        },
        [&]
        {
            int failures = 0;
            for (int i = 0; i < ROUNDS; ++i)
            {
                failures += (SQL_SUCCESS != second.SQLCopyDesc(&first));
            }
            return failures;
        },
        [&]
        {
            int failures = 0;
            for (int i = 0; i < ROUNDS; ++i)
            {
                failures += (SQL_SUCCESS != implicit.SQLCopyDesc(&first));
                failures += (SQL_SUCCESS != first.SQLCopyDesc(&implicit));
            }
            return failures;
        },
        [&]
        {
            for (int i = 0; i < ROUNDS; ++i)
            {
                // The order of these two declarations is the order of locking. Swapping them would
                // no longer exercise the statement path.
                Vireo::Support::CriticalSectionLock statementLock(m_statement->GetCriticalSection());
                Vireo::Support::CriticalSectionLock descriptorLock(first.GetCriticalSection());
            }
            return 0;
        },
    };
    std::vector<std::future<int>> running;
    for (std::function<int()>& job : jobs)
    {
        // The async policy is required: a deferred job would run only at get(), and wait_until
        // would never report it ready.
        running.push_back(std::async(std::launch::async, job));
    }
    // One deadline for all jobs, so the whole wait is bounded by 240 seconds, not 240 for each.
    const auto deadline = std::chrono::steady_clock::now() + WATCHDOG;
    for (std::future<int>& job : running)
    {
        if (std::future_status::ready != job.wait_until(deadline))
        {
            // The blocked threads cannot be joined: end the program loudly.
            std::fprintf(stderr, "Descriptor copies blocked each other.\n");
            // Leaving the test instead would hang as well, since the destructor of a future from
            // std::async waits for its thread.
            std::abort();
        }
        EXPECT_EQ(0, job.get());
    }
    EXPECT_TRUE(first.DynamicHasRecord(1));
    EXPECT_TRUE(second.DynamicHasRecord(1));
    EXPECT_TRUE(implicit.DynamicHasRecord(1));
}
