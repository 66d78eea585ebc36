#include "Support/CriticalSection.h"

#include <cerrno>
#include <ctime>
#include <new>
#include <stdexcept>

#include "Support/Vireo.h"
#include "Support/vireo_string.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The attributes every critical section of the process is created
        // with: made by the first construction, destroyed at process exit.
        class PThreadMutexAttr
        {
        public:
            PThreadMutexAttr()
            {
                const int result = pthread_mutexattr_init(&m_attr);
                if (ENOMEM == result)
                {
                    VIREO_THROW_BAD_ALLOC();
                }
                VIREO_ASSERT(!result);
                VIREO_ABORT_ASSERT(!pthread_mutexattr_settype(&m_attr, PTHREAD_MUTEX_RECURSIVE));
            }

            ~PThreadMutexAttr() { VIREO_ABORT_ASSERT(!pthread_mutexattr_destroy(&m_attr)); }

            pthread_mutexattr_t m_attr;
        };

        void InitPThreadMutex(pthread_mutex_t& out_mutex)
        {
            static PThreadMutexAttr s_attr;

            const int result = pthread_mutex_init(&out_mutex, &s_attr.m_attr);
            if (ENOMEM == result)
            {
                VIREO_THROW_BAD_ALLOC();
            }
            if (0 != result)
            {
                VIREO_THROW(std::runtime_error(FormatString(
                    "Vireo::Support::CriticalSection::CriticalSection(): pthread_mutex_init() "
                    "failed: (%d) %s",
                    result, vireo_strerror(result).c_str())));
            }
        }
    } // namespace

    CriticalSection::CriticalSection()
    {
        InitPThreadMutex(m_criticalSection);
    }

    CriticalSection::~CriticalSection()
    {
        VIREO_ABORT_ASSERT(!pthread_mutex_destroy(&m_criticalSection));
    }

    bool CriticalSection::TryEnterFor(unsigned int in_milliseconds) const
    {
        // On the monotonic clock: a change of the wall clock neither ends the
        // wait early nor stretches it.
        timespec deadline = {};
        VIREO_ABORT_ASSERT(!clock_gettime(CLOCK_MONOTONIC, &deadline));
        const long long nanoseconds =
            static_cast<long long>(deadline.tv_nsec) + static_cast<long long>(in_milliseconds % 1000) * 1000000LL;
        deadline.tv_sec += static_cast<time_t>(in_milliseconds / 1000 + nanoseconds / 1000000000LL);
        deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
        const int result = pthread_mutex_clocklock(&m_criticalSection, CLOCK_MONOTONIC, &deadline);
        if (__builtin_expect(0 == result, 1))
        {
            return true;
        }
        if (ETIMEDOUT != result)
        {
            AbortTryEnter(__FILE__, __LINE__);
        }
        return false;
    }

    void CriticalSection::AbortEnter(const char* in_file, int in_line)
    {
        Impl::abort_helper scope(
            "Enter", in_file, in_line,
            "\"Assertion Failed: %s\", \"!pthread_mutex_lock(&m_criticalSection)\"");
        scope.OutputAbortMessage("Assertion Failed: %s", "!pthread_mutex_lock(&m_criticalSection)");
    }

    void CriticalSection::AbortLeave(const char* in_file, int in_line)
    {
        Impl::abort_helper scope(
            "Leave", in_file, in_line,
            "\"Assertion Failed: %s\", \"!pthread_mutex_unlock(&m_criticalSection)\"");
        scope.OutputAbortMessage("Assertion Failed: %s",
                                 "!pthread_mutex_unlock(&m_criticalSection)");
    }

    void CriticalSection::AbortTryEnter(const char* in_file, int in_line)
    {
        Impl::abort_helper scope(
            "TryEnter", in_file, in_line,
            "\"Assertion Failed: %s\", \"EBUSY == pthread_mutex_trylock(&m_criticalSection)\"");
        scope.OutputAbortMessage("Assertion Failed: %s",
                                 "EBUSY == pthread_mutex_trylock(&m_criticalSection)");
    }
} // namespace Support
} // namespace Vireo
