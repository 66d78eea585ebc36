/*
 * Runs posted tasks on threads that it creates as needed, up to a limit. Tasks enter at the front
 * of m_tasks and leave at the back, so they are taken in the order posted, and the pool keeps
 * pointers to them without deleting them. m_condition serves as both lock and signal for the
 * queue, the thread list, the counters and the stopping flag. Start must come before the first
 * post, and each Start needs a Stop; the last Stop lets the queue run empty and joins the threads.
 */
#include "Support/ThreadPool.h"

#include <algorithm>
#include <memory>

#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ExitStop.h"
#include "Support/Thread.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    class ThreadPool::PooledThread : public Thread
    {
    public:
        explicit PooledThread(ThreadPool& in_pool) : Thread(nullptr), m_pool(in_pool)
        {
        }

        // The pool joins first; this only keeps the rule of every subclass.
        ~PooledThread() override
        {
            Join();
        }

    protected:
        void DoExecute() override;

        bool IsWorkWhileRunning() const override
        {
            // Waiting in GetNextTask is not work; DoExecute marks the run of each task with
            // ExitStop::Work.
            return false;
        }

    private:
        // The task to run next, or null when the pool is stopping and the
        // queue is empty. Waits while there is nothing to do.
        ITask* GetNextTask();

        ThreadPool& m_pool;
    };

    namespace
    {
        // Counts the calling pooled thread idle for a scope.
        class NotifyThreadIdle
        {
        public:
            explicit NotifyThreadIdle(vireo_uint32& io_idleThreads) : m_idleThreads(io_idleThreads)
            {
                VIREO_ABORT_ASSERT(VIREO_UINT32_MAX != m_idleThreads);
                ++m_idleThreads;
            }

            ~NotifyThreadIdle()
            {
                VIREO_ABORT_ASSERT(m_idleThreads);
                --m_idleThreads;
            }

        private:
            vireo_uint32& m_idleThreads;
        };
    } // namespace

    void ThreadPool::PooledThread::DoExecute()
    {
        try
        {
            AutoThreadEventHandler events;
            for (ITask* task = GetNextTask(); nullptr != task; task = GetNextTask())
            {
                // Made anew for each task, so the mark is gone before the thread waits again. The
                // pool's lock is not held here, so other threads can post and fetch while the task
                // runs.
                const ExitStop::Work work;
                task->Run();
            }
        }
        catch (...)
        {
            // The event guard has reported the end already.
            AbortOnUnexpectedException("DoExecute");
        }
    }

    ITask* ThreadPool::PooledThread::GetNextTask()
    {
        CriticalSectionLock lock(m_pool.m_condition);
        // Declared after the lock and so destroyed before it, which keeps both changes of the
        // plain counter under the lock.
        NotifyThreadIdle idle(m_pool.m_idleThreads);
        for (;;)
        {
            // Tested again after each wake-up, as another thread may have taken the task first.
            // The stopping flag counts only once the queue is empty, so tasks posted before the
            // last Stop still run.
            while (m_pool.m_tasks.empty())
            {
                if (m_pool.m_isStopping)
                {
                    return nullptr;
                }
                m_pool.m_condition.Wait();
            }
            ITask* const task = m_pool.m_tasks.back();
            m_pool.m_tasks.pop_back();
            // CancelTask leaves null in the place of a cancelled task; such an entry is dropped
            // and the search goes on.
            if (nullptr != task)
            {
                return task;
            }
        }
    }

    ThreadPool::ThreadPool() : ThreadPool(0)
    {
    }

    // A limit of 0 stands for no practical limit and becomes the largest 32-bit value.
    ThreadPool::ThreadPool(vireo_uint32 in_threadLimit) :
        m_idleThreads(0),
        m_startCount(0),
        m_threadLimit((0 == in_threadLimit) ? VIREO_UINT32_MAX : in_threadLimit),
        m_isStopping(false),
        m_threadEventHandler(nullptr)
    {
    }

    ThreadPool::~ThreadPool()
    {
        if (!m_threads.empty())
        {
            // Joining here could wait for ever on threads nobody stops.
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(
                    1, __func__, __FILE__, __LINE__, "%s",
                    "Need to leak remaining thread objects to prevent attempting to join them!");
            }
            // With its entries null, the vector has no thread objects left to delete, and so none
            // whose destructor would join.
            std::fill(m_threads.begin(), m_threads.end(), nullptr);
        }
    }

    void ThreadPool::Start()
    {
        CriticalSectionLock lock(m_condition);
        VIREO_ASSERT(VIREO_UINT32_MAX != m_startCount);
        // A Stop in progress is still joining the old threads, so a new round waits until that is
        // finished.
        while (m_isStopping)
        {
            m_condition.Wait();
        }
        ++m_startCount;
    }

    void ThreadPool::Stop()
    {
        AutoVector<PooledThread> threads;
        {
            CriticalSectionLock lock(m_condition);
            VIREO_ABORT_ASSERT(m_startCount);
            // After two Starts the first Stop merely lowers the count from 2 to 1 and returns; the
            // second one shuts the pool down.
            if (0 < --m_startCount)
            {
                return;
            }
            // Refuses posts and makes the threads end once the queue is empty.
            m_isStopping = true;
            m_condition.NotifyAll();
            // A thread being made is not in the vector yet: moving the vector
            // now would lose it, and its starter would write into the moved
            // vector.
            while (NewThreadBeingStarted())
            {
                m_condition.Wait();
            }
            // Taken out under the lock but joined outside it, because the threads need the lock to
            // fetch the remaining tasks and to see the stopping flag.
            threads.swap(m_threads);
        }

        for (auto entry = threads.rbegin(); entry != threads.rend(); ++entry)
        {
            if (nullptr != *entry)
            {
                (*entry)->Join();
                // The destructor joins once more, which returns at once because the handle has
                // been reset.
                delete *entry;
                *entry = nullptr;
            }
        }

        CriticalSectionLock lock(m_condition);
        // Set back only after the last join, and this is what releases a Start waiting above.
        m_isStopping = false;
        m_condition.NotifyAll();
    }

    bool ThreadPool::IsStopped() const
    {
        CriticalSectionLock lock(m_condition);
        // While the last Stop is still joining, the count is 0 already but the answer stays false.
        return (0 == m_startCount) && !m_isStopping;
    }

    void ThreadPool::PostTask(ITask& in_task)
    {
        DoPostTask(in_task);
    }

    void ThreadPool::PostTask(ITask* in_task)
    {
        VIREO_ASSERT(in_task);
        DoPostTask(*in_task);
    }

    bool ThreadPool::CancelTask(ITask& in_task)
    {
        CriticalSectionLock lock(m_condition);
        // The search begins at the newest entry, so of a task posted twice the later post is
        // cancelled. A task that a thread has already taken is not found: the result is false and
        // it may still be running.
        const auto entry = std::find(m_tasks.begin(), m_tasks.end(), &in_task);
        if (m_tasks.end() == entry)
        {
            return false;
        }
        *entry = nullptr;
        return true;
    }

    bool ThreadPool::IsSynchronous() const
    {
        return false;
    }

    void ThreadPool::SetThreadEventHandler(ThreadEventHandler in_handler)
    {
        m_threadEventHandler = in_handler;
    }

    ThreadEventHandler ThreadPool::GetThreadEventHandler() const
    {
        return m_threadEventHandler;
    }

    void ThreadPool::DoPostTask(ITask& in_task)
    {
        ExitStop::Arm();
        CriticalSectionLock lock(m_condition);
        if (m_isStopping || (0 == m_startCount))
        {
            VIREO_THROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR,
                                       vireo_wstring(L"CannotPostTaskToInactiveThreadPool")));
        }
        m_tasks.push_front(&in_task);
        // A waiting thread is woken in preference to making one. With none idle and no new thread
        // allowed, the task stays queued until a running thread comes back for it.
        if (0 < m_idleThreads)
        {
            m_condition.Notify();
        }
        else if (ShouldStartNewThread())
        {
            try
            {
                StartNewThread();
            }
            catch (...)
            {
                // The task stays queued for the next thread that is free.
                Impl::TraceCurrentException("DoPostTask", __FILE__, __LINE__);
            }
        }
    }

    bool ThreadPool::NewThreadBeingStarted() const
    {
        // A null last entry is the place kept for a thread that StartNewThread is creating.
        return !m_threads.empty() && (nullptr == m_threads.back());
    }

    bool ThreadPool::ShouldStartNewThread() const
    {
        // The kept place counts towards the limit, so the list cannot outgrow it while a thread is
        // being made.
        return (m_threads.size() < m_threadLimit) && !NewThreadBeingStarted();
    }

    void ThreadPool::StartNewThread()
    {
        VIREO_ASSERT(!NewThreadBeingStarted());
        // This placeholder keeps a second caller from starting a thread at the same time and makes
        // Stop wait for this one.
        m_threads.push_back(nullptr);
        // The caller's lock is given up while the thread is made, so posts and fetches can go on.
        // Both ways out must enter it again, since the caller's scope will leave it.
        m_condition.Leave();
        PooledThread* started = nullptr;
        try
        {
            std::unique_ptr<PooledThread> thread(new PooledThread(*this));
            thread->Start();
            started = thread.release();
        }
        catch (...)
        {
            m_condition.Enter();
            VIREO_ABORT_ASSERT(!m_threads.empty());
            VIREO_ABORT_ASSERT(!m_threads.back());
            m_threads.pop_back();
            if (m_isStopping)
            {
                m_condition.NotifyAll();
            }
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__, "%s",
                                     "Rethrowing current exception");
            }
            throw;
        }
        m_condition.Enter();
        // The last entry is still this call's placeholder: nobody appends while it is there, and
        // Stop does not take the vector.
        m_threads.back() = started;
        if (m_isStopping)
        {
            // Stop may be waiting for the placeholder to be gone, and nothing else announces that.
            m_condition.NotifyAll();
        }
    }
} // namespace Support
} // namespace Vireo
