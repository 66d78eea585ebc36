#include "Support/Semaphore.h"

#include <sys/time.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "Support/ConditionVariable.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    static_assert(Semaphore::MAX_COUNT == SEM_VALUE_MAX, "the platform semaphore's maximum");

    namespace
    {
        // A wait that failed other than by time-out: not a success.
        bool TraceFailedWait(const char* in_call, int in_error)
        {
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(1, "Down", __FILE__, __LINE__, "%s() failed with %d", in_call,
                                     in_error);
            }
            return false;
        }
    } // namespace

    Semaphore::Semaphore()
    {
        Init(0);
    }

    Semaphore::Semaphore(vireo_uint32 in_initialCount)
    {
        if (MAX_COUNT < in_initialCount)
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_SEM_MAX_VALUE)));
        }
        Init(in_initialCount);
    }

    Semaphore::~Semaphore()
    {
        sem_destroy(&m_semaphore);
    }

    bool Semaphore::Down() const
    {
        while (0 != sem_wait(&m_semaphore))
        {
            if (EINTR != errno)
            {
                return TraceFailedWait("sem_wait", errno);
            }
        }
        return true;
    }

    bool Semaphore::Down(vireo_uint32 in_milliseconds) const
    {
        // sem_timedwait measures against the wall clock.
        timeval now;
        gettimeofday(&now, nullptr);
        const timespec deadline = ConditionVariable::ComputeDeadline(now, in_milliseconds);
        while (0 != sem_timedwait(&m_semaphore, &deadline))
        {
            if (ETIMEDOUT == errno)
            {
                return false;
            }
            if (EINTR != errno)
            {
                return TraceFailedWait("sem_timedwait", errno);
            }
        }
        return true;
    }

    bool Semaphore::TryDown() const
    {
        while (0 != sem_trywait(&m_semaphore))
        {
            if (EINTR != errno)
            {
                return false;
            }
        }
        return true;
    }

    void Semaphore::Up() const
    {
        if (0 != sem_post(&m_semaphore))
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_SEM_MAX_VALUE)));
        }
    }

    void Semaphore::Init(vireo_uint32 in_initialCount)
    {
        if (0 != sem_init(&m_semaphore, 0, in_initialCount))
        {
            const std::vector<vireo_wstring> params(1, vireo_strerror(errno));
            VIREO_THROW(SupportException(SupportError(VE_ERR_SEM_INIT), params));
        }
    }
} // namespace Support
} // namespace Vireo
