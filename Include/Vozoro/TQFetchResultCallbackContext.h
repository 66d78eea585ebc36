#ifndef VIREO_VOZORO_TQFETCHRESULTCALLBACKCONTEXT_H
#define VIREO_VOZORO_TQFETCHRESULTCALLBACKCONTEXT_H

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"
#include "Vozoro/TQConstants.h"

namespace Vireo
{
namespace Vozoro
{
    class TQClient;
    struct TQExecutionContext;

    // What the prefetching thread's fill callback needs, and the count of
    // pages it filled that the result set has not taken yet. The lock guards
    // the count only and is never held with another lock.
    struct TQFetchResultCallbackContext
    {
        TQClient* m_client = nullptr;
        TQExecutionContext* m_context = nullptr;
        Support::ILogger* m_log = nullptr;
        Support::CriticalSection m_criticalSection;
        vireo_uint32 m_numBuffersToConsume = 0;
        // A page failed: no further request goes out, as no other road
        // repeats a request the client gave up on. Filling thread only.
        bool m_hasFailed = false;

        void FilledOneBuffer()
        {
            Support::CriticalSectionLock lock(m_criticalSection);
            ++m_numBuffersToConsume;
            LogCount();
        }

        void ConsumedOneBuffer()
        {
            Support::CriticalSectionLock lock(m_criticalSection);
            if (0 < m_numBuffersToConsume)
            {
                --m_numBuffersToConsume;
            }
            LogCount();
        }

        bool HasBuffersToConsume()
        {
            Support::CriticalSectionLock lock(m_criticalSection);
            return 0 != m_numBuffersToConsume;
        }

    private:
        void LogCount()
        {
            INFO_LOG(m_log, TQ_LOG_COMPONENT, "TQFetchResultCallbackContext", "LogCount",
                     "Number of buffers available to consume %lu.",
                     static_cast<unsigned long>(m_numBuffersToConsume));
        }
    };
}
}

#endif
