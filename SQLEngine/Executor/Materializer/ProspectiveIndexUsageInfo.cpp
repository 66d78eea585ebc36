#include "SQLEngine/Executor/Materializer/ProspectiveIndexUsageInfo.h"

#include "SQLEngine/RURExt/IUseableIndexMetadata.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const INDEX_USAGE_INFO_SITE = "Executor/Materializer/ProspectiveIndexUsageInfo";
}

    ProspectiveIndexUsageInfo::ProspectiveIndexUsageInfo(const IUseableIndexMetadata* in_index,
                                                         vireo_uint16 in_usableColumnCount,
                                                         const std::vector<AEBooleanExpr*>& in_screeningPredicates,
                                                         bool in_includesAllNeededColumns) :
        m_index(in_index),
        m_usableColumnCount(in_usableColumnCount),
        m_screeningPredicates(in_screeningPredicates),
        m_includesAllNeededColumns(in_includesAllNeededColumns)
    {
        if ((nullptr == in_index) || (in_usableColumnCount > in_index->GetIndexColumns().size()))
        {
            SE_THROW_INVALID_ARG(INDEX_USAGE_INFO_SITE);
        }
    }

    bool ProspectiveIndexUsageInfo::CanProduceTableBookmarks() const
    {
        VIREO_ASSERT_MSG(nullptr != m_index, "%s", "m_index");
        return m_index->CanProduceTableBookmarks();
    }

    bool ProspectiveIndexUsageInfo::operator<(const ProspectiveIndexUsageInfo& in_other) const
    {
        if (m_index == in_other.m_index)
        {
            return false;
        }
        const bool ordered = m_index->AreBookmarksOrdered();
        if (ordered != in_other.m_index->AreBookmarksOrdered())
        {
            return ordered;
        }
        if (m_usableColumnCount != in_other.m_usableColumnCount)
        {
            return m_usableColumnCount > in_other.m_usableColumnCount;
        }
        const bool bookmarks = CanProduceTableBookmarks();
        if (bookmarks != in_other.CanProduceTableBookmarks())
        {
            return bookmarks;
        }
        if (m_includesAllNeededColumns != in_other.m_includesAllNeededColumns)
        {
            return m_includesAllNeededColumns;
        }
        return m_screeningPredicates.size() > in_other.m_screeningPredicates.size();
    }
}
}
