#ifndef VIREO_SQLENGINE_ETSORTEDBOOKMARKSOURCE_H
#define VIREO_SQLENGINE_ETSORTEDBOOKMARKSOURCE_H

#include "SQLEngine/Executor/ETCachedBookmarkSource.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETKeySet;

    // A cached stream whose store is merge-sorted into comparator order
    // after every fill. Equal bookmarks all stay.
    class ETSortedBookmarkSource : public ETCachedBookmarkSource
    {
    public:
        // The input must not be sorted (assertion
        // "!m_uncachedBookmarkSource->IsSorted()").
        ETSortedBookmarkSource(RURExtExecutorContext& in_context, Support::AutoPtr<ETBookmarkSource> in_input,
                               bool in_compress);

        ~ETSortedBookmarkSource() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        void Open() override;

        bool IsSorted() const override;

        bool IsInBookmarkComparatorOrder() const override;

        bool MustRespectOrder() const override;

        bool Reset() override;

    private:
        void Sort();

        RURExtExecutorContext& m_context;
        Support::AutoPtr<ETKeySet> m_keySet;
    };
}
}

#endif
