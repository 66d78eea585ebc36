#ifndef VIREO_SQLENGINE_MEMSCOPEMANAGER_H
#define VIREO_SQLENGINE_MEMSCOPEMANAGER_H

#include <list>
#include <vector>

#include "Support/AutoVector.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class IMemoryConsumer;
    class MemManagerAgentImpl;

    // One scope of memory consumers (a statement's, or a subquery's) with
    // its nested scopes. Each Assign starts a new deal of the scope's
    // share; the first Allocate after it deals the share to the scope's own
    // consumers, their requirements first, then the surplus in passes.
    // Nested scopes deal when their subquery opens. The consumers are
    // borrowed and stay registered with their agents until the scope ends.
    // One thread; nothing locks.
    class MemScopeManager
    {
    public:
        // Takes both over; registers one agent with each consumer, in order.
        MemScopeManager(std::vector<IMemoryConsumer*> in_consumers,
                        Support::AutoVector<MemScopeManager>&& in_nestedScopes);

        // Deletes the nested scopes, then takes every registration back.
        ~MemScopeManager();

        // The sum of the requirements of this scope's own consumers.
        vireo_uint64 GetScopeReqMem() const;

        // GetScopeReqMem of this scope and of every nested scope.
        vireo_uint64 GetRequiredMemory() const;

        // The consumers of this scope and of every nested scope; a total
        // beyond 32 bits raises the number-cast error.
        vireo_uint32 GetNumConsumer() const;

        // Sets this scope's share, its requirement plus in_perConsumer for
        // each own consumer, and that of every nested scope.
        void Assign(vireo_uint64 in_perConsumer);

        // Deals the share to this scope's own consumers, once per Assign.
        // Requirements beyond the share are assertion failures.
        void Allocate();

        // For consumers that died before the scope (the tree of a build that
        // failed): neither this scope's end nor a nested scope's calls them,
        // and the scope deals to nobody.
        void ForgetConsumers();

    private:
        friend class MemManagerAgentImpl;

        typedef std::list<IMemoryConsumer*> ActiveList;

        MemScopeManager(const MemScopeManager&) = delete;
        MemScopeManager& operator=(const MemScopeManager&) = delete;

        // The agents' side: all of in_bytes from the available amount, or 0.
        vireo_uint64 Require(vireo_uint64 in_bytes);

        // The agents' side: in_bytes come back from in_consumer, which
        // leaves the deal; the rest is dealt again.
        void RecycleMemory(IMemoryConsumer* in_consumer, vireo_uint64 in_bytes);

        vireo_uint32 GetOwnConsumerCount() const;

        // The requirement of each active consumer in turn.
        void AssignRequiredMemory();

        // The surplus, in passes of equal offers, until no consumer takes
        // more or nothing is left.
        void AssignExtraMemToConsumer();

        // One pass of offers of in_bytes from the current position.
        void AssignEachConsumer(vireo_uint64 in_bytes);

        // Removes the entry at m_current; m_current moves to the next entry,
        // wrapping to the first.
        void RemoveCurrent();

        std::vector<IMemoryConsumer*> m_consumers;
        ActiveList m_activeList;
        // Reserved to the consumer count before it is filled: a consumer
        // holds its agent's address.
        std::vector<MemManagerAgentImpl> m_agents;
        vireo_uint64 m_assigned;
        vireo_uint64 m_available;
        ActiveList::iterator m_current;
        Support::AutoVector<MemScopeManager> m_nestedScopes;
    };
}
}

#endif
