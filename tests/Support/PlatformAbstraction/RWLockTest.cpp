/*
 * Holds one side of an RWLock on the test thread and requests a side from a second thread, for the
 * four pairs of read and write. The request reports through a future, which may be ready before
 * the release only when both sides are readers, and must be ready after it in each case. The death
 * tests cover a thread that asks again while it is already the writer, which ends the process
 * instead of returning an error.
 */
#include <cerrno>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Support/RWLock.h"

using Vireo::Support::RWLock;

namespace
{
    const std::chrono::seconds LONG_LIMIT(30);

    enum Side
    {
        READ,
        WRITE
    };

    // Takes and releases one side of the lock on another thread; the future
    // is ready once the lock was taken.
    std::future<void> TakeOnAnotherThread(const RWLock& in_lock, Side in_side)
    {
        // The lock is captured by reference, and a future from std::async waits for its task when
        // destroyed. The lock must therefore outlive the future, and must be released before the
        // future goes out of scope, or that wait would never end.
        return std::async(std::launch::async, [&in_lock, in_side] {
            if (READ == in_side)
            {
                in_lock.AcquireRead();
                in_lock.ReleaseRead();
            }
            else
            {
                in_lock.AcquireWrite();
                in_lock.ReleaseWrite();
            }
        });
    }

    bool TakenSoon(std::future<void>& in_taken)
    {
        return std::future_status::ready ==
               in_taken.wait_for(std::chrono::milliseconds(100));
    }
}

TEST(RWLock, ReadersShareAndAWriterExcludesEveryone)
{
    struct Case
    {
        const char* m_name;
        Side m_held;
        Side m_wanted;
        bool m_shared;
    };
    const Case cases[] = {
        {"reader, then reader", READ, READ, true},
        {"reader, then writer", READ, WRITE, false},
        {"writer, then reader", WRITE, READ, false},
        {"writer, then writer", WRITE, WRITE, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.m_name);
        RWLock lock;
        (READ == test.m_held) ? lock.AcquireRead() : lock.AcquireWrite();
        std::future<void> taken = TakeOnAnotherThread(lock, test.m_wanted);
        if (test.m_shared)
        {
            EXPECT_EQ(std::future_status::ready, taken.wait_for(LONG_LIMIT));
        }
        else
        {
            EXPECT_FALSE(TakenSoon(taken));
        }
        (READ == test.m_held) ? lock.ReleaseRead() : lock.ReleaseWrite();
        // A request that was blocked can finish only after the release above, so this wait has to
        // follow it.
        EXPECT_EQ(std::future_status::ready, taken.wait_for(LONG_LIMIT));
    }
}

TEST(RWLockDeathTest, AFailingAcquireEndsTheProcessWithTheErrorCode)
{
    // The writer asking again for either side is refused with EDEADLK.
    const std::string code = std::to_string(EDEADLK);
    // The block runs in a child process, so the lock still held there disappears with it.
    EXPECT_DEATH(
        {
            RWLock lock;
            lock.AcquireWrite();
            lock.AcquireRead();
        },
        "pthread_rwlock_rdlock\\(\\) failed with " + code);
    EXPECT_DEATH(
        {
            RWLock lock;
            lock.AcquireWrite();
            lock.AcquireWrite();
        },
        "pthread_rwlock_wrlock\\(\\) failed with " + code);
}
