#include "SQLEngine/Executor/ETSortedBookmarkSource.h"

#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETMergeSort.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "SQLEngine/RURExt/IBookmarkComparator.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Blocks the merge may hold at a time.
        const vireo_uint32 SORT_BLOCK_LIMIT = 256;
    }

    ETSortedBookmarkSource::ETSortedBookmarkSource(RURExtExecutorContext& in_context, AutoPtr<ETBookmarkSource> in_input,
                                                   bool in_compress) :
        ETCachedBookmarkSource(in_context, in_input, in_compress),
        m_context(in_context)
    {
        VIREO_ASSERT_MSG(!m_uncachedBookmarkSource->IsSorted(), "%s", "!m_uncachedBookmarkSource->IsSorted()");
        m_keySet.Reset(new ETKeySet(*m_bookmarkComparator, 0));
    }

    ETSortedBookmarkSource::~ETSortedBookmarkSource()
    {
    }

    void ETSortedBookmarkSource::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitSortedBookmarkSource(this);
    }

    ETNodeType ETSortedBookmarkSource::GetNodeType() const
    {
        return ET_NT_SORTED_BOOKMARK_SOURCE;
    }

    vireo_wstring ETSortedBookmarkSource::GetLogString() const
    {
        return L"ETSortedBookmarkSource";
    }

    void ETSortedBookmarkSource::Open()
    {
        ETCachedBookmarkSource::Open();
        Sort();
    }

    bool ETSortedBookmarkSource::IsSorted() const
    {
        return true;
    }

    bool ETSortedBookmarkSource::IsInBookmarkComparatorOrder() const
    {
        return true;
    }

    bool ETSortedBookmarkSource::MustRespectOrder() const
    {
        return false;
    }

    bool ETSortedBookmarkSource::Reset()
    {
        const bool refilled = ETCachedBookmarkSource::Reset();
        if (refilled)
        {
            Sort();
        }
        return refilled;
    }

    void ETSortedBookmarkSource::Sort()
    {
        ETRowComparator comparator(*m_keySet);
        ETMergeSort mergeSort(SORT_BLOCK_LIMIT, comparator);
        // DEBUG_LOG writes when the driver log is above LOG_INFO or the
        // process trace above 2, and swallows its own errors.
        DEBUG_LOG(RUR::SwapManager::GetDriverLog(), "Vireo", "ETSortedBookmarkSource", "Sort",
                  "Block count %llu, Owned block count %llu, Min block count %zu",
                  static_cast<unsigned long long>(m_swapManager->GetBlockCount()),
                  static_cast<unsigned long long>(m_swapManager->GetOwnedBlockCount()),
                  m_swapManager->GetMinimumBlockCount());
        mergeSort.Sort(m_swapManager, m_context.IsCanceled());
    }
}
}
