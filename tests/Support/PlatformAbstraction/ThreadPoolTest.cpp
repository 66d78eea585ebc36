/*
 * Drives a thread pool through posting, cancelling, counted starts and stops, refused posts,
 * failed thread creation and exceptions that leave a task. The fixture installs the pool as the
 * process-wide instance with a handler that counts thread starts and ends, while latches hold
 * tasks so that the pool's state is known when a call is made. The tasks are locals of the tests
 * and are posted by reference or pointer, so the final Stop, which waits for the queued tasks, has
 * to return before they go out of scope. The death tests build their pools inside the child
 * process instead of using the fixture.
 */
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/ErrorException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/ThreadPool.h"
#include "ThreadTestUtils.h"
#include "support/PollUntil.h"

using namespace Vireo::Support;
using ThreadTestUtils::Key;
using ThreadTestUtils::Latch;
using ThreadTestUtils::ThreadCreationFails;

namespace
{
    // The pooled threads alive now, the most seen at once, and the totals of
    // start and end reports.
    std::atomic<int> g_live(0);
    std::atomic<int> g_mostLive(0);
    std::atomic<int> g_started(0);
    std::atomic<int> g_finished(0);

    // Runs on the pooled threads, possibly on several at once, hence the atomic counters. An event
    // other than the start counts as an end.
    void CountThreads(ThreadEventID in_event, void*)
    {
        if (THREAD_EVENT_STARTED == in_event)
        {
            ++g_started;
            const int live = ++g_live;
            // Raises the maximum without a lock. A failed exchange reloads most, so the loop ends
            // once this value is stored or a larger one is found: with live 3 and most 2, another
            // thread storing 4 first makes the exchange fail, most becomes 4 and nothing is
            // written.
            int most = g_mostLive;
            while ((most < live) && !g_mostLive.compare_exchange_weak(most, live))
            {
            }
        }
        else
        {
            ++g_finished;
            --g_live;
        }
    }

    // A pool installed as the process pool, as pooled threads require, with
    // the counting event handler.
    class PoolTest : public testing::Test
    {
    protected:
        void Install(vireo_uint32 in_limit)
        {
            // The counters are shared by all tests of the process, so each installation starts
            // them from zero. The handler is set before the pool is started, so that no thread
            // goes uncounted.
            g_live = 0;
            g_mostLive = 0;
            g_started = 0;
            g_finished = 0;
            m_pool = new ThreadPool(in_limit);
            m_pool->SetThreadEventHandler(&CountThreads);
            SingletonWrapperT<ThreadPool>::SetInstance(m_pool);
        }

        void TearDown() override
        {
            // The pointer is still null when a test ends before Install. Otherwise the pool must
            // have had its final stop by now, and the static pointer is cleared so that no later
            // test reaches the deleted pool.
            if (nullptr != m_pool)
            {
                EXPECT_TRUE(m_pool->IsStopped());
                delete m_pool;
                SingletonWrapperT<ThreadPool>::s_instance = nullptr;
            }
        }

        ThreadPool* m_pool = nullptr;
    };

    // Records its number in a shared journal when it runs.
    class JournalTask : public ITask
    {
    public:
        JournalTask(int in_number, std::vector<int>& io_journal, std::mutex& in_mutex,
                    Latch* in_gate = nullptr) :
            m_number(in_number),
            m_journal(io_journal),
            m_mutex(in_mutex),
            m_gate(in_gate)
        {
        }

        void Run() override
        {
            // The wait comes before the lock: a task held at the gate while owning the mutex would
            // block every other writer of the journal.
            if (nullptr != m_gate)
            {
                m_gate->Wait();
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            m_journal.push_back(m_number);
        }

    private:
        const int m_number;
        std::vector<int>& m_journal;
        std::mutex& m_mutex;
        Latch* const m_gate;
    };

    // Counts its runs; with a gate, each run waits until it is open.
    class CountingTask : public ITask
    {
    public:
        void Run() override
        {
            if (nullptr != m_gate)
            {
                m_gate->Wait();
            }
            // Counted after the gate, so the number covers only runs that were let through.
            ++m_runs;
        }

        std::atomic<int> m_runs{0};
        Latch* m_gate = nullptr;
    };

    // Expects the exception for a pool that is not accepting posts and checks its key, state and
    // component. A post that goes through is reported as a failure.
    void ExpectPostRefused(ThreadPool& in_pool, ITask& in_task)
    {
        try
        {
            in_pool.PostTask(in_task);
            ADD_FAILURE() << "no exception";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("CannotPostTaskToInactiveThreadPool", Key(e));
            EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
            EXPECT_EQ(SUPPORT_ERROR, e.GetComponentId());
        }
    }
}

TEST_F(PoolTest, TasksRunInPostingOrderAndACancelledOneNever)
{
    // With a limit of one thread and the blocker held at the gate, the tasks behind it are still
    // queued when the cancel comes, which makes its success certain.
    Install(1);
    std::vector<int> journal;
    std::mutex mutex;
    Latch gate;
    JournalTask blocker(0, journal, mutex, &gate);
    JournalTask first(1, journal, mutex);
    JournalTask second(2, journal, mutex);
    JournalTask third(3, journal, mutex);

    m_pool->Start();
    EXPECT_FALSE(m_pool->IsStopped());
    m_pool->PostTask(blocker);
    m_pool->PostTask(first);
    m_pool->PostTask(&second);
    m_pool->PostTask(third);
    EXPECT_TRUE(m_pool->CancelTask(second));
    // The first cancel took the task out of the queue, so there is nothing left to cancel.
    EXPECT_FALSE(m_pool->CancelTask(second));

    // The delay lets Stop begin while tasks are still queued. The gate has to be opened from
    // another thread, because Stop keeps this one waiting until the blocker has ended.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.Open();
    });
    // The final stop lets every queued task run before it returns.
    m_pool->Stop();
    opener.join();

    EXPECT_EQ(std::vector<int>({0, 1, 3}), journal);
    // Tasks that have already run can no longer be cancelled either.
    EXPECT_FALSE(m_pool->CancelTask(blocker));
    EXPECT_FALSE(m_pool->CancelTask(third));
    EXPECT_TRUE(m_pool->IsStopped());
    EXPECT_EQ(1, g_started);
    EXPECT_EQ(1, g_finished);
    EXPECT_FALSE(m_pool->IsSynchronous());
}

TEST_F(PoolTest, ABurstFromSeveralThreadsStaysWithinTheLimit)
{
    const vireo_uint32 LIMIT = 4;
    const int POSTERS = 4;
    const int TASKS_PER_POSTER = 50;
    Install(LIMIT);
    // A task holds an atomic and can be neither copied nor moved, so the vector is built at its
    // full size at once. Its elements then stay in place while the pool refers to them.
    std::vector<CountingTask> tasks(POSTERS * TASKS_PER_POSTER);
    // The tasks wait until half of them are posted: meanwhile every pooled
    // thread is busy as the posts come, so that the pool starts as many as
    // it may; the other half is posted while tasks run and end.
    Latch halfPosted;
    for (CountingTask& task : tasks)
    {
        task.m_gate = &halfPosted;
    }
    std::atomic<int> posted(0);

    m_pool->Start();
    std::vector<std::thread> posters;
    for (int p = 0; p < POSTERS; ++p)
    {
        posters.emplace_back([&, p] {
            for (int i = 0; i < TASKS_PER_POSTER; ++i)
            {
                // Each poster has a range of its own: poster 2 with i = 7 posts task 107. No task
                // is posted twice, which the check for exactly one run relies on.
                m_pool->PostTask(tasks[p * TASKS_PER_POSTER + i]);
                // The atomic increment gives each post a different number, so exactly one poster
                // sees 100 of the 200 and opens the gate.
                if (static_cast<int>(tasks.size() / 2) == ++posted)
                {
                    halfPosted.Open();
                }
            }
        });
    }
    // The posters must be done before the stop, since a post that came after it would be refused.
    for (std::thread& poster : posters)
    {
        poster.join();
    }
    m_pool->Stop();

    for (size_t i = 0; i < tasks.size(); ++i)
    {
        ASSERT_EQ(1, tasks[i].m_runs) << "task " << i;
    }
    EXPECT_LE(g_mostLive, static_cast<int>(LIMIT));
    EXPECT_GE(g_started, 1);
    EXPECT_LE(g_started, static_cast<int>(LIMIT));
    EXPECT_EQ(g_started.load(), g_finished.load());
    EXPECT_EQ(0, g_live);
    EXPECT_TRUE(m_pool->IsStopped());

    // The same task is first refused and then posted after a new start. Its single run shows that
    // the refused post left nothing in the queue.
    CountingTask late;
    ExpectPostRefused(*m_pool, late);

    // Threads come back on demand after a new start.
    m_pool->Start();
    m_pool->PostTask(late);
    m_pool->Stop();
    EXPECT_EQ(1, late.m_runs);
    EXPECT_EQ(g_started.load(), g_finished.load());
}

TEST_F(PoolTest, PostingOutsideStartAndStopIsRefusedAndQueuesNothing)
{
    Install(0);
    CountingTask task;
    EXPECT_TRUE(m_pool->IsStopped());
    ExpectPostRefused(*m_pool, task);
    // An empty start and stop would run the task if the refused post had queued it. The zero start
    // count also shows that Start alone creates no thread; posts do.
    m_pool->Start();
    m_pool->Stop();
    EXPECT_EQ(0, task.m_runs);
    EXPECT_EQ(0, g_started);
}

TEST_F(PoolTest, StartsAndStopsAreCounted)
{
    Install(0);
    CountingTask task;
    m_pool->Start();
    m_pool->Start();
    // Two starts need two stops: the first takes the count from 2 to 1 and the pool still accepts
    // a post, the second takes it to 0 and waits for the task.
    m_pool->Stop();
    EXPECT_FALSE(m_pool->IsStopped());
    m_pool->PostTask(task);
    m_pool->Stop();
    EXPECT_TRUE(m_pool->IsStopped());
    EXPECT_EQ(1, task.m_runs);
}

TEST_F(PoolTest, AStartDuringTheFinalStopWaitsUntilItEnds)
{
    Install(1);
    Latch gate;
    std::vector<int> journal;
    std::mutex mutex;
    JournalTask blocker(0, journal, mutex, &gate);
    m_pool->Start();
    m_pool->PostTask(blocker);

    std::thread stopper([&] { m_pool->Stop(); });
    // Once a post is refused the stop is under way (it cannot end while the
    // blocker runs).
    CountingTask probe;
    EXPECT_TRUE(VireoTest::PollUntil(
        [&] {
            try
            {
                // Posts made before the stop begins are accepted and queue the probe again each
                // time, so it may run any number of times. That is why its count is not checked.
                m_pool->PostTask(probe);
            }
            catch (const ErrorException&)
            {
                return true;
            }
            return false;
        },
        std::chrono::seconds(30)))
        << "the stop never refused a post";
    std::atomic<bool> restarted(false);
    std::thread starter([&] {
        m_pool->Start();
        restarted = true;
    });
    // Gives the starter time to return too early. While the blocker is held, the stop cannot end
    // and Start has to keep waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(restarted);

    gate.Open();
    stopper.join();
    starter.join();
    EXPECT_TRUE(restarted);
    EXPECT_FALSE(m_pool->IsStopped());
    m_pool->PostTask(probe);
    m_pool->Stop();
    // Only the blocker writes to the journal; the probe merely counts.
    EXPECT_EQ(std::vector<int>({0}), journal);
}

TEST_F(PoolTest, AThreadCreationFailureLeavesTheTaskQueuedForTheNextThread)
{
    Install(0);
    std::vector<int> journal;
    std::mutex mutex;
    JournalTask first(1, journal, mutex);
    JournalTask second(2, journal, mutex);
    m_pool->Start();
    {
        // The scope ends the creation failures before the second post, which needs a real thread.
        ThreadCreationFails failing;
        ExceptionTestFakes::TraceMode trace(1);
        testing::internal::CaptureStderr();
        // The post does not throw although no thread can be made. The failure shows only as a
        // trace on stderr, which is why the output is captured.
        m_pool->PostTask(first);
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, output.find("DoPostTask")) << output;
        EXPECT_NE(std::string::npos, output.find("ThreadCreationFailed")) << output;
    }
    EXPECT_EQ(0, g_started);
    m_pool->PostTask(second);
    m_pool->Stop();
    // The one thread made for the second post also takes the task left from the first, and the
    // order of posting is kept.
    EXPECT_EQ(std::vector<int>({1, 2}), journal);
    EXPECT_EQ(1, g_started);
}

TEST_F(PoolTest, PostingANullTaskIsAnAssertionFailure)
{
    Install(0);
    m_pool->Start();
    EXPECT_THROW(m_pool->PostTask(static_cast<ITask*>(nullptr)), std::runtime_error);
    m_pool->Stop();
}

namespace
{
    class ThrowingTask : public ITask
    {
    public:
        void Run() override
        {
            throw std::runtime_error("task failed");
        }
    };

    // Writes to stderr because a death test matches its pattern against the stderr of the child
    // process.
    void ReportEnd(ThreadEventID in_event, void*)
    {
        if (THREAD_EVENT_FINISHED == in_event)
        {
            fprintf(stderr, "pooled thread finished\n");
        }
    }
}

TEST(ThreadPoolDeathTest, AnExceptionEscapingATaskEndsTheProcessAfterTheEndReport)
{
    // The statement runs in a child process, so the pool installed there does not reach the other
    // tests. Stop keeps the child waiting for the task; without it the statement could finish
    // before the exception ends the process. The middle of the pattern also matches line breaks
    // and so demands that the end report comes before the message.
    EXPECT_DEATH(
        {
            ThreadPool* pool = new ThreadPool(1);
            pool->SetThreadEventHandler(&ReportEnd);
            SingletonWrapperT<ThreadPool>::SetInstance(pool);
            pool->Start();
            ThrowingTask task;
            pool->PostTask(task);
            pool->Stop();
        },
        "pooled thread finished(.|\n)*Unexpected exception occurred: task failed");
}

TEST(ThreadPoolDeathTest, AStopWithoutAStartEndsTheProcess)
{
    // No start was made, so the count is already 0 and Stop has nothing to take back. Here the
    // failed assertion ends the process.
    EXPECT_DEATH(
        {
            ThreadPool pool;
            pool.Stop();
        },
        "Assertion Failed: m_startCount");
}
