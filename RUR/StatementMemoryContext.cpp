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
        return Support::SharedPtr<StatementMemoryContext>(it->second);
    }

    const Support::CriticalSection& StatementMemoryContext::GetCriticalSection()
    {
        return g_criticalSection;
    }

    StatementMemoryContext::StatementMemoryContext(IStatement& in_statement) :
        m_statement(in_statement),
        m_isCanceled(false)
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
            // Create may have handed the context out again after the count
            // reached 0 and before this thread took the lock.
            if (HasReferences())
            {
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
