#ifndef VIREO_ODBC_ODBCTASKCONTAINER_H
#define VIREO_ODBC_ODBCTASKCONTAINER_H

#include <atomic>

#include "ODBC/ExportCallCount.h"
#include "Support/ConditionVariable.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace ODBC
{
    class IODBCTask;

    // The part of a connection or statement that serialises the calls made on
    // it: the task of a pending asynchronous call, the handle's asynchronous-
    // enable attribute and the mark of a running synchronous call.
    //
    // Lock order: the container's lock (the critical section of its condition)
    // before a task's own lock; OnTaskStarted and OnTaskFinished run with the
    // container's lock held. The pending task and the synchronous mark are read
    // and written only under the container's lock. The export calls are
    // counted (ExportCallCount) on every road and also while one waits for a
    // lock, so that a release on another thread sees them.
    class ODBCTaskContainer : public ExportCallCount
    {
    public:
        ODBCTaskContainer();

        // Destroys a task that is still installed, without notification: the
        // derived handle has removed it with SetTask(nullptr) where its count
        // matters.
        virtual ~ODBCTaskContainer();

        // The handle's log.
        virtual Support::ILogger* GetLog() const = 0;

        // A task was installed on an empty container. May throw: the new task
        // is then destroyed and nothing is installed.
        virtual void OnTaskStarted();

        // The installed task was removed.
        virtual void OnTaskFinished();

        // Installs or removes (null) the pending task, destroying the previous
        // one; takes ownership of in_task. Called with the container's lock
        // held and never during a synchronous call. Returns in_task.
        IODBCTask* SetTask(IODBCTask* in_task);

        // The asynchronous-enable attribute. Switching it on while
        // asynchronous execution is disabled driver-wide throws HYC00
        // "SetAsyncEnabNotSupported" and keeps the value.
        void SetExecutionModeAtomic(bool in_asynchronous);

        // Under the container's lock.
        bool IsAsyncEnabled() const
        {
            return m_isAsyncEnabled;
        }

        // The container's lock and the condition that waiters for the end of
        // a synchronous call wait on.
        const Support::ConditionVariable& GetCondition() const
        {
            return m_condition;
        }

        // Under the container's lock: the pending task, or null.
        IODBCTask* GetTask() const
        {
            return m_task;
        }

        // Under the container's lock.
        bool IsOperationExecutingSynchronously() const
        {
            return m_operationExecutingSynchronously;
        }

        // Without the container's lock: whether a task was installed or a
        // synchronous call marked when last looked at under it. Only for a
        // call that the handle's own lock serialises with both, and that
        // refuses to run beside them as the driver manager should have.
        bool IsBusyUnlocked() const
        {
            return m_isBusy.load(std::memory_order_relaxed);
        }

        // Under the container's lock: marks the start or the end of a
        // synchronous call; the end wakes every waiter.
        void MarkSynchronousOperation(bool in_isExecuting);

        // Under the container's lock: waits while a synchronous call of
        // another thread runs. The calling thread must hold the lock once.
        void WaitForSynchronousOperation() const;

        // Under the container's lock: whether the pending task has not yet
        // finished on the pool, so that the handle must not be released.
        bool IsTaskRunning() const;

        // Under the container's lock, before the handle is released: removes a
        // finished task as SetTask(nullptr) does.
        void RemoveFinishedTask();

        // Whether an export call (beyond in_ownCalls, the asking release's
        // own), a task not yet finished or a synchronous call of the
        // dispatcher runs on the handle, which must then not be released.
        // Takes the container's lock only when no export call runs: a call
        // may hold it as long as its work runs, and a release asks with the
        // HandleCallGate closed.
        bool HasCallInProgress(vireo_uint32 in_ownCalls = 0) const;

    private:
        ODBCTaskContainer(const ODBCTaskContainer&) = delete;
        ODBCTaskContainer& operator=(const ODBCTaskContainer&) = delete;

        Support::ConditionVariable m_condition;

        // Owned.
        IODBCTask* m_task;

        bool m_isAsyncEnabled;

        bool m_operationExecutingSynchronously;

        // A task installed or a synchronous call marked (the two never hold
        // at once), written under the lock beside them.
        std::atomic<bool> m_isBusy;
    };
}
}

#endif
