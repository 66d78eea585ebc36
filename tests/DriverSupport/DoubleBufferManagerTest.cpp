#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "DriverSupport/DoubleBufferManager.h"
#include "Support/ProductException.h"
#include "Support/Semaphore.h"

using Vireo::Support::ProductException;
using Vireo::Support::Semaphore;

// The manager between a consumer (the test thread) and its filling thread.
// Hand-offs are made deterministic with semaphores the callback raises; the
// random delays only shake the interleavings, nothing waits on them.
namespace DBMTestHelpers
{
    typedef std::chrono::steady_clock Clock;

    // What the stop of a waiting filler may take: a few of its 50 ms steps,
    // with room for a loaded machine (sanitizers, parallel tests) where one
    // wake-up can come 100 ms late. A stop that waits on a full queue hangs,
    // which the watchdogs catch.
    const std::chrono::milliseconds STOP_LIMIT(1000);

    // How long a test waits for a hand-off before it counts as lost.
    const vireo_uint32 HAND_OFF_LIMIT_MS = 10000;

    const vireo_uint32 GUARD = 0x5AFEC0DEu;

    enum Owner
    {
        WITH_MANAGER,
        FILLED,
        WITH_CONSUMER
    };

    // One consumer-owned buffer. The guard words catch a write by anyone who
    // should not hold it, and their survival that nobody freed it.
    struct Page
    {
        vireo_uint32 m_head = GUARD;
        std::atomic<int> m_owner{ WITH_MANAGER };
        int m_sequence = 0;
        vireo_uint32 m_tail = GUARD;
    };

    class PageFailure : public std::runtime_error
    {
    public:
        explicit PageFailure(const std::string& in_text) : std::runtime_error(in_text) {}
    };

    // The fill side: the callback's user data.
    struct Filler
    {
        // The call that answers false (0: never).
        int m_endAt = 0;
        // The call that throws (0: never).
        int m_throwAt = 0;
        // Upper bound of a random delay in the callback, in microseconds.
        int m_jitterUs = 0;
        // The number of buffers in the whole set.
        int m_buffers = 0;

        std::atomic<int> m_calls{ 0 };
        std::atomic<int> m_received{ 0 };
        std::atomic<int> m_wrongOwner{ 0 };
        std::atomic<int> m_tooFarAhead{ 0 };
        // Raised after every fill that answered true.
        Semaphore m_filled{ 0 };
        std::mt19937 m_random{ 7 };
    };

    void Jitter(std::mt19937& io_random, int in_maxUs)
    {
        if (0 < in_maxUs)
        {
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<int>(0, in_maxUs)(io_random)));
        }
    }

    bool FillPage(DBMHandle, void* in_userData, void* in_buffer)
    {
        Filler& filler = *static_cast<Filler*>(in_userData);
        Page& page = *static_cast<Page*>(in_buffer);
        const int call = ++filler.m_calls;
        if (WITH_MANAGER != page.m_owner)
        {
            ++filler.m_wrongOwner;
        }
        // Call n may start only once the consumer has taken page n - buffers.
        if (call - filler.m_received > filler.m_buffers)
        {
            ++filler.m_tooFarAhead;
        }
        Jitter(filler.m_random, filler.m_jitterUs);
        if (call == filler.m_throwAt)
        {
            throw PageFailure("page " + std::to_string(call) + " failed");
        }
        if (call == filler.m_endAt)
        {
            return false;
        }
        page.m_sequence = call;
        page.m_owner = FILLED;
        filler.m_filled.Up();
        return true;
    }

    // Aborts the program when a test hangs, which it could not report
    // otherwise.
    class Watchdog
    {
    public:
        explicit Watchdog(std::chrono::seconds in_limit) :
            m_thread([this, in_limit] {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (!m_done.wait_for(lock, in_limit, [this] { return m_isDone; }))
                {
                    std::fprintf(stderr, "Watchdog: the test hangs\n");
                    std::abort();
                }
            })
        {
        }

        ~Watchdog()
        {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_isDone = true;
            }
            m_done.notify_all();
            m_thread.join();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_done;
        bool m_isDone = false;
        std::thread m_thread;
    };

    // One manager over a set of pages, with the consumer's side of the
    // contract.
    class Consumer
    {
    public:
        Consumer(Filler& io_filler, int in_capacity, int in_extra = 0) :
            m_pages(in_capacity + in_extra),
            m_capacity(in_capacity),
            m_filler(io_filler),
            m_handle(DBMCreate())
        {
            m_filler.m_buffers = in_capacity + in_extra;
            for (int i = 0; i < in_capacity; ++i)
            {
                DBMAllowBufferToBePopulated(m_handle, &m_pages[i]);
            }
            DBMSetRequestBufferCallback(m_handle, FillPage);
            DBMSetUserData(m_handle, &m_filler);
        }

        ~Consumer()
        {
            if (nullptr != m_handle)
            {
                DBMDestroy(m_handle);
            }
            for (const Page& page : m_pages)
            {
                EXPECT_EQ(GUARD, page.m_head);
                EXPECT_EQ(GUARD, page.m_tail);
            }
        }

        // Begins, then hands in the extra pages: more buffers than slots.
        void Begin()
        {
            DBMBegin(m_handle);
            for (size_t i = m_capacity; i < m_pages.size(); ++i)
            {
                DBMAllowBufferToBePopulated(m_handle, &m_pages[i]);
            }
        }

        // The next page, checked for its order and its owner; null at the
        // end.
        Page* Next()
        {
            Page* page = static_cast<Page*>(DBMGetNextBuffer(m_handle));
            if (nullptr != page)
            {
                const int received = ++m_filler.m_received;
                EXPECT_EQ(received, page->m_sequence);
                EXPECT_EQ(FILLED, page->m_owner);
                page->m_owner = WITH_CONSUMER;
            }
            return page;
        }

        // What a reader gets after DBMStop: at most the pages filled before
        // the stop, then the end, for good. Returns the number of pages.
        int ReadAfterStop()
        {
            int pages = 0;
            while ((nullptr != DBMGetNextBuffer(m_handle)) && (pages < 10))
            {
                ++pages;
            }
            EXPECT_EQ(nullptr, DBMGetNextBuffer(m_handle));
            return pages;
        }

        void HandBack(Page* in_page)
        {
            in_page->m_owner = WITH_MANAGER;
            DBMAllowBufferToBePopulated(m_handle, in_page);
        }

        // Waits until the callback has filled in_count more pages.
        void AwaitFills(int in_count)
        {
            for (int i = 0; i < in_count; ++i)
            {
                ASSERT_TRUE(m_filler.m_filled.Down(HAND_OFF_LIMIT_MS)) << "fill " << i;
            }
        }

        // DBMStop then DBMJoin (or DBMDestroy, which joins), timed.
        Clock::duration StopAndJoin(bool in_joinByDestroy = false)
        {
            const Clock::time_point start = Clock::now();
            DBMStop(m_handle);
            if (in_joinByDestroy)
            {
                Destroy();
            }
            else
            {
                DBMJoin(m_handle);
            }
            return Clock::now() - start;
        }

        void Destroy()
        {
            DBMDestroy(m_handle);
            m_handle = nullptr;
        }

        DBMHandle Handle() const { return m_handle; }

        std::vector<Page> m_pages;

    private:
        // The buffers handed in before DBMBegin.
        const size_t m_capacity;

        Filler& m_filler;
        DBMHandle m_handle;
    };
}

using namespace DBMTestHelpers;

TEST(DoubleBufferManager, PagesComeInFillOrderAndTheFillerStaysWithinTheBufferSet)
{
    const struct
    {
        const char* m_name;
        int m_capacity;
        int m_pages;
    } rows[] = {
        { "one buffer: strict alternation", 1, 20 },
        { "four buffers: up to four ahead", 4, 50 },
        { "a callback answering false first", 2, 0 },
    };
    Watchdog watchdog(std::chrono::seconds(60));
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        Filler filler;
        filler.m_endAt = row.m_pages + 1;
        filler.m_jitterUs = 300;
        Consumer consumer(filler, row.m_capacity);
        consumer.Begin();

        // Before anything is read the filler fills every buffer, then has
        // nothing left to fill.
        const int prefetched = std::min(row.m_capacity, row.m_pages);
        consumer.AwaitFills(prefetched);
        std::mt19937 random(11);
        for (int page = 1; page <= row.m_pages; ++page)
        {
            Page* next = consumer.Next();
            ASSERT_NE(nullptr, next) << page;
            if (1 == page)
            {
                EXPECT_EQ(prefetched, filler.m_calls);
            }
            Jitter(random, 300);
            consumer.HandBack(next);
        }
        EXPECT_EQ(nullptr, consumer.Next());
        // The end stays the end, and comes at once.
        EXPECT_EQ(nullptr, consumer.Next());
        EXPECT_EQ(row.m_pages + 1, filler.m_calls);
        EXPECT_EQ(0, filler.m_wrongOwner);
        EXPECT_EQ(0, filler.m_tooFarAhead);
        EXPECT_LT(consumer.StopAndJoin(), STOP_LIMIT);
        EXPECT_FALSE(DBMIsStillRunning(consumer.Handle()));
    }
}

// The result set's own pattern: its callback always answers true; after the
// last page it stops handing buffers back, then stops, joins and destroys.
TEST(DoubleBufferManager, AConsumerThatStopsHandingBackEndsWithStopJoinDestroy)
{
    Watchdog watchdog(std::chrono::seconds(60));
    for (int capacity = 1; capacity <= 3; ++capacity)
    {
        SCOPED_TRACE(capacity);
        const int lastPage = 7;
        Filler filler;
        filler.m_jitterUs = 200;
        Consumer consumer(filler, capacity);
        consumer.Begin();
        for (int page = 1; page <= lastPage; ++page)
        {
            Page* next = consumer.Next();
            ASSERT_NE(nullptr, next);
            if (page < lastPage)
            {
                consumer.HandBack(next);
            }
        }
        // The filler goes on with the buffers handed back before the last
        // page, then waits for requests that never come.
        consumer.AwaitFills(lastPage + capacity - 1);
        EXPECT_TRUE(DBMIsStillRunning(consumer.Handle()));
        EXPECT_LT(consumer.StopAndJoin(), STOP_LIMIT);
        EXPECT_FALSE(DBMIsStillRunning(consumer.Handle()));
        consumer.Destroy();
        EXPECT_EQ(lastPage + capacity - 1, filler.m_calls);
        EXPECT_EQ(0, filler.m_wrongOwner);
        EXPECT_EQ(0, filler.m_tooFarAhead);
    }
}

TEST(DoubleBufferManager, StopEndsAWaitingFillerAndWakesTheReader)
{
    enum Ending
    {
        STOP_JOIN,
        STOP_DESTROY
    };
    const struct
    {
        const char* m_name;
        int m_capacity;
        // Buffers handed in after DBMBegin: more buffers than slots.
        int m_extra;
        // Pages read (and kept) before the stop.
        int m_read;
        int m_fillsBeforeStop;
        Ending m_ending;
        // Pages a reader may still get after the stop: one the filler
        // queued after the drain, when a second slot leaves room for it.
        int m_mostAfterStop;
    } rows[] = {
        { "waiting for a request", 1, 0, 1, 1, STOP_JOIN, 0 },
        { "waiting for a free slot", 2, 1, 0, 3, STOP_JOIN, 1 },
        // The drain of the stop frees the one slot and the filler queues its
        // second page there: the stop must drain again for its marker.
        { "one slot, re-queued after the drain", 1, 1, 0, 2, STOP_JOIN, 0 },
        { "destroy joins a filler that still runs", 2, 1, 0, 3, STOP_DESTROY, 0 },
    };
    Watchdog watchdog(std::chrono::seconds(60));
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        Filler filler;
        Consumer consumer(filler, row.m_capacity, row.m_extra);
        consumer.Begin();
        consumer.AwaitFills(row.m_fillsBeforeStop);
        for (int i = 0; i < row.m_read; ++i)
        {
            ASSERT_NE(nullptr, consumer.Next());
        }
        EXPECT_LT(consumer.StopAndJoin(STOP_DESTROY == row.m_ending), STOP_LIMIT);
        if (STOP_JOIN == row.m_ending)
        {
            // Filled pages were dropped from the queue; the reader wakes with
            // the end.
            EXPECT_LE(consumer.ReadAfterStop(), row.m_mostAfterStop);
        }
        EXPECT_EQ(row.m_fillsBeforeStop, filler.m_calls);
    }
}

// Stops at random points of random runs, under a watchdog: a lost wake-up
// hangs here.
TEST(DoubleBufferManager, StopAtAnyPointNeverHangs)
{
    Watchdog watchdog(std::chrono::seconds(120));
    std::mt19937 random(2026);
    auto draw = [&](int in_low, int in_high) {
        return std::uniform_int_distribution<int>(in_low, in_high)(random);
    };
    Clock::duration slowest = Clock::duration::zero();
    for (int iteration = 0; iteration < 300; ++iteration)
    {
        SCOPED_TRACE(iteration);
        Filler filler;
        const int capacity = draw(1, 4);
        const int pages = draw(0, 12);
        filler.m_endAt = (0 == draw(0, 1)) ? pages + 1 : 0;
        filler.m_jitterUs = draw(0, 200);
        filler.m_random.seed(static_cast<unsigned>(iteration));
        const int extra = draw(0, 2);
        Consumer consumer(filler, capacity, extra);
        consumer.Begin();
        const bool handBack = (0 != draw(0, 3));
        // Without hand-backs no more pages can come than there are buffers.
        const int reads = handBack ? draw(0, pages) : std::min(draw(0, pages), capacity + extra);
        for (int i = 0; i < reads; ++i)
        {
            Page* next = consumer.Next();
            if (nullptr == next)
            {
                break;
            }
            Jitter(random, draw(0, 100));
            if (handBack)
            {
                consumer.HandBack(next);
            }
        }
        const Clock::duration took = consumer.StopAndJoin(0 == draw(0, 4));
        slowest = std::max(slowest, took);
        if (nullptr != consumer.Handle())
        {
            EXPECT_LE(consumer.ReadAfterStop(), 1);
        }
        EXPECT_EQ(0, filler.m_wrongOwner);
        EXPECT_EQ(0, filler.m_tooFarAhead);
    }
    EXPECT_LT(slowest, STOP_LIMIT);
}

TEST(DoubleBufferManager, AnExceptionFromTheCallbackIsRaisedToTheReaderAtTheEnd)
{
    Filler filler;
    filler.m_throwAt = 3;
    Consumer consumer(filler, 4);
    consumer.Begin();
    for (int page = 1; page <= 2; ++page)
    {
        Page* next = consumer.Next();
        ASSERT_NE(nullptr, next);
        consumer.HandBack(next);
    }
    try
    {
        consumer.Next();
        ADD_FAILURE() << "no exception";
    }
    catch (const PageFailure& e)
    {
        EXPECT_STREQ("page 3 failed", e.what());
    }
    EXPECT_EQ(nullptr, consumer.Next());
    EXPECT_EQ(nullptr, consumer.Next());
    EXPECT_LT(consumer.StopAndJoin(), STOP_LIMIT);
    EXPECT_EQ(3, filler.m_calls);
}

TEST(DoubleBufferManager, ASecondBeginIsRefusedAndTheRunningManagerGoesOn)
{
    Filler filler;
    filler.m_endAt = 6;
    Consumer consumer(filler, 2);
    consumer.Begin();
    auto beginAgain = [&] {
        try
        {
            DBMBegin(consumer.Handle());
            ADD_FAILURE() << "no exception";
        }
        catch (const ProductException& e)
        {
            EXPECT_EQ("ThreadAlreadyStarted", e.GetMessageKeyOrText().GetAsUTF8());
        }
    };
    beginAgain();
    for (int page = 1; page <= 5; ++page)
    {
        Page* next = consumer.Next();
        ASSERT_NE(nullptr, next);
        consumer.HandBack(next);
    }
    EXPECT_EQ(nullptr, consumer.Next());
    DBMJoin(consumer.Handle());
    // Finished, yet still begun once.
    beginAgain();
    EXPECT_FALSE(DBMIsStillRunning(consumer.Handle()));
    EXPECT_EQ(6, filler.m_calls);
}

TEST(DoubleBufferManager, AManagerNeverBegunStopsAsANoOpAndIsFreed)
{
    Filler filler;
    Consumer consumer(filler, 2);
    DBMStop(consumer.Handle());
    EXPECT_FALSE(DBMIsStillRunning(consumer.Handle()));
    EXPECT_EQ(nullptr, DBMGetNextBuffer(consumer.Handle()));
    DBMJoin(consumer.Handle());
    consumer.Destroy();
    EXPECT_EQ(0, filler.m_calls);
    for (const Page& page : consumer.m_pages)
    {
        EXPECT_EQ(WITH_MANAGER, page.m_owner);
    }
}
