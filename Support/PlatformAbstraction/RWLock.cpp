#include "Support/RWLock.h"

#include <cerrno>

#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // in_reason names the failed call and takes its result.
        void AbortUnless(int in_result, const char* in_function, int in_line,
                         const char* in_reason)
        {
            if (__builtin_expect(0 != in_result, 0))
            {
                Impl::abort_helper scope(in_function, __FILE__, in_line, in_reason);
                scope.OutputAbortMessage(in_reason, in_result);
            }
        }
    } // namespace

    RWLock::RWLock()
    {
        const int result = pthread_rwlock_init(&m_lock, nullptr);
        if (0 != result)
        {
            errno = result;
            if (::Vireo::vireo_trace_mode)
            {
                ::Vireo::vireo_trace(1, __func__, __FILE__, __LINE__,
                                     "pthread_rwlock_init() failed:");
            }
            VIREO_THROW_BAD_ALLOC();
        }
    }

    RWLock::~RWLock()
    {
        AbortUnless(pthread_rwlock_destroy(&m_lock), __func__, __LINE__,
                    "pthread_rwlock_destroy() failed with %d");
    }

    void RWLock::AcquireRead() const
    {
        AbortUnless(pthread_rwlock_rdlock(&m_lock), __func__, __LINE__,
                    "pthread_rwlock_rdlock() failed with %d");
    }

    void RWLock::AcquireWrite() const
    {
        AbortUnless(pthread_rwlock_wrlock(&m_lock), __func__, __LINE__,
                    "pthread_rwlock_wrlock() failed with %d");
    }

    void RWLock::ReleaseRead() const
    {
        AbortUnless(pthread_rwlock_unlock(&m_lock), __func__, __LINE__,
                    "pthread_rwlock_unlock() failed with %d");
    }

    void RWLock::ReleaseWrite() const
    {
        AbortUnless(pthread_rwlock_unlock(&m_lock), __func__, __LINE__,
                    "pthread_rwlock_unlock() failed with %d");
    }
} // namespace Support
} // namespace Vireo
