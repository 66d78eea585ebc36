#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ConditionalCriticalSectionLock.h"
#include "Support/CriticalSectionLock.h"
#include "support/WaitableCount.h"
#include "support/Watchdog.h"

using Vireo::Support::CriticalSection;
using Vireo::Support::CriticalSectionLock;

namespace
{
    // How long a thread that must not get the section is given to get it.
    constexpr std::chrono::milliseconds HELD_OFF{ 50 };
    // A thread that may get the section has it by then, on a loaded machine
    // too.
    constexpr std::chrono::seconds ENTRY_LIMIT{ 30 };
    // How long a contended holder keeps the section now and then.
    constexpr std::chrono::microseconds HELD_MOMENT{ 20 };

    // Whether another thread gets the section within in_wait (which counts
    // it in io_entered).
    bool OtherThreadEntersWithin(const CriticalSection& in_section, std::thread& out_waiter,
                                 VireoTest::WaitableCount& io_entered, std::chrono::milliseconds in_wait = HELD_OFF)
    {
        out_waiter = std::thread([&] {
            in_section.Enter();
            io_entered.Add();
            in_section.Leave();
        });
        return io_entered.WaitUntil([](int in_entries) { return 0 < in_entries; }, in_wait);
    }
}

TEST(CriticalSection, TheHolderEntersAgainAndLeavesAsOften)
{
    CriticalSection section;
    section.Enter();
    section.Enter();
    section.Leave();

    std::thread waiter;
    VireoTest::WaitableCount entered;
    EXPECT_FALSE(OtherThreadEntersWithin(section, waiter, entered));

    section.Leave();
    waiter.join();
    EXPECT_EQ(1, entered.Load());
}

TEST(CriticalSection, TheScopeLockLeavesOnceWhenLeftByAnException)
{
    CriticalSection section;
    try
    {
        CriticalSectionLock lock(section);
        CriticalSectionLock again(section);
        throw 1;
    }
    catch (int)
    {
    }
    std::thread waiter;
    VireoTest::WaitableCount entered;
    OtherThreadEntersWithin(section, waiter, entered);
    waiter.join();
    EXPECT_EQ(1, entered.Load());
}

TEST(CriticalSectionDeathTest, LeavingWithoutHoldingAborts)
{
    CriticalSection section;
    EXPECT_DEATH(section.Leave(),
                 "vireo_abort\\(\\) called from Leave\\(\\) at .*Include/Support/CriticalSection.h:"
                 "[0-9]+ for reason: \n\nAssertion Failed: the thread that leaves holds the section\n");
}

TEST(CriticalSectionDeathTest, DestroyingAHeldSectionAborts)
{
    EXPECT_DEATH(
        {
            CriticalSection* section = new CriticalSection();
            section->Enter();
            delete section;
        },
        "called from ~CriticalSection\\(\\) at .*CriticalSection.cpp:[0-9]+ for reason: \n\n"
        "Assertion Failed: no thread holds the section destroyed\n");
}

TEST(CriticalSection, TheConditionalLockEntersOnlyWhenAsked)
{
    CriticalSection section;
    {
        Vireo::Support::ConditionalCriticalSectionLock lock(section, false);
        std::thread waiter;
        VireoTest::WaitableCount entered;
        EXPECT_TRUE(OtherThreadEntersWithin(section, waiter, entered, ENTRY_LIMIT));
        waiter.join();
    }
    std::thread waiter;
    VireoTest::WaitableCount entered;
    {
        Vireo::Support::ConditionalCriticalSectionLock lock(section, true);
        EXPECT_FALSE(OtherThreadEntersWithin(section, waiter, entered));
    }
    waiter.join();
    EXPECT_EQ(1, entered.Load());
}

TEST(CriticalSection, SectionsBuiltConcurrentlyAreAllRecursive)
{
    std::vector<std::thread> threads;
    std::atomic<int> reentered(0);
    for (int i = 0; i < 8; ++i)
    {
        threads.emplace_back([&] {
            CriticalSection section;
            section.Enter();
            section.Enter();
            section.Leave();
            section.Leave();
            ++reentered;
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(8, reentered);
}

// Threads that wait for each other in turn neither lose a wake-up (the
// watchdog) nor enter together (the count).
TEST(CriticalSection, ContendingThreadsEnterOneAtATime)
{
    const VireoTest::Watchdog watchdog("the contended entries", VireoTest::BOUND_MARGIN);
    CriticalSection section;
    long long count = 0;
    constexpr int THREADS = 4;
    constexpr int ENTRIES = 20000;
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i)
    {
        threads.emplace_back([&] {
            for (int n = 0; n < ENTRIES; ++n)
            {
                CriticalSectionLock lock(section);
                CriticalSectionLock again(section);
                const long long seen = count;
                if (0 == n % 64)
                {
                    // Held a moment, so that the others find it held and
                    // sleep until it is left, on one core too: a yield here
                    // handed the core to other programs for their slices.
                    std::this_thread::sleep_for(HELD_MOMENT);
                }
                count = seen + 1;
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(static_cast<long long>(THREADS) * ENTRIES, count);
}

// TryEnter never waits: it fails while another thread holds the section,
// and the holder enters again and must leave as often.
TEST(CriticalSection, TryEnterFailsOnlyWhileAnotherThreadHolds)
{
    CriticalSection section;
    const auto tryFromOtherThread = [&section] {
        bool entered = false;
        std::thread other([&] {
            entered = section.TryEnter();
            if (entered)
            {
                section.Leave();
            }
        });
        other.join();
        return entered;
    };
    EXPECT_TRUE(tryFromOtherThread());

    ASSERT_TRUE(section.TryEnter());
    EXPECT_FALSE(tryFromOtherThread());
    EXPECT_TRUE(section.TryEnter());
    section.Leave();
    EXPECT_FALSE(tryFromOtherThread());
    section.Leave();
    EXPECT_TRUE(tryFromOtherThread());
}

// TryEnterFor waits at most its time for another thread to leave: it enters
// as soon as the section is left, fails once the time ran out, and lets the
// holder enter again at once.
TEST(CriticalSection, TryEnterForWaitsOnlyItsTime)
{
    // A time lost would leave the first waiter waiting for a holder that
    // waits for it.
    const VireoTest::Watchdog watchdog("the timed entries", VireoTest::BOUND_MARGIN);
    CriticalSection section;
    section.Enter();
    const auto start = std::chrono::steady_clock::now();
    bool entered = true;
    std::thread timedOut([&] { entered = section.TryEnterFor(100); });
    timedOut.join();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(entered);
    EXPECT_LE(std::chrono::milliseconds(100), waited);
    EXPECT_GT(std::chrono::seconds(5), waited);

    EXPECT_TRUE(section.TryEnterFor(0));
    section.Leave();

    VireoTest::WaitableCount waiting;
    std::thread waiter([&] {
        waiting.Add();
        entered = section.TryEnterFor(60000);
        if (entered)
        {
            section.Leave();
        }
    });
    waiting.WaitUntil([](int in_waiting) { return 0 < in_waiting; });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto left = std::chrono::steady_clock::now();
    section.Leave();
    waiter.join();
    EXPECT_TRUE(entered);
    EXPECT_GT(std::chrono::seconds(5), std::chrono::steady_clock::now() - left);
}
