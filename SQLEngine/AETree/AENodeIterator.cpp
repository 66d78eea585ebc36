#include "SQLEngine/AETree/AENodeIterator.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const ITERATOR_FILE = "AETree/AENodeIterator";
}

namespace Vireo
{
namespace SQLEngine
{
    AENodeIterator::AENodeIterator(AENode* in_parent) :
        m_childCount(0), m_nextIndex(0), m_parent(in_parent)
    {
        if (nullptr == in_parent)
        {
            SE_THROW_INVALID_ARG(ITERATOR_FILE);
        }
        m_childCount = in_parent->GetChildCount();
    }

    AENode* AENodeIterator::GetNext()
    {
        if (!HasMore())
        {
            SE_THROW_INVALID_OPR("GetNext", ITERATOR_FILE);
        }
        AENode* result = m_parent->GetChild(m_nextIndex++);
        if (nullptr != result)
        {
            VIREO_ASSERT(result->GetParent() == m_parent);
        }
        return result;
    }
}
}
