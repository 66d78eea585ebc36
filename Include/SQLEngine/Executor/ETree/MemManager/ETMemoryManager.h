#ifndef VIREO_SQLENGINE_ETMEMORYMANAGER_H
#define VIREO_SQLENGINE_ETMEMORYMANAGER_H

#include <vector>

#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class IExecutionCache;
    class RURExtExecutorContext;

    // The working memory of one statement's execution tree. Allocate
    // reserves, under the statement's own token of the process-wide RUR
    // memory manager, what every consumer of the tree requires plus the
    // extra share the manager grants, and deals it to the root scope; Free
    // gives it all back. Both also make the tree's execution caches forget
    // what they kept, which holds for one execution only: the next one may
    // bind other parameters and read changed tables. The statement owns it
    // and destroys it before its operators, whose agents detach as it dies.
    // One thread; nothing locks.
    class ETMemoryManager
    {
    public:
        // Takes the root scope over and obtains the token (a null token
        // fails the assertion "m_token"). The tree's execution caches are
        // borrowed: the tree outlives the manager.
        ETMemoryManager(RURExtExecutorContext& in_context, Support::AutoPtr<MemScopeManager> in_rootScope,
                        std::vector<IExecutionCache*> in_executionCaches = {});

        // Releases the token, then deletes the root scope.
        virtual ~ETMemoryManager();

        // Reserves for the whole scope tree and deals the root scope's
        // share; nothing is reserved, and no call made, when nothing is
        // required. While memory is reserved it raises
        // SEInvalidOperationException ("Allocate"); a refused reservation
        // ("RURMemAllocErr") or cancellation passes on, the reservations
        // that succeeded counted for Free.
        void Allocate();

        // Releases every reservation under the token; safe when none.
        void Free();

    private:
        ETMemoryManager(const ETMemoryManager&) = delete;
        ETMemoryManager& operator=(const ETMemoryManager&) = delete;

        void ForgetExecution();

        RURExtExecutorContext& m_context;
        const void* m_token;
        vireo_uint64 m_reserved;
        Support::AutoPtr<MemScopeManager> m_rootScope;
        std::vector<IExecutionCache*> m_executionCaches;
    };
}
}

#endif
