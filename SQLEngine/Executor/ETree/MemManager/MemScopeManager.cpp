#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"

#include <algorithm>

#include "SQLEngine/Executor/ETree/MemManager/IMemoryConsumer.h"
#include "SQLEngine/Executor/ETree/MemManager/MemManagerAgentImpl.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    // The unit of the surplus deal: offers are of at least a MiB each while
    // every active consumer can get one.
    const vireo_uint64 SURPLUS_UNIT = 1048576;
}

    MemScopeManager::MemScopeManager(std::vector<IMemoryConsumer*> in_consumers,
                                     AutoVector<MemScopeManager>&& in_nestedScopes) :
        m_consumers(std::move(in_consumers)),
        m_assigned(0),
        m_available(0),
        m_current(m_activeList.end())
    {
        m_nestedScopes.swap(in_nestedScopes);
        m_agents.reserve(m_consumers.size());
        for (IMemoryConsumer* consumer : m_consumers)
        {
            m_agents.emplace_back(this, consumer);
            consumer->RegisterManagerAgent(&m_agents.back());
        }
    }

    MemScopeManager::~MemScopeManager()
    {
        {
            AutoVector<MemScopeManager> nested;
            nested.swap(m_nestedScopes);
        }
        // Each agent takes its registration back as it ends.
        m_agents.clear();
    }

    void MemScopeManager::ForgetConsumers()
    {
        for (MemScopeManager* nested : m_nestedScopes)
        {
            nested->ForgetConsumers();
        }
        for (MemManagerAgentImpl& agent : m_agents)
        {
            agent.ForgetConsumer();
        }
        m_consumers.clear();
        m_activeList.clear();
        m_current = m_activeList.end();
    }

    vireo_uint64 MemScopeManager::GetScopeReqMem() const
    {
        vireo_uint64 required = 0;
        for (const IMemoryConsumer* consumer : m_consumers)
        {
            required += consumer->GetRequiredMemory();
        }
        return required;
    }

    vireo_uint64 MemScopeManager::GetRequiredMemory() const
    {
        vireo_uint64 required = GetScopeReqMem();
        for (const MemScopeManager* nested : m_nestedScopes)
        {
            required += nested->GetRequiredMemory();
        }
        return required;
    }

    vireo_uint32 MemScopeManager::GetNumConsumer() const
    {
        vireo_uint64 count = m_consumers.size();
        for (const MemScopeManager* nested : m_nestedScopes)
        {
            count += nested->GetNumConsumer();
        }
        return VIREO_NUMBER_CAST(vireo_uint32, count);
    }

    void MemScopeManager::Assign(vireo_uint64 in_perConsumer)
    {
        const vireo_uint64 ownConsumers = m_consumers.size();
        m_assigned = in_perConsumer * ownConsumers + GetScopeReqMem();
        m_available = m_assigned;
        for (MemScopeManager* nested : m_nestedScopes)
        {
            nested->Assign(in_perConsumer);
        }
    }

    void MemScopeManager::Allocate()
    {
        // Dealt since the last Assign: a subquery opened again deals once.
        if (m_available != m_assigned)
        {
            return;
        }
        m_activeList.assign(m_consumers.begin(), m_consumers.end());
        m_current = m_activeList.end();
        AssignRequiredMemory();
        if (!m_activeList.empty())
        {
            m_current = m_activeList.begin();
            AssignExtraMemToConsumer();
        }
    }

    vireo_uint64 MemScopeManager::Require(vireo_uint64 in_bytes)
    {
        if (m_available < in_bytes)
        {
            return 0;
        }
        m_available -= in_bytes;
        return in_bytes;
    }

    void MemScopeManager::RecycleMemory(IMemoryConsumer* in_consumer, vireo_uint64 in_bytes)
    {
        m_available += in_bytes;
        if (m_activeList.empty())
        {
            return;
        }
        if ((m_activeList.end() != m_current) && (in_consumer == *m_current))
        {
            RemoveCurrent();
        }
        else
        {
            const ActiveList::iterator found = std::find(m_activeList.begin(), m_activeList.end(), in_consumer);
            if (m_activeList.end() != found)
            {
                m_activeList.erase(found);
            }
        }
        AssignExtraMemToConsumer();
    }

    void MemScopeManager::AssignRequiredMemory()
    {
        for (ActiveList::iterator it = m_activeList.begin(); m_activeList.end() != it;)
        {
            const vireo_uint64 curReq = (*it)->GetRequiredMemory();
            VIREO_ASSERT(curReq <= m_available);
            const vireo_uint64 curAss = (*it)->Assign(curReq);
            VIREO_ASSERT(curAss <= m_available);
            m_available -= curAss;
            // Short of its requirement, a consumer takes no surplus either.
            it = (curAss < curReq) ? m_activeList.erase(it) : std::next(it);
        }
    }

    void MemScopeManager::AssignExtraMemToConsumer()
    {
        while (!m_activeList.empty() && (0 != m_available))
        {
            // 64-bit: from 4096 consumers on, n MiB does not fit in 32 bits.
            const vireo_uint64 active = m_activeList.size();
            if (m_available >= active * SURPLUS_UNIT)
            {
                AssignEachConsumer(m_available / active);
            }
            else if (m_available < SURPLUS_UNIT)
            {
                AssignEachConsumer(m_available);
            }
            else
            {
                AssignEachConsumer(SURPLUS_UNIT);
            }
        }
    }

    void MemScopeManager::AssignEachConsumer(vireo_uint64 in_bytes)
    {
        if (m_activeList.empty() || (m_available < in_bytes))
        {
            return;
        }
        for (ActiveList::size_type offers = 1;; ++offers)
        {
            const vireo_uint64 curAss = (*m_current)->Assign(in_bytes);
            VIREO_ASSERT(curAss <= m_available);
            if (curAss < in_bytes)
            {
                RemoveCurrent();
            }
            else if (m_activeList.end() == ++m_current)
            {
                m_current = m_activeList.begin();
            }
            m_available -= curAss;
            if (m_activeList.empty() || (offers >= m_activeList.size()) || (m_available < in_bytes))
            {
                return;
            }
        }
    }

    void MemScopeManager::RemoveCurrent()
    {
        m_current = m_activeList.erase(m_current);
        if (m_activeList.end() == m_current)
        {
            m_current = m_activeList.begin();
        }
    }
}
}
