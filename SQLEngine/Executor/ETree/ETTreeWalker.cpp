#include "SQLEngine/Executor/ETree/ETTreeWalker.h"

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/vireo_number_cast.h"

namespace
{
    const char* const ET_WALKER_FILE = "Executor/ETree/ETTreeWalker";
}

namespace Vireo
{
namespace SQLEngine
{
    ETTreeWalker::ETTreeWalker(ETNode* in_root) : m_current(in_root)
    {
        if (nullptr == in_root)
        {
            SE_THROW_INVALID_ARG(ET_WALKER_FILE);
        }
    }

    vireo_uint32 ETTreeWalker::GetNextLevel() const
    {
        if (nullptr == m_current)
        {
            SE_THROW_INVALID_OPR("GetNextLevel", ET_WALKER_FILE);
        }
        return VIREO_NUMBER_CAST(vireo_uint32, m_iterators.size());
    }

    ETNode* ETTreeWalker::GetNext()
    {
        ETNode* const node = m_current;
        if (nullptr == node)
        {
            SE_THROW_INVALID_OPR("GetNext", ET_WALKER_FILE);
        }
        if (0 != node->GetChildCount())
        {
            m_iterators.push_back(node->GetChildren());
        }
        m_current = nullptr;
        while (!m_iterators.empty())
        {
            if (m_iterators.back().HasMore())
            {
                m_current = m_iterators.back().GetNext();
                break;
            }
            m_iterators.pop_back();
        }
        return node;
    }
}
}
