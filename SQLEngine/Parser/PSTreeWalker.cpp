/*
 * Walks a parse tree in pre-order without recursion, keeping a stack of child iterators for the
 * path to the next node. The next node is worked out ahead of time, so a null m_nextNode marks the
 * end of the walk, and GetNext and GetNextLevel throw from then on.
 */
#include "SQLEngine/Parser/PSTreeWalker.h"

#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/vireo_number_cast.h"

namespace
{
    const char* const TREE_WALKER_FILE = "PSTreeWalker.cpp";
}

namespace Vireo
{
namespace SQLEngine
{
    PSTreeWalker::PSTreeWalker(PSParseNode* in_startNode) :
        m_lastNode(nullptr), m_nextNode(in_startNode)
    {
        if (nullptr == in_startNode)
        {
            SE_THROW_INVALID_ARG(TREE_WALKER_FILE);
        }
    }

    PSTreeWalker::~PSTreeWalker()
    {
    }

    PSParseNode* PSTreeWalker::GetNext()
    {
        if (nullptr == m_nextNode)
        {
            SE_THROW_INVALID_OPR("GetNext", TREE_WALKER_FILE);
        }
        PSParseNode* node = m_nextNode;
        if (0 < node->GetChildCount())
        {
            m_iteratorStack.push_back(node->GetChildren());
        }
        FindNextNode();
        m_lastNode = node;
        return node;
    }

    // The depth of the node GetNext will return next, not of the last one: 0 for the start node, 1
    // for its children.
    vireo_uint32 PSTreeWalker::GetNextLevel() const
    {
        if (nullptr == m_nextNode)
        {
            SE_THROW_INVALID_OPR("GetNextLevel", TREE_WALKER_FILE);
        }
        return VIREO_NUMBER_CAST(vireo_uint32, m_iteratorStack.size());
    }

    // In A(B(C, D), E), calling this after B was returned drops the iterator over C and D and
    // makes E next. A second call changes nothing, as the next node is no longer B's first child.
    // Returns null when the walk is over.
    PSParseNode* PSTreeWalker::SkipSubTree()
    {
        // Only the iterator over the children of the node returned last is
        // dropped: after a leaf, popping would lose the leaf's later siblings.
        if ((nullptr != m_lastNode) && (0 < m_lastNode->GetChildCount()) &&
            (nullptr != m_nextNode) && (m_nextNode == m_lastNode->GetChild(0)) &&
            !m_iteratorStack.empty())
        {
            m_iteratorStack.pop_back();
            FindNextNode();
        }
        return m_nextNode;
    }

    void PSTreeWalker::FindNextNode()
    {
        m_nextNode = nullptr;
        while (!m_iteratorStack.empty())
        {
            if (m_iteratorStack.back().HasMore())
            {
                m_nextNode = m_iteratorStack.back().GetNext();
                return;
            }
            // An exhausted iterator is dropped so the search resumes among the parent's siblings,
            // which also keeps the stack size equal to the level.
            m_iteratorStack.pop_back();
        }
    }
}
}
