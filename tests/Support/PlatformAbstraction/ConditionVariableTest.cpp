/*
 * Tests ConditionVariable with real threads: who is woken, who times out, and how a limit becomes
 * an absolute deadline. Most tests build Waiters, whose constructor returns once its threads wait,
 * then notify with the section held, call Join and read the counters. The condition variable is
 * also the critical section that guards the wait, so one object is both locked and waited on.
 */
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConditionVariable.h"
#include "Support/CriticalSectionLock.h"
#include "support/PollUntil.h"

using Vireo::Support::ConditionVariable;
using Vireo::Support::CriticalSectionLock;

namespace
{
    // Threads that wait on one condition variable. Each marks itself ready
    // under the section and waits without leaving it in between, so once the
    // main thread holds the section and sees every mark, all of them wait.
    class Waiters
    {
    public:
        Waiters(ConditionVariable& in_condition, int in_count, vireo_uint32 in_limit) :
            m_condition(in_condition),
            m_ready(0),
            m_notified(0),
            m_timedOut(0)
        {
            for (int i = 0; i < in_count; ++i)
            {
                m_threads.emplace_back([this, in_limit] {
                    // Wait has to give up this section while it blocks; otherwise neither the next
                    // waiter nor the polling constructor could enter.
                    CriticalSectionLock lock(m_condition);
                    ++m_ready;
                    if (m_condition.Wait(in_limit))
                    {
                        ++m_notified;
                    }
                    else
                    {
                        ++m_timedOut;
                    }
                });
            }
            // Looked at with the section held, and left between looks, so
            // that the waiters can take it.
            EXPECT_TRUE(VireoTest::PollUntil(
                [this, in_count] {
                    CriticalSectionLock lock(m_condition);
                    return in_count == m_ready;
                },
                std::chrono::seconds(30)))
                << "not every waiter began to wait";
        }

        void Join()
        {
            for (std::thread& thread : m_threads)
            {
                thread.join();
            }
            // Emptying the list lets the destructor call Join again after a test has done so;
            // joining the same std::thread twice would throw.
            m_threads.clear();
        }

        // Destroying a std::thread that is still joinable ends the process, so the threads are
        // joined here even if the test left early.
        ~Waiters() { Join(); }

        // Not owned. The condition must outlive this object, which the tests get by declaring it
        // first.
        ConditionVariable& m_condition;
        std::vector<std::thread> m_threads;
        // A plain int suffices, since the threads and the polling constructor touch it only with
        // the section held.
        int m_ready;
        std::atomic<int> m_notified;
        std::atomic<int> m_timedOut;
    };

    // Long enough that a notified waiter never times out first.
    const vireo_uint32 LONG_LIMIT = 60000;
    // For waits that are expected to time out, so a passing test spends this time in full.
    const vireo_uint32 SHORT_LIMIT = 150;
}

TEST(ConditionVariable, WaitWithoutLimitReturnsWhenNotified)
{
    ConditionVariable condition;
    Waiters waiters(condition, 1, 0);
    {
        CriticalSectionLock lock(condition);
        condition.Notify();
    }
    waiters.Join();
    EXPECT_EQ(1, waiters.m_notified);
}

TEST(ConditionVariable, ANotifyWithNobodyWaitingIsLost)
{
    ConditionVariable condition;
    CriticalSectionLock lock(condition);
    condition.Notify();
    condition.NotifyAll();
    // False means the limit ran out: neither notification above was kept for this later wait.
    EXPECT_FALSE(condition.Wait(100));
}

TEST(ConditionVariable, OneNotifyWakesExactlyOneOfTwoWaiters)
{
    ConditionVariable condition;
    // The limit is finite because one waiter gets no notification and must time out for Join to
    // return. It also has to outlast the step from construction to Notify, or both would time out.
    Waiters waiters(condition, 2, 1000);
    {
        CriticalSectionLock lock(condition);
        condition.Notify();
    }
    waiters.Join();
    EXPECT_EQ(1, waiters.m_notified);
    EXPECT_EQ(1, waiters.m_timedOut);
}

TEST(ConditionVariable, NotifyAllWakesOnlyTheCurrentWaiters)
{
    ConditionVariable condition;
    Waiters waiters(condition, 2, LONG_LIMIT);
    {
        CriticalSectionLock lock(condition);
        condition.NotifyAll();
    }
    waiters.Join();
    EXPECT_EQ(2, waiters.m_notified);

    // Starts after both earlier waiters have finished, so a wake-up here could only be left over
    // from the NotifyAll above.
    Waiters late(condition, 1, SHORT_LIMIT);
    late.Join();
    EXPECT_EQ(0, late.m_notified);
}

TEST(ConditionVariable, ManyNotifiesGrantOnlyAsManyAsThereAreWaiters)
{
    ConditionVariable condition;
    Waiters waiters(condition, 1, LONG_LIMIT);
    {
        CriticalSectionLock lock(condition);
        condition.Notify();
        condition.Notify();
        condition.Notify();
    }
    waiters.Join();
    EXPECT_EQ(1, waiters.m_notified);

    // The main thread now waits itself: three notifications met one waiter, and the two surplus
    // ones must not end this wait.
    CriticalSectionLock lock(condition);
    EXPECT_FALSE(condition.Wait(SHORT_LIMIT));
}

TEST(ConditionVariable, TheDeadlineCarriesIntoTheSeconds)
{
    struct Case
    {
        const char* m_name;
        time_t m_sec;
        suseconds_t m_usec;
        vireo_uint32 m_millis;
        time_t m_deadlineSec;
        long m_deadlineNsec;
    };
    // Worked through for the second row: 999999 µs plus 1 ms is 1000999 µs, which is one second
    // more and 999 µs, or 999000 ns. The third row lands exactly on a second and must give 103 and
    // 0, not 102 and 1000000000, as tv_nsec has to stay below one billion. The last row is the
    // largest 32-bit limit, 4294967 s and 295 ms, and shows that scaling it does not wrap.
    const Case cases[] = {
        {"no carry", 100, 0, 1, 100, 1000000},
        {"carry at the last microsecond", 100, 999999, 1, 101, 999000},
        {"whole seconds", 100, 500000, 2500, 103, 0},
        {"largest carry", 100, 999999, 999, 101, 998999000},
        {"largest limit", 0, 0, 4294967295u, 4294967, 295000000},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        timeval now;
        now.tv_sec = test.m_sec;
        now.tv_usec = test.m_usec;
        const timespec deadline = ConditionVariable::ComputeDeadline(now, test.m_millis);
        EXPECT_EQ(test.m_deadlineSec, deadline.tv_sec);
        EXPECT_EQ(test.m_deadlineNsec, deadline.tv_nsec);
    }
}

TEST(ConditionVariableDeathTest, DestroyingWithAWaiterAborts)
{
    // The statement runs in a child process, so the abort does not end the test program. A limit
    // of 0 waits without a deadline, which keeps the waiter counted when the condition is deleted.
    EXPECT_DEATH(
        {
            ConditionVariable* condition = new ConditionVariable();
            Waiters waiters(*condition, 1, 0);
            delete condition;
        },
        "Assertion Failed: !m_waitCount");
}
