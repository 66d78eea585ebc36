#ifndef VIREO_SQLENGINE_MEMSCOPETREENODE_H
#define VIREO_SQLENGINE_MEMSCOPETREENODE_H

#include <vector>

#include "Support/AutoPtr.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace SQLEngine
{
    class IMemoryConsumer;
    class MemScopeManager;

    // One memory scope of a statement being materialized: the statement
    // itself or one correlated sub-query. It owns its child scopes and, once
    // closed, its scope manager until the parent's manager (or, for the root,
    // the execution memory manager) takes it. The consumers are not owned.
    class MemScopeTreeNode
    {
    public:
        MemScopeTreeNode();

        // Destroys the manager it still holds, then the children.
        virtual ~MemScopeTreeNode();

        void AddMemConsumer(IMemoryConsumer* in_consumer);

        // A new child, owned by this scope, after the children opened before.
        MemScopeTreeNode* AddChild();

        // Builds the manager once over a copy of the consumers and the
        // managers taken from the children, in child order. Every child must
        // have been closed: a child without a manager fails the assertion
        // "childManager". A second call changes nothing.
        void BuildScopeManager();

        // The manager built, while this scope holds it; null otherwise.
        MemScopeManager* GetScopeManager() const;

        // Gives the manager up; the pointer stays valid with its new owner.
        Support::AutoPtr<MemScopeManager> TakeScopeManager();

        // Drops the consumers of this scope and of its children, and has
        // every manager still held here forget its registrations: they
        // belong to a tree that died first.
        void ForgetConsumers();

        const std::vector<IMemoryConsumer*>& GetMemConsumers() const
        {
            return m_consumers;
        }

    private:
        MemScopeTreeNode(const MemScopeTreeNode&) = delete;
        MemScopeTreeNode& operator=(const MemScopeTreeNode&) = delete;

        // Declared so that destruction runs manager, children, consumers.
        std::vector<IMemoryConsumer*> m_consumers;
        Support::AutoVector<MemScopeTreeNode> m_children;
        Support::AutoPtr<MemScopeManager> m_scopeManager;
    };
}
}

#endif
