#include "Support/CriticalSection.h"

#include <ctime>

#include "Support/PlatformAbstraction/Futex.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    CriticalSection::CriticalSection() : m_state(FREE), m_holder(NO_HOLDER), m_depth(0)
    {
    }

    CriticalSection::~CriticalSection()
    {
        if (FREE != m_state.load(std::memory_order_acquire))
        {
            Impl::abort_helper scope("~CriticalSection", __FILE__, __LINE__,
                                     "\"Assertion Failed: %s\", \"no thread holds the section destroyed\"");
            scope.OutputAbortMessage("Assertion Failed: %s", "no thread holds the section destroyed");
        }
    }

    bool CriticalSection::WaitToEnter(const timespec* in_deadline) const
    {
        // Marked as waited for, so that the holder's leave wakes a sleeper;
        // one more look once the time ran out: a leave at the deadline counts.
        bool timedOut = false;
        while (FREE != m_state.exchange(HELD_WITH_WAITERS, std::memory_order_acquire))
        {
            if (timedOut)
            {
                return false;
            }
            timedOut = (ETIMEDOUT == Impl::FutexWait(m_state, HELD_WITH_WAITERS, in_deadline));
        }
        return true;
    }

    void CriticalSection::WakeOneWaiter() const
    {
        Impl::FutexWake(m_state, 1);
    }

    bool CriticalSection::TryEnterFor(unsigned int in_milliseconds) const
    {
        if (TryEnter())
        {
            return true;
        }
        // On the monotonic clock: a change of the wall clock neither ends the
        // wait early nor stretches it.
        timespec deadline = {};
        VIREO_ABORT_ASSERT(!clock_gettime(CLOCK_MONOTONIC, &deadline));
        const long long nanoseconds =
            static_cast<long long>(deadline.tv_nsec) + static_cast<long long>(in_milliseconds % 1000) * 1000000LL;
        deadline.tv_sec += static_cast<time_t>(in_milliseconds / 1000 + nanoseconds / 1000000000LL);
        deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
        if (!WaitToEnter(&deadline))
        {
            return false;
        }
        TakeOver(pthread_self());
        return true;
    }

    unsigned int CriticalSection::LeaveForWait() const
    {
        if (!IsHeldBy(pthread_self()))
        {
            AbortLeave(__FILE__, __LINE__);
        }
        const unsigned int depth = m_depth;
        m_depth = 0;
        Release();
        return depth;
    }

    void CriticalSection::ReturnFromWait(unsigned int in_depth) const
    {
        if (!TryTake())
        {
            WaitToEnter(nullptr);
        }
        TakeOver(pthread_self());
        m_depth = in_depth;
    }

    void CriticalSection::AbortLeave(const char* in_file, int in_line)
    {
        Impl::abort_helper scope("Leave", in_file, in_line,
                                 "\"Assertion Failed: %s\", \"the thread that leaves holds the section\"");
        scope.OutputAbortMessage("Assertion Failed: %s", "the thread that leaves holds the section");
    }
} // namespace Support
} // namespace Vireo
