#ifndef VIREO_SUPPORT_THREADPOOL_H
#define VIREO_SUPPORT_THREADPOOL_H

#include <deque>

#include "Support/AutoThreadEventHandler.h"
#include "Support/AutoVector.h"
#include "Support/ConditionVariable.h"
#include "Support/ITask.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Runs tasks on pooled threads, in posting order. Threads are made on
    // demand, one at a time and only while none is idle, never more than the
    // limit, and live until the final Stop.
    //
    // Start and Stop are counted: posting is allowed from the first Start
    // until the Stop that brings the count back to 0. That Stop lets every
    // queued task run, then joins and deletes every pooled thread on the
    // calling thread; a Start meanwhile waits until it is done.
    //
    // Each pooled thread reports its start and end to the thread-event
    // handler of the pool installed in SingletonWrapperT<ThreadPool>, which
    // must be there before the first post. The handler is set before any
    // post and read without a lock.
    class ThreadPool : public ITask::Runner
    {
    public:
        // No thread limit.
        ThreadPool();

        // At most in_threadLimit threads; 0 means no limit.
        explicit ThreadPool(vireo_uint32 in_threadLimit);

        // A pool that was not stopped leaks its threads rather than join
        // them; queued tasks are not touched.
        ~ThreadPool() override;

        void Start();

        // The Stop without a matching Start ends the process.
        void Stop();

        // True when not started, or when the final Stop has returned.
        bool IsStopped() const;

        // Throws ErrorException "CannotPostTaskToInactiveThreadPool" (nothing
        // is queued) outside Start and the final Stop. When no thread can be
        // made the task stays queued for the next free thread.
        void PostTask(ITask& in_task) override;

        // Asserts a task.
        void PostTask(ITask* in_task);

        bool CancelTask(ITask& in_task) override;

        // False: tasks run on pooled threads.
        bool IsSynchronous() const override;

        void SetThreadEventHandler(ThreadEventHandler in_handler);

        ThreadEventHandler GetThreadEventHandler() const;

    private:
        class PooledThread;

        ThreadPool(const ThreadPool&) = delete;
        ThreadPool& operator=(const ThreadPool&) = delete;

        // The members below are guarded by the lock of m_condition.

        void DoPostTask(ITask& in_task);

        // A null last entry of m_threads: a thread is being made.
        bool NewThreadBeingStarted() const;

        bool ShouldStartNewThread() const;

        // Entered with the lock held once; leaves it while the thread is made.
        void StartNewThread();

        // New tasks enter at the front, threads take from the back; a null
        // entry is a cancelled task.
        std::deque<ITask*> m_tasks;

        AutoVector<PooledThread> m_threads;

        vireo_uint32 m_idleThreads;

        // Its condition wakes idle threads, a waiting Start and a final Stop
        // that waits for a thread being made.
        ConditionVariable m_condition;

        vireo_uint32 m_startCount;

        // VIREO_UINT32_MAX: no limit.
        const vireo_uint32 m_threadLimit;

        bool m_isStopping;

        ThreadEventHandler m_threadEventHandler;
    };
}
}

#endif
