#ifndef VIREO_SQLENGINE_RUREXTBOOKMARKSOURCE_H
#define VIREO_SQLENGINE_RUREXTBOOKMARKSOURCE_H

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    // A stream of table bookmarks that selects and orders the rows a table
    // visits on its next pass (an index seek). The execution tree's
    // bookmark streams implement it; a table only reads it.
    class RURExtBookmarkSource
    {
    public:
        virtual ~RURExtBookmarkSource() = default;

        // Whether the bookmarks come in the table's bookmark-comparator order.
        virtual bool IsInBookmarkComparatorOrder() const = 0;

        // Makes the next bookmark current; false at the end.
        virtual bool MoveNext() = 0;

        // Whether the table must visit the rows in the stream's order.
        virtual bool MustRespectOrder() const = 0;

        // Back to before the first bookmark; true when the bookmarks of the
        // next pass may differ from the last one's.
        virtual bool Reset() = 0;

        // The current bookmark; none raises SEInvalidOperationException
        // "GetBookmark".
        const unsigned char* GetBookmark() const
        {
            if (nullptr == m_bookmark)
            {
                SE_THROW_INVALID_OPR("GetBookmark", "RURExt/RURExtBookmarkSource");
            }
            return m_bookmark;
        }

    protected:
        RURExtBookmarkSource() : m_bookmark(nullptr)
        {
        }

        // Set by the stream as it moves; null when no bookmark is current.
        const unsigned char* m_bookmark;
    };
}
}

#endif
