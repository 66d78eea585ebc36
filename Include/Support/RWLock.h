#ifndef VIREO_SUPPORT_RWLOCK_H
#define VIREO_SUPPORT_RWLOCK_H

#include <pthread.h>

namespace Vireo
{
namespace Support
{
    // A process-private reader-writer lock: many readers or one writer. A
    // failing acquire, release or destroy is misuse of the lock and ends the
    // process.
    class RWLock
    {
    public:
        // Throws std::bad_alloc when the lock cannot be made.
        RWLock();

        ~RWLock();

        void AcquireRead() const;

        void AcquireWrite() const;

        void ReleaseRead() const;

        void ReleaseWrite() const;

    private:
        RWLock(const RWLock&) = delete;
        RWLock& operator=(const RWLock&) = delete;

        mutable pthread_rwlock_t m_lock;
    };
}
}

#endif
