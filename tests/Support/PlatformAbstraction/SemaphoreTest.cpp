#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "Support/Semaphore.h"
#include "Support/SupportException.h"
#include "ThreadTestUtils.h"

using Vireo::Support::Semaphore;
using Vireo::Support::SupportException;
using ThreadTestUtils::Key;

namespace
{
    // The deadline is read from the wall clock, so the waits are measured on
    // it too.
    typedef std::chrono::system_clock Clock;

    // Far beyond any wait these tests expect to see, so that a loaded machine
    // never fails them; a wait that should end early uses it as its limit.
    const vireo_uint32 LONG_LIMIT_MS = 60000;
    const long long SLACK_MS = 10000;
    // How early a timed wait may seem to end: the emulated i386 build reads
    // the clock a few milliseconds stale on a loaded machine. Far below any
    // mistake in the deadline, which is off by whole seconds or by the
    // milliseconds part.
    const long long CLOCK_GRAIN_MS = 20;

    long long MillisSince(Clock::time_point in_start)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - in_start)
            .count();
    }

    std::atomic<int> g_signals(0);

    void CountSignal(int)
    {
        ++g_signals;
    }

    // A handler for SIGUSR1 without SA_RESTART for the scope, so a delivered
    // signal interrupts a waiting call.
    class InterruptingSignal
    {
    public:
        InterruptingSignal()
        {
            struct sigaction action;
            memset(&action, 0, sizeof(action));
            action.sa_handler = &CountSignal;
            sigemptyset(&action.sa_mask);
            EXPECT_EQ(0, sigaction(SIGUSR1, &action, &m_saved));
        }

        ~InterruptingSignal()
        {
            sigaction(SIGUSR1, &m_saved, nullptr);
        }

    private:
        struct sigaction m_saved;
    };

    // Sends SIGUSR1 to the thread every 20 ms for in_millis.
    void PesterFor(pthread_t in_thread, int in_millis)
    {
        for (int elapsed = 0; elapsed < in_millis; elapsed += 20)
        {
            pthread_kill(in_thread, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void ExpectMaxValueError(const SupportException& in_exception)
    {
        EXPECT_EQ("ErrSemaphoreMaxValue", Key(in_exception));
        EXPECT_EQ(Vireo::Support::DIAG_GENERAL_ERROR, in_exception.GetStateKey());
    }
}

TEST(Semaphore, DownWithoutWaitTakesOnlyWhatIsThere)
{
    Semaphore empty;
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(empty.Down(0));
    EXPECT_FALSE(empty.TryDown());
    EXPECT_LT(MillisSince(start), SLACK_MS);

    Semaphore one(1);
    EXPECT_TRUE(one.Down(0));
    EXPECT_FALSE(one.Down(0));

    Semaphore two(2);
    EXPECT_TRUE(two.TryDown());
    EXPECT_TRUE(two.Down());
    EXPECT_FALSE(two.TryDown());
    two.Up();
    EXPECT_TRUE(two.TryDown());
}

TEST(Semaphore, ATimedDownOnAnEmptySemaphoreGivesUpAtTheDeadline)
{
    for (const vireo_uint32 limit : {200u, 1500u})
    {
        SCOPED_TRACE(limit);
        Semaphore empty;
        const Clock::time_point start = Clock::now();
        EXPECT_FALSE(empty.Down(limit));
        const long long elapsed = MillisSince(start);
        EXPECT_GE(elapsed, static_cast<long long>(limit) - CLOCK_GRAIN_MS);
        EXPECT_LT(elapsed, static_cast<long long>(limit) + SLACK_MS);
    }
}

TEST(Semaphore, AnUpFromAnotherThreadEndsTheWaitEarly)
{
    for (const bool timed : {true, false})
    {
        SCOPED_TRACE(timed ? "Down(limit)" : "Down()");
        Semaphore semaphore;
        std::thread upper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            semaphore.Up();
        });
        // True can only come from the Up: the limit is far away.
        EXPECT_TRUE(timed ? semaphore.Down(LONG_LIMIT_MS) : semaphore.Down());
        upper.join();
        EXPECT_FALSE(semaphore.TryDown());
    }
}

TEST(Semaphore, ASignalDoesNotEndATimedWait)
{
    InterruptingSignal handler;
    g_signals = 0;
    Semaphore empty;
    const vireo_uint32 limit = 600;
    std::atomic<long long> elapsed(0);
    std::atomic<bool> result(true);
    std::thread waiter([&] {
        const Clock::time_point start = Clock::now();
        result = empty.Down(limit);
        elapsed = MillisSince(start);
    });
    PesterFor(waiter.native_handle(), 400);
    waiter.join();
    EXPECT_GT(g_signals, 0);
    EXPECT_FALSE(result);
    EXPECT_GE(elapsed, static_cast<long long>(limit) - CLOCK_GRAIN_MS);
}

TEST(Semaphore, ASignalDoesNotEndAnUnlimitedWait)
{
    InterruptingSignal handler;
    g_signals = 0;
    Semaphore semaphore;
    std::atomic<bool> returned(false);
    std::atomic<bool> result(false);
    std::thread waiter([&] {
        result = semaphore.Down();
        returned = true;
    });
    PesterFor(waiter.native_handle(), 300);
    EXPECT_FALSE(returned);
    semaphore.Up();
    waiter.join();
    EXPECT_GT(g_signals, 0);
    EXPECT_TRUE(result);
}

TEST(Semaphore, TheCountStopsAtTheLargestPlatformValue)
{
    EXPECT_EQ(2147483647u, Semaphore::MAX_COUNT);
    try
    {
        Semaphore tooMany(2147483648u);
        ADD_FAILURE() << "no exception";
    }
    catch (const SupportException& e)
    {
        ExpectMaxValueError(e);
    }

    Semaphore full(2147483647u);
    try
    {
        full.Up();
        ADD_FAILURE() << "no exception";
    }
    catch (const SupportException& e)
    {
        ExpectMaxValueError(e);
    }
    EXPECT_TRUE(full.TryDown());
    full.Up();
    EXPECT_THROW(full.Up(), SupportException);
}
