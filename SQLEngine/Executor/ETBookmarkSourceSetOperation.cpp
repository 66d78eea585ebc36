#include "SQLEngine/Executor/ETBookmarkSourceSetOperation.h"

#include "SQLEngine/Executor/ETSortedBookmarkSource.h"
#include "SQLEngine/RURExt/IBookmarkComparator.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const SET_OPERATION_FILE = "Executor/ETBookmarkSourceSetOperation";

        // A merge needs both inputs in comparator order.
        AutoPtr<ETBookmarkSource> InOrder(AutoPtr<ETBookmarkSource> in_source, RURExtExecutorContext& in_context,
                                          bool in_compress)
        {
            if (in_source->IsSorted())
            {
                return in_source;
            }
            return AutoPtr<ETBookmarkSource>(new ETSortedBookmarkSource(in_context, in_source, in_compress));
        }
    }

    ETBookmarkSourceSetOperation::ETBookmarkSourceSetOperation(AutoPtr<ETBookmarkSource> in_first,
                                                               AutoPtr<ETBookmarkSource> in_second,
                                                               RURExtExecutorContext& in_context, bool in_compress) :
        ETBookmarkSource(ComparatorOfInput(in_first, SET_OPERATION_FILE)),
        m_firstHasRow(false),
        m_secondHasRow(false),
        m_lastReturned(LAST_RETURNED_NONE)
    {
        const IBookmarkComparator* second = ComparatorOfInput(in_second, SET_OPERATION_FILE);
        VIREO_ASSERT_MSG(m_bookmarkComparator && second, "%s", "m_bookmarkComparator && second");
        if (m_bookmarkComparator->GetBookmarkSize() != second->GetBookmarkSize())
        {
            SE_THROW_INVALID_ARG(SET_OPERATION_FILE);
        }
        m_firstSource = InOrder(in_first, in_context, in_compress);
        m_secondSource = InOrder(in_second, in_context, in_compress);
    }

    ETBookmarkSourceSetOperation::~ETBookmarkSourceSetOperation()
    {
    }

    vireo_uint32 ETBookmarkSourceSetOperation::GetChildCount() const
    {
        return 2;
    }

    ETNode* ETBookmarkSourceSetOperation::GetChild(vireo_uint32 in_index)
    {
        if (0 == in_index)
        {
            VIREO_ASSERT_MSG(!m_firstSource.IsNull(), "%s", "!m_firstSource.IsNull()");
            return m_firstSource.Get();
        }
        if (1 == in_index)
        {
            VIREO_ASSERT_MSG(!m_secondSource.IsNull(), "%s", "!m_secondSource.IsNull()");
            return m_secondSource.Get();
        }
        SE_THROW_INVALID_ARG(SET_OPERATION_FILE);
    }

    void ETBookmarkSourceSetOperation::Open()
    {
        m_firstSource->Open();
        m_firstHasRow = m_firstSource->MoveNext();
        m_secondSource->Open();
        m_secondHasRow = m_secondSource->MoveNext();
    }

    void ETBookmarkSourceSetOperation::Close()
    {
        m_firstSource->Close();
        m_secondSource->Close();
        m_bookmark = nullptr;
        m_lastReturned = LAST_RETURNED_NONE;
    }

    bool ETBookmarkSourceSetOperation::IsSorted() const
    {
        return true;
    }

    bool ETBookmarkSourceSetOperation::IsInBookmarkComparatorOrder() const
    {
        return true;
    }

    bool ETBookmarkSourceSetOperation::MustRespectOrder() const
    {
        return false;
    }

    bool ETBookmarkSourceSetOperation::Reset()
    {
        const bool firstChanged = m_firstSource->Reset();
        m_firstHasRow = m_firstSource->MoveNext();
        const bool secondChanged = m_secondSource->Reset();
        m_secondHasRow = m_secondSource->MoveNext();
        m_bookmark = nullptr;
        m_lastReturned = LAST_RETURNED_NONE;
        return firstChanged || secondChanged;
    }

    void ETBookmarkSourceSetOperation::SetReturnedBookmark(LastBookmarkReturned in_which)
    {
        switch (in_which)
        {
            case LAST_RETURNED_FIRST:
                m_bookmark = m_firstSource->GetBookmark();
                break;
            case LAST_RETURNED_SECOND:
                m_bookmark = m_secondSource->GetBookmark();
                break;
            case LAST_RETURNED_NONE:
                m_bookmark = nullptr;
                break;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(in_which));
        }
        m_lastReturned = in_which;
    }

    vireo_int32 ETBookmarkSourceSetOperation::CompareCurrent() const
    {
        return m_bookmarkComparator->Compare(m_firstSource->GetBookmark(), 0, m_secondSource->GetBookmark(), 0);
    }
}
}
