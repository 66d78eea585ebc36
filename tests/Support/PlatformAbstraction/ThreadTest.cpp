/*
 * Checks the life of a thread object from start through stop and join to destruction, detached
 * threads, the interrupt exception and the scope object that reports thread events to the pool's
 * handler. A probe thread takes its behaviour from a Script, so each test supplies the work and
 * the reaction to a stop as lambdas and reads back how often each was called. Latches make the
 * work wait at known points, and most orderings follow from them rather than from sleeps. What the
 * lambdas capture has to outlive the thread that runs them.
 */
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/AutoThreadEventHandler.h"
#include "Support/INotifiable.h"
#include "Support/ProductException.h"
#include "Support/SingletonWrapperT.h"
#include "Support/Thread.h"
#include "Support/ThreadInterruptException.h"
#include "Support/ThreadPool.h"
#include "ThreadTestUtils.h"
#include "vireotools.h"

using namespace Vireo::Support;
using ThreadTestUtils::Key;
using ThreadTestUtils::Latch;
using ThreadTestUtils::Param;
using ThreadTestUtils::ThreadCreationFails;

namespace
{
    // An upper bound for waits that normally end at once; it is used up only when something hangs.
    const std::chrono::seconds LONG_LIMIT(30);

    // What a probe thread does, kept outside the thread object so that the
    // work may outlive the subclass part of a thread being destroyed.
    struct Script
    {
        std::function<void()> m_work = [] {};
        std::function<void()> m_onStop = [] {};
        std::atomic<int> m_runs{0};
        std::atomic<int> m_stops{0};
    };

    class ProbeThread : public Thread
    {
    public:
        ProbeThread(Script& in_script, INotifiable* in_listener = nullptr) :
            Thread(in_listener),
            m_script(in_script)
        {
        }

    protected:
        void DoExecute() override
        {
            // Counted before the work begins, so a run is recorded even when the work throws.
            ++m_script.m_runs;
            m_script.m_work();
        }

        void DoStop() override
        {
            ++m_script.m_stops;
            m_script.m_onStop();
        }

    private:
        // Only a reference is kept, so the script must be declared before the thread and outlive
        // it.
        Script& m_script;
    };

    // Records where it was told and whether the thread's lock was free then.
    class Listener : public INotifiable
    {
    public:
        void Notify() override
        {
            // Kept so that the test can check that the call comes from the worker and not from the
            // thread that started it.
            m_threadId = Thread::GetThreadId();
            // Stop needs the thread's lock; from another thread it gets it
            // only when the worker does not hold it.
            std::future<void> stopped =
                std::async(std::launch::async, [this] { m_thread->Stop(); });
            // The future comes from std::async, so its destructor waits for the task. If Stop is
            // blocked for the whole limit, the flag becomes false, but this method still does not
            // return before Stop does.
            m_lockWasFree = (std::future_status::ready == stopped.wait_for(LONG_LIMIT));
            // Opened last: the test reads the two results after waiting for this latch and must
            // find them written.
            m_told.Open();
        }

        Thread* m_thread = nullptr;
        pthread_t m_threadId = pthread_t();
        bool m_lockWasFree = false;
        Latch m_told;
    };
}

namespace
{
    // Runs the start of a thread and expects the ProductException of the key,
    // with the system's text for in_error when one is given.
    void ExpectStartRefused(const std::function<void()>& in_start, const char* in_key,
                            int in_error = 0)
    {
        // An in_error of 0 skips the check of the text; otherwise the first message parameter must
        // be the system's text for that number, as with EAGAIN below.
        try
        {
            in_start();
            ADD_FAILURE() << "no exception";
        }
        catch (const ProductException& e)
        {
            EXPECT_EQ(in_key, Key(e));
            if (0 != in_error)
            {
                EXPECT_EQ(Vireo::vireo_strerror(in_error), Param(e, 0));
            }
        }
    }
}

TEST(Thread, AnExceptionFromTheWorkIsTracedAndTheListenerStillTold)
{
    Script script;
    script.m_work = [] { throw ProductException(vireo_wstring(L"WorkFailedKey")); };
    Listener listener;
    ProbeThread thread(script, &listener);
    // Set before the start, because Notify uses the pointer on the worker thread.
    listener.m_thread = &thread;

    std::string output;
    {
        ExceptionTestFakes::TraceMode trace(1);
        testing::internal::CaptureStderr();
        thread.Start();
        EXPECT_TRUE(listener.m_told.WaitFor(LONG_LIMIT));
        // Joined before the captured output is taken, so that what the worker wrote is complete.
        thread.Join();
        output = testing::internal::GetCapturedStderr();
    }

    EXPECT_NE(std::string::npos, output.find("Execute")) << output;
    EXPECT_NE(std::string::npos, output.find("WorkFailedKey")) << output;
    EXPECT_FALSE(pthread_equal(Thread::GetThreadId(), listener.m_threadId));
    EXPECT_TRUE(listener.m_lockWasFree);
    // The running flag was cleared: the thread may start again.
    thread.Start();
    thread.Join();
    EXPECT_EQ(2, script.m_runs);
}

TEST(Thread, DestroyingAThreadWhoseWorkIsUnderWayWaitsForTheWork)
{
    Script script;
    Latch begun;
    Latch release;
    std::atomic<bool> workReturned(false);
    // The lambda refers to locals of the test, so these are declared outside the block that
    // destroys the thread.
    script.m_work = [&] {
        begun.Open();
        release.Wait();
        workReturned = true;
    };
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        release.Open();
    });
    {
        ProbeThread thread(script);
        thread.Start();
        // Makes sure that DoExecute has been entered. It is virtual, and once the destructor of
        // the subclass has run a call would no longer reach it.
        begun.Wait();
    }
    // The work sets this only after the gate opens, about 100 ms later, so it is true here only if
    // the destructor waited.
    EXPECT_TRUE(workReturned);
    opener.join();
}

TEST(Thread, StopAndJoinOnANeverStartedThreadDoNothing)
{
    Script script;
    ProbeThread thread(script);
    thread.Stop();
    thread.Join();
    // Stop passes the request on to DoStop only for a started thread.
    EXPECT_EQ(0, script.m_stops);
    EXPECT_EQ(0, script.m_runs);
}

TEST(Thread, StartStopJoinStartRunsTheWorkAgain)
{
    Script script;
    // A latch cannot be shut again, so each round uses a new one. The lambdas capture this pointer
    // by reference and thus follow it from round to round.
    Latch* stopRequested = nullptr;
    script.m_work = [&] { stopRequested->Wait(); };
    script.m_onStop = [&] { stopRequested->Open(); };
    ProbeThread thread(script);

    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE(round);
        Latch latch;
        stopRequested = &latch;
        thread.Start();
        // The stop may arrive before the work has begun. The latch stays open, so the work then
        // passes its wait at once instead of missing the request.
        thread.Stop();
        thread.Join();
        EXPECT_EQ(round, script.m_runs);
        EXPECT_EQ(round, script.m_stops);
    }
    // Finished and joined: nothing left to stop.
    thread.Stop();
    EXPECT_EQ(2, script.m_stops);
}

TEST(Thread, StartWhileRunningIsRefusedAndChangesNothing)
{
    Script script;
    Latch release;
    script.m_work = [&] { release.Wait(); };
    ProbeThread thread(script);
    thread.Start();
    // The refused start must leave the running work alone: the later join still finds one thread,
    // and the run count stays 1.
    ExpectStartRefused([&] { thread.Start(); }, "ThreadAlreadyStarted");
    release.Open();
    thread.Join();
    EXPECT_EQ(1, script.m_runs);
}

TEST(Thread, IsRunningFromStartUntilStopOrTheEndOfTheWork)
{
    Script script;
    Latch release;
    // The script's stop action is left empty, so Stop does not release the work and the flag can
    // be observed while the work is still waiting.
    script.m_work = [&] { release.Wait(); };
    ProbeThread thread(script);
    EXPECT_FALSE(thread.IsRunning());
    thread.Start();
    EXPECT_TRUE(thread.IsRunning());
    // Stop clears the flag at once, while the work still runs.
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    release.Open();
    thread.Join();

    Latch second;
    // The work may be exchanged here only because the join has ended the thread that read it.
    script.m_work = [&] { second.Wait(); };
    thread.Start();
    EXPECT_TRUE(thread.IsRunning());
    second.Open();
    thread.Join();
    EXPECT_FALSE(thread.IsRunning()) << "the work ended by itself";
}

TEST(Thread, ACreationFailureRaisesTheSystemTextAndLeavesTheThreadIdle)
{
    Script script;
    ProbeThread thread(script);
    {
        ThreadCreationFails failing;
        // No thread came into being, so the join that follows returns at once, the stop does not
        // reach DoStop, and the same object can still be started.
        ExpectStartRefused([&] { thread.Start(); }, "ThreadCreationFailed", EAGAIN);
    }
    thread.Join();
    thread.Stop();
    EXPECT_EQ(0, script.m_stops);
    thread.Start();
    thread.Join();
    EXPECT_EQ(1, script.m_runs);
}

TEST(Thread, ConcurrentJoinsBothReturnOnceTheWorkEnds)
{
    Script script;
    Latch release;
    script.m_work = [&] { release.Wait(); };
    ProbeThread thread(script);
    thread.Start();
    std::thread first([&] { thread.Join(); });
    // Gives the first join time to be waiting already when the second one arrives, while the
    // longer delay of the opener keeps the work going for both.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        release.Open();
    });
    thread.Join();
    first.join();
    opener.join();
    EXPECT_EQ(1, script.m_runs);
}

TEST(Thread, GetThreadIdIsTheCallersOwn)
{
    EXPECT_TRUE(pthread_equal(pthread_self(), Thread::GetThreadId()));
    pthread_t other = pthread_t();
    // Joined within the same statement, so the id is written before it is compared.
    std::thread([&] { other = Thread::GetThreadId(); }).join();
    EXPECT_FALSE(pthread_equal(pthread_self(), other));
}

namespace
{
    void OpenLatch(void* in_latch)
    {
        static_cast<Latch*>(in_latch)->Open();
    }

    void ThrowFromDetached(void*)
    {
        throw std::runtime_error("detached work failed");
    }
}

TEST(Thread, ADetachedThreadRunsTheFunctionWithItsArgument)
{
    Latch ran;
    // A detached thread cannot be joined, so the latch passed as its argument is the only sign
    // that the function ran.
    Thread::StartDetachedThread(&OpenLatch, &ran);
    EXPECT_TRUE(ran.WaitFor(LONG_LIMIT));
}

TEST(Thread, ADetachedThreadThatCannotBeMadeRaisesThreadCreationFailed)
{
    Latch ran;
    {
        ThreadCreationFails failing;
        ExpectStartRefused([&] { Thread::StartDetachedThread(&OpenLatch, &ran); },
                           "ThreadCreationFailed", EAGAIN);
    }
    // Still shut: the function must not run on the calling thread in place of the missing one.
    EXPECT_FALSE(ran.IsOpen());
}

TEST(Thread, ADetachedThreadNeedsAFunction)
{
    EXPECT_THROW(Thread::StartDetachedThread(nullptr, nullptr), std::runtime_error);
}

TEST(ThreadDeathTest, AnExceptionEscapingADetachedFunctionEndsTheProcess)
{
    EXPECT_DEATH(
        {
            Thread::StartDetachedThread(&ThrowFromDetached, nullptr);
            for (;;)
            {
                // Keeps the child process alive until the detached thread ends it. Without the
                // loop the statement could finish first and the test would fail.
                std::this_thread::sleep_for(std::chrono::seconds(1));
            }
        },
        "Unexpected exception occurred: detached work failed");
}

TEST(ThreadInterruptException, IsAGeneralSupportErrorWithoutRowOrColumn)
{
    const ThreadInterruptException withKey(vireo_wstring(L"Interrupted"));
    const ThreadInterruptException withParams(vireo_wstring(L"Interrupted"),
                                              {vireo_wstring(L"a"), vireo_wstring(L"b")});
    // Both constructors must give the same classification, and -1 stands for a row or column that
    // is not known.
    for (const ThreadInterruptException* e : {&withKey, &withParams})
    {
        EXPECT_EQ(DIAG_GENERAL_ERROR, e->GetStateKey());
        EXPECT_EQ(SUPPORT_ERROR, e->GetComponentId());
        EXPECT_EQ("Interrupted", Key(*e));
        EXPECT_EQ(-1, e->GetRowNumber());
        EXPECT_EQ(-1, e->GetColumnNumber());
    }
    EXPECT_TRUE(withKey.GetMessageParams().empty());
    EXPECT_EQ("b", Param(withParams, 1));
}

namespace
{
    // Needs no lock: the pools that use the recording handlers are not started, and the events
    // come from scope objects on the test's own thread.
    std::vector<std::pair<int, ThreadEventID>> g_events;

    void RecordAsFirst(ThreadEventID in_event, void* in_context)
    {
        EXPECT_EQ(nullptr, in_context);
        g_events.emplace_back(1, in_event);
    }

    void RecordAsSecond(ThreadEventID in_event, void*)
    {
        g_events.emplace_back(2, in_event);
    }

    // Installs a pool for the scope, as the start-up does.
    class InstalledPool
    {
    public:
        InstalledPool()
        {
            SingletonWrapperT<ThreadPool>::SetInstance(new ThreadPool());
        }

        ~InstalledPool()
        {
            // The pool is deleted here, and clearing the pointer afterwards restores the state
            // without a pool that NeedsAnInstalledPool asserts.
            delete SingletonWrapperT<ThreadPool>::s_instance;
            SingletonWrapperT<ThreadPool>::s_instance = nullptr;
        }

        ThreadPool& Get()
        {
            return *SingletonWrapperT<ThreadPool>::GetInstance();
        }
    };
}

TEST(AutoThreadEventHandler, ReportsStartAndEndToTheHandlerReadAtTheStart)
{
    InstalledPool pool;
    g_events.clear();
    pool.Get().SetThreadEventHandler(&RecordAsFirst);
    {
        AutoThreadEventHandler events;
        // Exchanged between the two reports. The end still goes to the first handler, so the scope
        // object must have kept the one it read when it was made.
        pool.Get().SetThreadEventHandler(&RecordAsSecond);
    }
    const std::vector<std::pair<int, ThreadEventID>> expected = {{1, THREAD_EVENT_STARTED},
                                                                 {1, THREAD_EVENT_FINISHED}};
    EXPECT_EQ(expected, g_events);
    EXPECT_EQ(0, THREAD_EVENT_STARTED);
    EXPECT_EQ(1, THREAD_EVENT_FINISHED);
}

TEST(AutoThreadEventHandler, WithoutAHandlerReportsNothing)
{
    InstalledPool pool;
    g_events.clear();
    {
        AutoThreadEventHandler events;
        // Set after the scope object found no handler, so not even the end is reported.
        pool.Get().SetThreadEventHandler(&RecordAsSecond);
    }
    EXPECT_TRUE(g_events.empty());
}

TEST(AutoThreadEventHandler, NeedsAnInstalledPool)
{
    // With a pool left over from another test the constructor would succeed and the check below
    // would mean nothing.
    ASSERT_EQ(nullptr, SingletonWrapperT<ThreadPool>::s_instance);
    try
    {
        AutoThreadEventHandler events;
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("s_instance")) << e.what();
    }
}
