#include "RUR/StatementMemoryContext.h"

#include <limits>
#include <map>

#include "RUR/IStatement.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURStmtPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint64 MILLISECONDS_PER_SECOND = 1000;

        // At most one context per statement; the map holds no reference.
        std::map<IStatement*, StatementMemoryContext*> g_contextMap;

        const Support::CriticalSection g_criticalSection;
    }

    Support::SharedPtr<StatementMemoryContext> StatementMemoryContext::Create(
        IStatement* in_statement)
    {
        VIREO_ASSERT(in_statement);
        Support::CriticalSectionLock lock(g_criticalSection);
        std::map<IStatement*, StatementMemoryContext*>::iterator it =
            g_contextMap.find(in_statement);
        if (g_contextMap.end() == it)
        {
            // The constructor enters the context into the map.
            return Support::SharedPtr<StatementMemoryContext>(
                new StatementMemoryContext(*in_statement));
        }
        VIREO_ASSERT(g_contextMap[in_statement]);
        StatementMemoryContext* const context = it->second;
        // Counted first, so that a holder releasing outside the lock cannot
        // slip between a test of the count and the new reference.
        if (0 == context->m_refCount.fetch_add(1u, std::memory_order_acq_rel))
        {
            // A release reached 0 and its OnFinalRelease still waits for the
            // lock: it must not end the context handed out here.
            ++context->m_revivals;
        }
        Support::SharedPtr<StatementMemoryContext> result(context);
        context->m_refCount.fetch_sub(1u, std::memory_order_acq_rel);
        return result;
    }

    const Support::CriticalSection& StatementMemoryContext::GetCriticalSection()
    {
        return g_criticalSection;
    }

    StatementMemoryContext::StatementMemoryContext(IStatement& in_statement) :
        m_statement(in_statement),
        m_isCanceled(false),
        m_revivals(0)
    {
        VIREO_ASSERT(!g_contextMap.count(&m_statement));
        g_contextMap[&m_statement] = this;
    }

    StatementMemoryContext::~StatementMemoryContext()
    {
        // Outside the map's lock: the manager takes its own.
        MemoryManager::GetInstance()->CleanupMemoryRecords(this);
    }

    void StatementMemoryContext::OnFinalRelease() const
    {
        {
            Support::CriticalSectionLock lock(g_criticalSection);
            VIREO_ABORT_ASSERT(g_contextMap.count(&m_statement) &&
                               (g_contextMap[&m_statement] == this));
            // Create handed the context out again after this release reached
            // 0: the final release of that holder ends it. Checking the count
            // alone is not enough, since that holder may already have released
            // and ended the context while this thread waited for the lock.
            if (0 != m_revivals)
            {
                --m_revivals;
                return;
            }
            g_contextMap.erase(&m_statement);
        }
        delete this;
    }

    const std::atomic<bool>& StatementMemoryContext::IsCanceled() const
    {
        return m_isCanceled;
    }

    const void* StatementMemoryContext::GetQuerySpecificID() const
    {
        return this;
    }

    vireo_uint32 StatementMemoryContext::GetQueryTimeOut() const
    {
        const vireo_uint64 seconds =
            m_statement.GetProperty(RUR_STMT_QUERY_TIMEOUT)->GetUIntNativeValue();
        const vireo_uint64 limit = std::numeric_limits<vireo_uint32>::max();
        // Saturated: a wrapped product would be a short, wrong time-out.
        if (seconds > limit / MILLISECONDS_PER_SECOND)
        {
            return static_cast<vireo_uint32>(limit);
        }
        return static_cast<vireo_uint32>(seconds * MILLISECONDS_PER_SECOND);
    }

    void StatementMemoryContext::SetCancelFlag(bool in_isCanceled)
    {
        m_isCanceled.store(in_isCanceled);
    }
}
}
