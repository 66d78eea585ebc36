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

    // Holds the read side of a reader-writer lock for the extent of a scope.
    class ReadSectionLock
    {
    public:
        explicit ReadSectionLock(const RWLock& in_lock) : m_lock(in_lock) { m_lock.EnterRead(); }

        ~ReadSectionLock() { m_lock.Leave(); }

    private:
        ReadSectionLock(const ReadSectionLock&) = delete;
        ReadSectionLock& operator=(const ReadSectionLock&) = delete;

        const RWLock& m_lock;
    };

    // Holds the write side of a reader-writer lock for the extent of a scope.
    class WriteSectionLock
    {
    public:
        explicit WriteSectionLock(const RWLock& in_lock) : m_lock(in_lock) { m_lock.EnterWrite(); }

        ~WriteSectionLock() { m_lock.Leave(); }

    private:
        WriteSectionLock(const WriteSectionLock&) = delete;
        WriteSectionLock& operator=(const WriteSectionLock&) = delete;

        const RWLock& m_lock;
    };
}
}

#endif
