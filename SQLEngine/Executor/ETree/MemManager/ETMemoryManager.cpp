#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"

#include <utility>

#include "RUR/MemoryManager.h"
#include "SQLEngine/Executor/ETree/MemManager/IExecutionCache.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const MEMORY_MANAGER_FILE = "Executor/ETree/MemManager/ETMemoryManager";
}

    ETMemoryManager::ETMemoryManager(RURExtExecutorContext& in_context, AutoPtr<MemScopeManager> in_rootScope,
                                     std::vector<IExecutionCache*> in_executionCaches) :
        m_context(in_context),
        m_token(nullptr),
        m_reserved(0),
        m_rootScope(std::move(in_rootScope)),
        m_executionCaches(std::move(in_executionCaches))
    {
        m_token = RUR::MemoryManager::GetInstance()->GetUniqueMemoryToken();
        VIREO_ASSERT(m_token);
    }

    ETMemoryManager::~ETMemoryManager()
    {
        RUR::MemoryManager::GetInstance()->ReleaseMemoryToken(m_token);
    }

    void ETMemoryManager::Allocate()
    {
        if (0 != m_reserved)
        {
            SE_THROW_INVALID_OPR("Allocate", MEMORY_MANAGER_FILE);
        }
        ForgetExecution();
        const vireo_uint64 required = m_rootScope->GetRequiredMemory();
        if (0 == required)
        {
            return;
        }
        RUR::MemoryManager* const manager = RUR::MemoryManager::GetInstance();
        // Counted as each reservation succeeds, so that Free after a failure
        // knows what the token holds.
        manager->ReserveBlocks(*m_context.GetMemoryContext(), m_token, 1, required);
        m_reserved += required;
        m_reserved += manager->ReserveMax(m_token);

        // The remainder of the division stays unassigned.
        m_rootScope->Assign((m_reserved - required) / m_rootScope->GetNumConsumer());
        m_rootScope->Allocate();
    }

    void ETMemoryManager::Free()
    {
        RUR::MemoryManager::GetInstance()->ReleaseMemoryResources(m_token);
        m_reserved = 0;
        ForgetExecution();
    }

    void ETMemoryManager::ForgetExecution()
    {
        for (IExecutionCache* cache : m_executionCaches)
        {
            cache->ForgetExecution();
        }
    }
}
}
