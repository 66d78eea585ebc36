#ifndef VIREO_SUPPORT_CONDITIONVARIABLE_H
#define VIREO_SUPPORT_CONDITIONVARIABLE_H

#include <atomic>

#include <sys/time.h>
#include <time.h>

#include "Support/CriticalSection.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // A critical section with a condition attached (a futex word that each
    // signal changes). Waiters and granted notifications are counted here,
    // so a wake-up nobody was granted sends the thread back to waiting, and
    // a notification is never granted to more threads than are waiting (one
    // made while nobody waits is lost).
    //
    // Every operation but construction and destruction must run with the
    // section entered exactly once by the calling thread.
    class ConditionVariable : public CriticalSection
    {
    public:
        ConditionVariable();

        // Ends the process when a thread is still waiting.
        virtual ~ConditionVariable();

        // Waits until a notification is granted to this thread.
        void Wait() const;

        // As Wait() with a limit in milliseconds (0: no limit, then true).
        // False on time-out; a notification granted meanwhile stays pending
        // for the next waiter.
        bool Wait(vireo_uint32 in_milliseconds) const;

        // Grants one notification if fewer are pending than threads wait.
        void Notify() const;

        // Grants one notification to every thread waiting now.
        void NotifyAll() const;

        // The absolute real-time deadline in_milliseconds after in_now.
        static timespec ComputeDeadline(const timeval& in_now, vireo_uint32 in_milliseconds);

    private:
        // Leaves the section, sleeps until a signal or the absolute real-time
        // deadline (none: no limit), and enters again: ETIMEDOUT once the
        // deadline passed, else 0 (signalled, or woken for no reason).
        int SleepUntilSignalled(const timespec* in_deadline) const;

        // Wakes up to in_threads sleepers. Under the section.
        void Signal(int in_threads) const;

        mutable std::atomic<int> m_sequence;
        mutable vireo_uint32 m_waitCount;
        mutable vireo_uint32 m_notifyCount;
    };
}
}

#endif
