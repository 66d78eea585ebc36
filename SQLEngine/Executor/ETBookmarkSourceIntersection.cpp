#include "SQLEngine/Executor/ETBookmarkSourceIntersection.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETBookmarkSourceIntersection::ETBookmarkSourceIntersection(AutoPtr<ETBookmarkSource> in_first,
                                                               AutoPtr<ETBookmarkSource> in_second,
                                                               RURExtExecutorContext& in_context, bool in_compress) :
        ETBookmarkSourceSetOperation(in_first, in_second, in_context, in_compress)
    {
    }

    void ETBookmarkSourceIntersection::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitBookmarkSourceIntersection(this);
    }

    ETNodeType ETBookmarkSourceIntersection::GetNodeType() const
    {
        return ET_NT_BOOKMARK_SOURCE_INTERSECTION;
    }

    vireo_wstring ETBookmarkSourceIntersection::GetLogString() const
    {
        return L"ETBookmarkSourceIntersection";
    }

    bool ETBookmarkSourceIntersection::MoveNext()
    {
        if (LAST_RETURNED_NONE != m_lastReturned)
        {
            m_firstHasRow = m_firstSource->MoveNext();
            m_secondHasRow = m_secondSource->MoveNext();
        }
        while (m_firstHasRow && m_secondHasRow)
        {
            const vireo_int32 order = CompareCurrent();
            if (0 > order)
            {
                m_firstHasRow = m_firstSource->MoveNext();
            }
            else if (0 < order)
            {
                m_secondHasRow = m_secondSource->MoveNext();
            }
            else
            {
                SetReturnedBookmark(LAST_RETURNED_FIRST);
                return true;
            }
        }
        SetReturnedBookmark(LAST_RETURNED_NONE);
        return false;
    }
}
}
