#include "Support/ConditionVariable.h"

#include <cerrno>
#include <climits>

#include "Support/PlatformAbstraction/Futex.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        const vireo_int32 MILLIS_PER_SECOND = 1000;
        const vireo_int32 NANOS_PER_MICRO = 1000;
        const vireo_int32 NANOS_PER_SECOND = 1000000000;

        // Counts a waiter for the extent of a wait call.
        class AutoIncDec
        {
        public:
            explicit AutoIncDec(vireo_uint32& in_toModify) : m_toModify(in_toModify)
            {
                VIREO_ABORT_ASSERT(in_toModify != VIREO_UINT32_MAX);
                ++m_toModify;
            }

            ~AutoIncDec()
            {
                VIREO_ABORT_ASSERT(m_toModify);
                --m_toModify;
            }

        private:
            vireo_uint32& m_toModify;
        };
    } // namespace

    ConditionVariable::ConditionVariable() : m_sequence(0), m_waitCount(0), m_notifyCount(0)
    {
    }

    ConditionVariable::~ConditionVariable()
    {
        VIREO_ABORT_ASSERT(!m_waitCount);
    }

    int ConditionVariable::SleepUntilSignalled(const timespec* in_deadline) const
    {
        // Read under the section, which every signal holds too: a signal
        // between the leave and the sleep changes the word, and the sleep
        // returns at once.
        const int sequence = m_sequence.load(std::memory_order_relaxed);
        const unsigned int depth = LeaveForWait();
        const int result = Impl::FutexWait(m_sequence, sequence, in_deadline, true);
        ReturnFromWait(depth);
        return result;
    }

    void ConditionVariable::Signal(int in_threads) const
    {
        m_sequence.fetch_add(1, std::memory_order_relaxed);
        Impl::FutexWake(m_sequence, in_threads);
    }

    void ConditionVariable::Wait() const
    {
        AutoIncDec waiting(m_waitCount);
        for (;;)
        {
            SleepUntilSignalled(nullptr);
            if (0 < m_notifyCount)
            {
                --m_notifyCount;
                return;
            }
        }
    }

    bool ConditionVariable::Wait(vireo_uint32 in_milliseconds) const
    {
        if (0 == in_milliseconds)
        {
            Wait();
            return true;
        }

        AutoIncDec waiting(m_waitCount);
        timeval now;
        VIREO_ABORT_ASSERT(!gettimeofday(&now, nullptr));
        const timespec deadline = ComputeDeadline(now, in_milliseconds);
        for (;;)
        {
            if (ETIMEDOUT == SleepUntilSignalled(&deadline))
            {
                // A notification granted meanwhile stays for the next waiter.
                return false;
            }
            if (0 < m_notifyCount)
            {
                --m_notifyCount;
                return true;
            }
        }
    }

    // With nobody waiting there is nobody to wake: no system call. A waiter
    // counts itself under the section before it reads the word, so none is
    // missed.
    void ConditionVariable::Notify() const
    {
        if (0 == m_waitCount)
        {
            return;
        }
        if (m_notifyCount < m_waitCount)
        {
            ++m_notifyCount;
        }
        Signal(1);
    }

    void ConditionVariable::NotifyAll() const
    {
        if (0 == m_waitCount)
        {
            return;
        }
        m_notifyCount = m_waitCount;
        Signal(INT_MAX);
    }

    timespec ConditionVariable::ComputeDeadline(const timeval& in_now,
                                                vireo_uint32 in_milliseconds)
    {
        // At most (999,999 + 999,000) * 1000, which fits 32 signed bits.
        const vireo_int32 nanos =
            (static_cast<vireo_int32>(in_now.tv_usec) +
             static_cast<vireo_int32>(in_milliseconds % MILLIS_PER_SECOND) * NANOS_PER_MICRO) *
            NANOS_PER_MICRO;
        timespec deadline;
        deadline.tv_sec = in_now.tv_sec + static_cast<time_t>(in_milliseconds / MILLIS_PER_SECOND) +
                          nanos / NANOS_PER_SECOND;
        deadline.tv_nsec = nanos % NANOS_PER_SECOND;
        return deadline;
    }
} // namespace Support
} // namespace Vireo
