#include "SQLEngine/Executor/Materializer/ETPushDownSort.h"

#include <cstdint>

#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const PUSH_DOWN_SORT_SITE = "Executor/Materializer/ETPushDownSort";

    bool IsSamePushDownSortKey(const SESortSpec& in_left, const SESortSpec& in_right)
    {
        return (in_left.m_colNumber == in_right.m_colNumber) && (in_left.m_isAscending == in_right.m_isAscending);
    }

    // Whether in_leading equals the first keys of in_sort, one by one.
    bool LeadsPushDownSort(const std::vector<SESortSpec>& in_leading, const std::vector<SESortSpec>& in_sort)
    {
        if (in_sort.size() < in_leading.size())
        {
            return false;
        }
        for (size_t i = 0; i < in_leading.size(); ++i)
        {
            if (!IsSamePushDownSortKey(in_leading[i], in_sort[i]))
            {
                return false;
            }
        }
        return true;
    }
}

    ETPushDownSort::ETPushDownSort(const std::vector<SESortSpec>& in_specs, bool in_canTakeAdvantageOfTotalSort,
                                   bool in_canPushDownSortPrefix) :
        m_sortSpecs(in_specs),
        m_canTakeAdvantageOfTotalSort(in_canTakeAdvantageOfTotalSort),
        m_canPushDownSortPrefix(in_canPushDownSortPrefix),
        m_hasTopRowCount(false),
        m_topRowCount(UINT64_MAX)
    {
        if (in_specs.empty())
        {
            SE_THROW_INVALID_ARG(PUSH_DOWN_SORT_SITE);
        }
    }

    ETPushDownSort::ETPushDownSort(const std::vector<SESortSpec>& in_specs, vireo_uint64 in_topRowCount,
                                   bool in_canTakeAdvantageOfTotalSort, bool in_canPushDownSortPrefix) :
        m_sortSpecs(in_specs),
        m_canTakeAdvantageOfTotalSort(in_canTakeAdvantageOfTotalSort),
        m_canPushDownSortPrefix(in_canPushDownSortPrefix),
        m_hasTopRowCount(true),
        m_topRowCount(in_topRowCount)
    {
        if (in_specs.empty())
        {
            SE_THROW_INVALID_ARG(PUSH_DOWN_SORT_SITE);
        }
    }

    ETPushDownSort::~ETPushDownSort()
    {
    }

    bool ETPushDownSort::CanPushDownSortPrefix() const
    {
        return m_canPushDownSortPrefix;
    }

    bool ETPushDownSort::CanTakeAdvantageOfTotalSort() const
    {
        return m_canTakeAdvantageOfTotalSort;
    }

    const std::vector<SESortSpec>* ETPushDownSort::GetPushedDownSort() const
    {
        return m_pushedDownSort.Get();
    }

    const std::vector<SESortSpec>& ETPushDownSort::GetSortSpecs() const
    {
        return m_sortSpecs;
    }

    bool ETPushDownSort::GetTopRowCount(vireo_uint64& out_topRowCount) const
    {
        if (!m_hasTopRowCount)
        {
            return false;
        }
        out_topRowCount = m_topRowCount;
        return true;
    }

    void ETPushDownSort::SetPushedDownSort(const std::vector<SESortSpec>& in_sort)
    {
        if (!m_pushedDownSort.IsNull())
        {
            SE_THROW_INVALID_OPR("SetPushedDownSort", PUSH_DOWN_SORT_SITE);
        }
        if (in_sort.empty())
        {
            SE_THROW_INVALID_ARG(PUSH_DOWN_SORT_SITE);
        }
        // A requester taking prefixes sorts the rest itself, so only the
        // major key has to agree.
        const bool isUsable = m_canPushDownSortPrefix ? IsSamePushDownSortKey(in_sort.front(), m_sortSpecs.front())
                                                      : LeadsPushDownSort(m_sortSpecs, in_sort);
        if (!isUsable)
        {
            SE_THROW_INVALID_ARG(PUSH_DOWN_SORT_SITE);
        }
        m_pushedDownSort.Reset(new std::vector<SESortSpec>(in_sort));
    }

    bool ETPushDownSort::WasFullyPushedDown() const
    {
        return !m_pushedDownSort.IsNull() && LeadsPushDownSort(m_sortSpecs, *m_pushedDownSort);
    }
}
}
