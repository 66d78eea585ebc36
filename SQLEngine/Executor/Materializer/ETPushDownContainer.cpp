#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const PUSH_DOWN_CONTAINER_SITE = "Executor/Materializer/ETPushDownContainer";
}

    ETPushDownContainer::ETPushDownContainer(IPushDownContainer* in_parent) : m_parent(in_parent), m_sort(nullptr)
    {
    }

    ETPushDownContainer::ETPushDownContainer(IPushDownContainer* in_parent,
                                             const std::set<AERelationalExpr*>& in_ownRelations) :
        m_parent(in_parent), m_sort(nullptr), m_ownRelations(in_ownRelations)
    {
    }

    ETPushDownContainer::~ETPushDownContainer()
    {
    }

    void ETPushDownContainer::AddFilter(IPushDownFilter* in_filter)
    {
        if (nullptr == in_filter)
        {
            SE_THROW_INVALID_ARG(PUSH_DOWN_CONTAINER_SITE);
        }
        m_filters.push_back(in_filter);
    }

    void ETPushDownContainer::SetSort(IPushDownSort* in_sort)
    {
        if (nullptr == in_sort)
        {
            SE_THROW_INVALID_ARG(PUSH_DOWN_CONTAINER_SITE);
        }
        if (nullptr != m_sort)
        {
            SE_THROW_INVALID_OPR("SetSort", PUSH_DOWN_CONTAINER_SITE);
        }
        m_sort = in_sort;
    }

    void ETPushDownContainer::AddSubtreeDependency(AERelationalExpr* in_relation)
    {
        if (nullptr == in_relation)
        {
            SE_THROW_INVALID_ARG(PUSH_DOWN_CONTAINER_SITE);
        }
        if (0 != m_ownRelations.count(in_relation))
        {
            return;
        }
        // Only a new dependency climbs: the parent already knows the others.
        const bool isNew = m_subtreeDependencies.insert(in_relation).second;
        if (isNew && (nullptr != m_parent))
        {
            m_parent->AddSubtreeDependency(in_relation);
        }
    }

    const std::vector<IPushDownFilter*>& ETPushDownContainer::GetFilters() const
    {
        return m_filters;
    }

    IPushDownSort* ETPushDownContainer::GetSort() const
    {
        return m_sort;
    }

    const std::set<AERelationalExpr*>& ETPushDownContainer::GetSubTreeDependencies() const
    {
        return m_subtreeDependencies;
    }
}
}
