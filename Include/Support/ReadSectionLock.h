#ifndef VIREO_SUPPORT_READSECTIONLOCK_H
#define VIREO_SUPPORT_READSECTIONLOCK_H

#include "Support/RWLock.h"

namespace Vireo
{
namespace Support
{
    // Holds the read side of a reader-writer lock for the extent of a scope.
    class ReadSectionLock
    {
    public:
        explicit ReadSectionLock(const RWLock& in_lock) : m_lock(in_lock) { m_lock.AcquireRead(); }

        ~ReadSectionLock() { m_lock.ReleaseRead(); }

    private:
        ReadSectionLock(const ReadSectionLock&) = delete;
        ReadSectionLock& operator=(const ReadSectionLock&) = delete;

        const RWLock& m_lock;
    };
}
}

#endif
