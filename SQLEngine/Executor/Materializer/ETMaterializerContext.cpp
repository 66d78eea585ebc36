#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"

#include <exception>
#include <utility>

#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/Materializer/MemScopeTreeNode.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETMaterializerContext::ETMaterializerContext(RURExtExecutorContext& in_context) :
        m_executorContext(in_context), m_root(new MemScopeTreeNode())
    {
        m_scopeStack.push_back(m_root.Get());
    }

    ETMaterializerContext::~ETMaterializerContext()
    {
        // A successful build handed every closed scope's manager on; what is
        // still here while an exception unwinds is a failed build's, whose
        // consumers unwound first.
        if (0 < std::uncaught_exceptions())
        {
            ForgetFailedBuild();
        }
    }

    void ETMaterializerContext::ForgetFailedBuild()
    {
        m_root->ForgetConsumers();
        m_executionCaches.clear();
    }

    MemScopeTreeNode& ETMaterializerContext::CurrentScope() const
    {
        // Nothing may touch a scope once the statement's manager is built.
        VIREO_ASSERT_MSG(!m_scopeStack.empty(), "%s", "!m_scopeStack.empty()");
        return *m_scopeStack.back();
    }

    void ETMaterializerContext::AddMemConsumer(IMemoryConsumer* in_consumer)
    {
        CurrentScope().AddMemConsumer(in_consumer);
    }

    void ETMaterializerContext::AddExecutionCache(IExecutionCache* in_cache)
    {
        VIREO_ASSERT_MSG(nullptr != in_cache, "%s", "in_cache");
        // Only while the statement's manager is still to be built.
        CurrentScope();
        m_executionCaches.push_back(in_cache);
    }

    void ETMaterializerContext::AddSubScope()
    {
        MemScopeTreeNode& parent = CurrentScope();
        // Room first, so that the child never exists outside the stack.
        m_scopeStack.push_back(nullptr);
        try
        {
            m_scopeStack.back() = parent.AddChild();
        }
        catch (...)
        {
            m_scopeStack.pop_back();
            throw;
        }
    }

    MemScopeManager* ETMaterializerContext::GetScopeManager()
    {
        MemScopeTreeNode& current = CurrentScope();
        current.BuildScopeManager();
        m_scopeStack.pop_back();
        return current.GetScopeManager();
    }

    AutoPtr<ETMemoryManager> ETMaterializerContext::BuildETreeMemManager()
    {
        VIREO_ASSERT_MSG(1 == m_scopeStack.size(), "%s", "1 == m_scopeStack.size()");
        m_root->BuildScopeManager();
        AutoPtr<MemScopeManager> rootManager = m_root->TakeScopeManager();
        m_scopeStack.pop_back();
        return AutoPtr<ETMemoryManager>(
            new ETMemoryManager(m_executorContext, std::move(rootManager), std::move(m_executionCaches)));
    }
}
}
