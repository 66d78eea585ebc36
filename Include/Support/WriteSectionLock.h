#ifndef VIREO_SUPPORT_WRITESECTIONLOCK_H
#define VIREO_SUPPORT_WRITESECTIONLOCK_H

#include "Support/RWLock.h"

namespace Vireo
{
namespace Support
{
    // Holds the write side of a reader-writer lock for the extent of a scope.
    class WriteSectionLock
    {
    public:
        explicit WriteSectionLock(const RWLock& in_lock) : m_lock(in_lock) { m_lock.AcquireWrite(); }

        ~WriteSectionLock() { m_lock.ReleaseWrite(); }

    private:
        WriteSectionLock(const WriteSectionLock&) = delete;
        WriteSectionLock& operator=(const WriteSectionLock&) = delete;

        const RWLock& m_lock;
    };
}
}

#endif
