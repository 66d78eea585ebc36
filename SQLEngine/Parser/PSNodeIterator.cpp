/*
 * Walks the direct children of one node in index order; call HasMore before GetNext, which throws
 * at the end.
 */
#include "SQLEngine/Parser/PSNodeIterator.h"

#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    PSNodeIterator::PSNodeIterator(PSParseNode* in_node) : m_nextIndex(0), m_node(in_node)
    {
        if (nullptr == in_node)
        {
            SE_THROW_INVALID_ARG("Parser/PSNodeIterator");
        }
    }

    // Asks for the count afresh each time, so children appended during the walk are visited too.
    bool PSNodeIterator::HasMore() const
    {
        return m_nextIndex < m_node->GetChildCount();
    }

    PSParseNode* PSNodeIterator::GetNext()
    {
        if (!HasMore())
        {
            SE_THROW_INVALID_OPR("GetNext", "Parser/PSNodeIterator");
        }
        return m_node->GetChild(m_nextIndex++);
    }
}
}
