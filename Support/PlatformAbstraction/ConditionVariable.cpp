#include "Support/ConditionVariable.h"

#include <cerrno>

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

        [[noreturn]] void AbortWaitFailed(const char* in_function, const char* in_call,
                                          int in_error)
        {
            const std::string text = vireo_strerror(in_error);
            Impl::abort_helper scope(in_function, __FILE__, __LINE__, "%s() failed: (%d) %s");
            scope.OutputAbortMessage("%s() failed: (%d) %s", in_call, in_error, text.c_str());
        }
    } // namespace

    ConditionVariable::ConditionVariable() : m_waitCount(0), m_notifyCount(0)
    {
        if (0 != pthread_cond_init(&m_condVariable, nullptr))
        {
            vireo_trace(1, __func__, __FILE__, __LINE__, "pthread_cond_init() failed:");
            VIREO_THROW_BAD_ALLOC();
        }
    }

    ConditionVariable::~ConditionVariable()
    {
        VIREO_ABORT_ASSERT(!m_waitCount);
        VIREO_ABORT_ASSERT(!pthread_cond_destroy(&m_condVariable));
    }

    void ConditionVariable::Wait() const
    {
        AutoIncDec waiting(m_waitCount);
        for (;;)
        {
            const int result = pthread_cond_wait(&m_condVariable, &m_criticalSection);
            if (0 != result)
            {
                AbortWaitFailed(__func__, "pthread_cond_wait", result);
            }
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
            const int result =
                pthread_cond_timedwait(&m_condVariable, &m_criticalSection, &deadline);
            if (ETIMEDOUT == result)
            {
                // A notification granted meanwhile stays for the next waiter.
                return false;
            }
            if (0 != result)
            {
                AbortWaitFailed(__func__, "pthread_cond_timedwait", result);
            }
            if (0 < m_notifyCount)
            {
                --m_notifyCount;
                return true;
            }
        }
    }

    void ConditionVariable::Notify() const
    {
        if (m_notifyCount < m_waitCount)
        {
            VIREO_ABORT_ASSERT(m_notifyCount != VIREO_UINT32_MAX);
            ++m_notifyCount;
        }
        VIREO_ABORT_ASSERT(!pthread_cond_signal(&m_condVariable));
    }

    void ConditionVariable::NotifyAll() const
    {
        m_notifyCount = m_waitCount;
        VIREO_ABORT_ASSERT(!pthread_cond_broadcast(&m_condVariable));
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
