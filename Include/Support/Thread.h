#ifndef VIREO_SUPPORT_THREAD_H
#define VIREO_SUPPORT_THREAD_H

#include <pthread.h>

#include "Support/CriticalSection.h"
#include "Support/ExitStop.h"

namespace Vireo
{
namespace Support
{
    class INotifiable;

    // A joinable worker thread: a subclass supplies the work (DoExecute) and,
    // optionally, a way to make it return early (DoStop). Exceptions never
    // leave the thread: one escaping DoExecute is traced and dropped.
    //
    // Idle -> Start -> running -> the work ends or Stop -> Join -> idle.
    // Start is refused only while the running flag is set, and Stop clears
    // that flag at once, before the work has returned. A new Start replaces
    // the stored handle, so a caller must Join a stopped or finished thread
    // before it starts it again; otherwise two workers could run on one
    // object and the first would never be joined.
    //
    // DoStop runs with the thread's lock held. The lock is recursive, so
    // DoStop may call back into this object, but it must never wait for the
    // worker: the worker needs the lock to finish.
    //
    // The destructor joins: destroying a thread whose work is under way waits
    // until the work returns. That join comes after the subclass part is
    // gone, though, and a worker that has not yet called DoExecute would then
    // call a pure virtual function: a subclass must Stop (when needed) and
    // Join in its own destructor.
    //
    // A process that exits while the work runs stops it first (ExitStop);
    // a worker that would start after that does no work.
    class Thread
    {
    public:
        // The listener (not owned, may be null) is told on the worker thread,
        // outside the lock, each time the work ends.
        explicit Thread(INotifiable* in_listener);

        virtual ~Thread();

        // Throws ProductException "ThreadAlreadyStarted" while running (the
        // thread is unchanged) and "ThreadCreationFailed" with the system's
        // error text when no thread can be made (the object stays idle).
        void Start();

        // When running: calls DoStop under the lock and clears the running
        // flag. Otherwise calls nothing.
        void Stop();

        // Waits for the thread to end and forgets it. Returns at once when
        // there is no thread or another Join is already waiting.
        void Join();

        // The running flag, read under the thread's lock: set by Start,
        // cleared by Stop and when the work ends.
        bool IsRunning() const;

        // The calling thread's identifier.
        static pthread_t GetThreadId();

        // Runs in_function(in_argument) on a new detached thread. Throws
        // ProductException "ThreadAttributeCreationFailed" or
        // "ThreadCreationFailed"; an exception escaping in_function ends the
        // process.
        static void StartDetachedThread(void (*in_function)(void*), void* in_argument);

    protected:
        // The thread's work.
        virtual void DoExecute() = 0;

        // Asks the running work to return early; the base does nothing.
        virtual void DoStop();

        // False for a thread that waits for work between its tasks (a pooled
        // one): a process exit waits for its tasks (ExitStop::Work), not for
        // it.
        virtual bool IsWorkWhileRunning() const;

        // Ends the process with "Unexpected exception occurred: %s" and the
        // message of the exception in flight. Call only inside a catch
        // handler.
        [[noreturn]] static void AbortOnUnexpectedException(const char* in_function);

    private:
        friend class ExitStop;

        Thread(const Thread&) = delete;
        Thread& operator=(const Thread&) = delete;

        // The body run on the new thread.
        void Execute();

        static void* StartThreadFunction(void* in_thread);

        CriticalSection m_lock;

        // Zero when there is no thread or it has been joined.
        pthread_t m_threadHandle;

        INotifiable* const m_listener;

        bool m_isJoining;

        bool m_isRunning;

        // In the list of running workers that a process exit stops.
        ExitStop::Link m_exitLink;
    };
}
}

#endif
