#ifndef VIREO_SUPPORT_RWLOCK_H
#define VIREO_SUPPORT_RWLOCK_H

#include <pthread.h>

namespace Vireo
{
namespace Support
{
    // A reader-writer lock over one POSIX read-write lock. Many readers or one
    // writer hold it; a failing lock or unlock is a broken invariant and ends
    // the process.
    class RWLock
    {
    public:
        // Throws std::bad_alloc or std::runtime_error when the lock cannot be
        // created.
        RWLock();

        ~RWLock();

        void EnterRead() const;

        void EnterWrite() const;

        // Leaves whichever side the calling thread holds.
        void Leave() const;

    private:
        RWLock(const RWLock&) = delete;
        RWLock& operator=(const RWLock&) = delete;

        mutable pthread_rwlock_t m_lock;
    };
}
}

#endif
