/*
 * Entering in the constructor and leaving in the destructor pairs the two calls on every way out
 * of a scope, a caught exception included.
 */
#ifndef VIREO_SUPPORT_CRITICALSECTIONLOCK_H
#define VIREO_SUPPORT_CRITICALSECTIONLOCK_H

#include "Support/CriticalSection.h"

namespace Vireo
{
namespace Support
{
    // Holds a critical section for the extent of a scope.
    class CriticalSectionLock
    {
    public:
        explicit CriticalSectionLock(const CriticalSection& in_criticalSection) :
            m_criticalSection(in_criticalSection)
        {
            m_criticalSection.Enter();
        }

        ~CriticalSectionLock()
        {
            m_criticalSection.Leave();
        }

    private:
        // A copy would call Leave a second time for a single Enter.
        CriticalSectionLock(const CriticalSectionLock&) = delete;
        CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

        // Held by reference, so the section must outlive the lock.
        const CriticalSection& m_criticalSection;
    };
}
}

#endif
