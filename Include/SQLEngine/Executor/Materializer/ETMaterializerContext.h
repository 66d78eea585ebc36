#ifndef VIREO_SQLENGINE_ETMATERIALIZERCONTEXT_H
#define VIREO_SQLENGINE_ETMATERIALIZERCONTEXT_H

#include <deque>
#include <vector>

#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETMemoryManager;
    class IExecutionCache;
    class IMemoryConsumer;
    class MemScopeManager;
    class MemScopeTreeNode;
    class RURExtExecutorContext;

    // The memory scopes of the one statement being materialized: the root
    // scope is the statement, every correlated sub-query opens a child scope
    // around its body. The open scopes form a stack, outermost first; the
    // current scope is the innermost. Operations that need an open scope fail
    // the assertion "!m_scopeStack.empty()" when none is.
    class ETMaterializerContext
    {
    public:
        // The executor context outlives this one.
        explicit ETMaterializerContext(RURExtExecutorContext& in_context);

        // Destroyed while an exception unwinds (with the materializer that
        // borrowed it for a failed sub-query), it first forgets the build.
        virtual ~ETMaterializerContext();

        // The build failed and its partial tree is gone: every scope forgets
        // its consumers, so that no closed scope's manager calls them back.
        void ForgetFailedBuild();

        // Appends the consumer (not null, not owned) to the current scope.
        void AddMemConsumer(IMemoryConsumer* in_consumer);

        // Records what an operator keeps for one execution (not null, not
        // owned), which the statement's memory manager forgets as each
        // execution begins and ends. Only while a scope is open.
        void AddExecutionCache(IExecutionCache* in_cache);

        // Opens a child of the current scope and makes it current.
        void AddSubScope();

        // Closes the current scope and returns its manager, which the scope
        // tree or a later owner keeps: the pointer stays valid for the
        // statement's life.
        MemScopeManager* GetScopeManager();

        // Closes the root and hands its manager to a new execution memory
        // manager. Only the root may be open: "1 == m_scopeStack.size()".
        Support::AutoPtr<ETMemoryManager> BuildETreeMemManager();

        // The number of open scopes.
        size_t GetOpenScopeCount() const
        {
            return m_scopeStack.size();
        }

        // The statement's scope.
        const MemScopeTreeNode& GetRootScope() const
        {
            return *m_root;
        }

    private:
        ETMaterializerContext(const ETMaterializerContext&) = delete;
        ETMaterializerContext& operator=(const ETMaterializerContext&) = delete;

        MemScopeTreeNode& CurrentScope() const;

        RURExtExecutorContext& m_executorContext;

        // Declared before the stack, which is destroyed first.
        Support::AutoPtr<MemScopeTreeNode> m_root;

        // Not owned.
        std::deque<MemScopeTreeNode*> m_scopeStack;

        // Not owned; handed to the memory manager.
        std::vector<IExecutionCache*> m_executionCaches;
    };
}
}

#endif
