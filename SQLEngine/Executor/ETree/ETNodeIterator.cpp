/*
 * Walks a node's children by index, from 0 up to the child count.
 */
#include "SQLEngine/Executor/ETree/ETNodeIterator.h"

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const ET_ITERATOR_FILE = "Executor/ETree/ETNodeIterator";
}

namespace Vireo
{
namespace SQLEngine
{
    ETNodeIterator::ETNodeIterator(ETNode* in_node) : m_node(in_node), m_index(0)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG(ET_ITERATOR_FILE);
        }
    }

    bool ETNodeIterator::HasMore() const
    {
        // The count is read afresh on each call and not stored at the start.
        return m_index < m_node->GetChildCount();
    }

    ETNode* ETNodeIterator::GetNext()
    {
        if (!HasMore())
        {
            // With two children, the third call ends up here, so callers test HasMore first.
            SE_THROW_INVALID_OPR("GetNext", ET_ITERATOR_FILE);
        }
        ETNode* child = m_node->GetChild(m_index);
        ++m_index;
        return child;
    }
}
}
