/*
 * Walks an AETree from the root, each parent before its children, without recursion. A stack holds
 * one child iterator for each open ancestor, and the node to be returned next is always found in
 * advance, so HasMore and GetNextLevel describe that node and not the current one. SkipCurSubTree
 * has to undo part of this look-ahead.
 */
#include "SQLEngine/AETree/AETreeWalker.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace
{
    const char* const WALKER_FILE = "AETree/AETreeWalker";
}

namespace Vireo
{
namespace SQLEngine
{
    AETreeWalker::AETreeWalker(AENode* in_root) : m_curNode(nullptr), m_nextNode(in_root)
    {
        if (nullptr == in_root)
        {
            SE_THROW_INVALID_ARG(WALKER_FILE);
        }
    }

    AENode* AETreeWalker::GetNext()
    {
        if (nullptr == m_nextNode)
        {
            SE_THROW_INVALID_OPR("GetNext", WALKER_FILE);
        }
        m_curNode = m_nextNode;
        if (0 < m_curNode->GetChildCount())
        {
            // The iterator goes on the stack before the search, so that the node's own children
            // come before its siblings.
            m_iterators.push_back(AENodeIterator(m_curNode));
        }
        FindNextNode();
        return m_curNode;
    }

    vireo_uint32 AETreeWalker::GetNextLevel() const
    {
        if (nullptr == m_nextNode)
        {
            SE_THROW_INVALID_OPR("GetNextLevel", WALKER_FILE);
        }
        // The stack holds an iterator for each ancestor of the next node, so its size is the
        // depth: 0 for the root, 1 for its children.
        return VIREO_NUMBER_CAST(vireo_uint32, m_iterators.size());
    }

    void AETreeWalker::SkipCurSubTree()
    {
        if (nullptr == m_curNode)
        {
            SE_THROW_INVALID_OPR("SkipCurSubTree", WALKER_FILE);
        }
        // A leaf pushed no iterator; after a second call the current node's
        // iterator is gone already.
        if (!m_iterators.empty() && (m_curNode == m_iterators.back().GetParent()))
        {
            m_iterators.pop_back();
            // The next node was the current node's first child.
            if ((nullptr != m_nextNode) && (m_curNode == m_nextNode->GetParent()))
            {
                // The look-ahead already took a child of the skipped node, so it is replaced by
                // the next node outside that subtree.
                FindNextNode();
            }
        }
    }

    void AETreeWalker::FindNextNode()
    {
        m_nextNode = nullptr;
        while (!m_iterators.empty())
        {
            AENodeIterator& top = m_iterators.back();
            if (!top.HasMore())
            {
                m_iterators.pop_back();
                continue;
            }
            // A null child is passed over and the loop asks the same iterator again. An empty
            // stack leaves m_nextNode null, which ends the walk.
            AENode* child = top.GetNext();
            if (nullptr != child)
            {
                m_nextNode = child;
                return;
            }
        }
    }
}
}
