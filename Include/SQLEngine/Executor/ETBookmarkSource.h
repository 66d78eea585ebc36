#ifndef VIREO_SQLENGINE_ETBOOKMARKSOURCE_H
#define VIREO_SQLENGINE_ETBOOKMARKSOURCE_H

#include "SQLEngine/Executor/ETree/ETNode.h"
#include "SQLEngine/RURExt/RURExtBookmarkSource.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class IBookmarkComparator;

    // A forward-only stream of table bookmarks in the execution tree. A
    // bookmark is borrowed: it stays valid only until the stream moves again
    // or closes. IsSorted and IsInBookmarkComparatorOrder give one answer.
    class ETBookmarkSource : public ETNode, public RURExtBookmarkSource
    {
    public:
        ~ETBookmarkSource() override;

        virtual void Open() = 0;

        virtual void Close() = 0;

        // Whether the bookmarks come in ascending comparator order.
        virtual bool IsSorted() const = 0;

        static const IBookmarkComparator* GetBookmarkComparatorHelper(const ETBookmarkSource& in_source)
        {
            return in_source.m_bookmarkComparator;
        }

    protected:
        // The comparator is the data store's, borrowed.
        explicit ETBookmarkSource(const IBookmarkComparator* in_comparator);

        // The comparator of an input handed to a constructor; a null input
        // raises SEInvalidArgumentException naming in_file.
        static const IBookmarkComparator* ComparatorOfInput(const Support::AutoPtr<ETBookmarkSource>& in_input,
                                                            const char* in_file);

        const IBookmarkComparator* m_bookmarkComparator;
    };
}
}

#endif
