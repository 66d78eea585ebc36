#ifndef VIREO_SQLENGINE_ETBOOKMARKSOURCESETOPERATION_H
#define VIREO_SQLENGINE_ETBOOKMARKSOURCESETOPERATION_H

#include "SQLEngine/Executor/ETBookmarkSource.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtExecutorContext;

    // A merge of two streams in comparator order; an unsorted input is
    // wrapped in a sorted stream at construction. Holds no bookmarks of its
    // own: one current bookmark per input, compared in place.
    class ETBookmarkSourceSetOperation : public ETBookmarkSource
    {
    public:
        ~ETBookmarkSourceSetOperation() override;

        vireo_uint32 GetChildCount() const override;

        // 0 the first source, 1 the second; another index raises
        // SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        void Open() override;

        void Close() override;

        bool IsSorted() const override;

        bool IsInBookmarkComparatorOrder() const override;

        bool MustRespectOrder() const override;

        // Both sources are reset; true when either may have changed.
        bool Reset() override;

    protected:
        enum LastBookmarkReturned
        {
            LAST_RETURNED_FIRST = 0,
            LAST_RETURNED_SECOND = 1,
            LAST_RETURNED_NONE = 2
        };

        // Takes both sources, also when it raises: a null source, or
        // comparators of different bookmark sizes, raise
        // SEInvalidArgumentException.
        ETBookmarkSourceSetOperation(Support::AutoPtr<ETBookmarkSource> in_first,
                                     Support::AutoPtr<ETBookmarkSource> in_second,
                                     RURExtExecutorContext& in_context, bool in_compress);

        void SetReturnedBookmark(LastBookmarkReturned in_which);

        // The order of the two current bookmarks.
        vireo_int32 CompareCurrent() const;

        Support::AutoPtr<ETBookmarkSource> m_firstSource;
        bool m_firstHasRow;
        Support::AutoPtr<ETBookmarkSource> m_secondSource;
        bool m_secondHasRow;
        LastBookmarkReturned m_lastReturned;
    };
}
}

#endif
