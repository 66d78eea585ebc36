#ifndef VIREO_SUPPORT_CONDITIONALCRITICALSECTIONLOCK_H
#define VIREO_SUPPORT_CONDITIONALCRITICALSECTIONLOCK_H

#include "Support/CriticalSection.h"

namespace Vireo
{
namespace Support
{
    // Holds a critical section for the extent of a scope, but only when the
    // condition given at construction is true; otherwise it does nothing.
    class ConditionalCriticalSectionLock
    {
    public:
        ConditionalCriticalSectionLock(const CriticalSection& in_criticalSection,
                                       bool in_condition) :
            m_criticalSection(in_criticalSection),
            m_isEntered(in_condition)
        {
            if (m_isEntered)
            {
                m_criticalSection.Enter();
            }
        }

        ~ConditionalCriticalSectionLock()
        {
            if (m_isEntered)
            {
                m_criticalSection.Leave();
            }
        }

    private:
        ConditionalCriticalSectionLock(const ConditionalCriticalSectionLock&) = delete;
        ConditionalCriticalSectionLock& operator=(const ConditionalCriticalSectionLock&) = delete;

        const CriticalSection& m_criticalSection;
        const bool m_isEntered;
    };
}
}

#endif
