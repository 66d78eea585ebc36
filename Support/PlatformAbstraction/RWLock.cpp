#include "Support/RWLock.h"

#include <cerrno>
#include <stdexcept>

#include "Support/Vireo.h"
#include "Support/vireo_string.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    RWLock::RWLock()
    {
        const int result = pthread_rwlock_init(&m_lock, nullptr);
        if (ENOMEM == result)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        if (0 != result)
        {
            VIREO_THROW(std::runtime_error(FormatString(
                "Vireo::Support::RWLock::RWLock(): pthread_rwlock_init() failed: (%d) %s", result,
                vireo_strerror(result).c_str())));
        }
    }

    RWLock::~RWLock()
    {
        VIREO_ABORT_ASSERT(!pthread_rwlock_destroy(&m_lock));
    }

    void RWLock::EnterRead() const
    {
        const int result = pthread_rwlock_rdlock(&m_lock);
        if (0 != result)
        {
            vireo_abort(__func__, __FILE__, __LINE__, "pthread_rwlock_rdlock() failed with %d",
                        result);
        }
    }

    void RWLock::EnterWrite() const
    {
        const int result = pthread_rwlock_wrlock(&m_lock);
        if (0 != result)
        {
            vireo_abort(__func__, __FILE__, __LINE__, "pthread_rwlock_wrlock() failed with %d",
                        result);
        }
    }

    void RWLock::Leave() const
    {
        const int result = pthread_rwlock_unlock(&m_lock);
        if (0 != result)
        {
            vireo_abort(__func__, __FILE__, __LINE__, "pthread_rwlock_unlock() failed with %d",
                        result);
        }
    }
} // namespace Support
} // namespace Vireo
