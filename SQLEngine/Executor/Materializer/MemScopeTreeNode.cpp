#include "SQLEngine/Executor/Materializer/MemScopeTreeNode.h"

#include <utility>

#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    MemScopeTreeNode::MemScopeTreeNode()
    {
    }

    MemScopeTreeNode::~MemScopeTreeNode()
    {
    }

    void MemScopeTreeNode::AddMemConsumer(IMemoryConsumer* in_consumer)
    {
        VIREO_ASSERT_MSG(nullptr != in_consumer, "%s", "in_consumer");
        m_consumers.push_back(in_consumer);
    }

    MemScopeTreeNode* MemScopeTreeNode::AddChild()
    {
        AutoPtr<MemScopeTreeNode> child(new MemScopeTreeNode());
        m_children.push_back(child.Get());
        return child.Relinquish();
    }

    void MemScopeTreeNode::BuildScopeManager()
    {
        if (!m_scopeManager.IsNull())
        {
            return;
        }
        // A child never closed would leave its consumers out of every budget.
        for (const MemScopeTreeNode* child : m_children)
        {
            VIREO_ASSERT_MSG(nullptr != child->GetScopeManager(), "%s", "childManager");
        }
        AutoVector<MemScopeManager> childManagers;
        childManagers.reserve(m_children.size());
        for (MemScopeTreeNode* child : m_children)
        {
            childManagers.push_back(child->m_scopeManager.Get());
            child->m_scopeManager.Relinquish();
        }
        m_scopeManager.Reset(new MemScopeManager(m_consumers, std::move(childManagers)));
    }

    MemScopeManager* MemScopeTreeNode::GetScopeManager() const
    {
        return m_scopeManager.Get();
    }

    AutoPtr<MemScopeManager> MemScopeTreeNode::TakeScopeManager()
    {
        return std::move(m_scopeManager);
    }

    void MemScopeTreeNode::ForgetConsumers()
    {
        if (!m_scopeManager.IsNull())
        {
            m_scopeManager->ForgetConsumers();
        }
        for (MemScopeTreeNode* child : m_children)
        {
            child->ForgetConsumers();
        }
        m_consumers.clear();
    }
}
}
