#include "SQLEngine/Executor/ETBookmarkSourceUnion.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETBookmarkSourceUnion::ETBookmarkSourceUnion(AutoPtr<ETBookmarkSource> in_first,
                                                 AutoPtr<ETBookmarkSource> in_second,
                                                 RURExtExecutorContext& in_context, bool in_compress) :
        ETBookmarkSourceSetOperation(in_first, in_second, in_context, in_compress)
    {
    }

    void ETBookmarkSourceUnion::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitBookmarkSourceUnion(this);
    }

    ETNodeType ETBookmarkSourceUnion::GetNodeType() const
    {
        return ET_NT_BOOKMARK_SOURCE_UNION;
    }

    vireo_wstring ETBookmarkSourceUnion::GetLogString() const
    {
        return L"ETBookmarkSourceUnion";
    }

    bool ETBookmarkSourceUnion::MoveNext()
    {
        if (LAST_RETURNED_FIRST == m_lastReturned)
        {
            m_firstHasRow = m_firstSource->MoveNext();
        }
        else if (LAST_RETURNED_SECOND == m_lastReturned)
        {
            m_secondHasRow = m_secondSource->MoveNext();
        }
        if (m_firstHasRow && m_secondHasRow)
        {
            const vireo_int32 order = CompareCurrent();
            if (0 < order)
            {
                SetReturnedBookmark(LAST_RETURNED_SECOND);
            }
            else
            {
                if (0 == order)
                {
                    // The first's bookmark stays valid: only the second moves.
                    m_secondHasRow = m_secondSource->MoveNext();
                }
                SetReturnedBookmark(LAST_RETURNED_FIRST);
            }
            return true;
        }
        if (m_firstHasRow)
        {
            SetReturnedBookmark(LAST_RETURNED_FIRST);
            return true;
        }
        if (m_secondHasRow)
        {
            SetReturnedBookmark(LAST_RETURNED_SECOND);
            return true;
        }
        SetReturnedBookmark(LAST_RETURNED_NONE);
        return false;
    }
}
}
