#ifndef VIREO_SQLENGINE_ETINDEXBOOKMARKSOURCE_H
#define VIREO_SQLENGINE_ETINDEXBOOKMARKSOURCE_H

#include "SQLEngine/Executor/ETBookmarkSource.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETIndex;
    class ETScreeningPredicate;

    // The table bookmarks of the index rows that match the index node's seek
    // and pass the screening predicate (if any): FALSE and UNKNOWN reject a
    // row. Reset reports a change when the seek changed or an input of the
    // predicate did.
    class ETIndexBookmarkSource : public ETBookmarkSource
    {
    public:
        // A null index node, or an index that gives no table bookmarks,
        // raises SEInvalidArgumentException. Both are taken over.
        ETIndexBookmarkSource(Support::AutoPtr<ETIndex> in_index, Support::AutoPtr<ETScreeningPredicate> in_predicate,
                              bool in_mustRespectOrder);

        ~ETIndexBookmarkSource() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        // 0 the index node, 1 the predicate's expression when there is one.
        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        void Open() override;

        void Close() override;

        bool IsSorted() const override;

        bool IsInBookmarkComparatorOrder() const override;

        bool MustRespectOrder() const override;

        bool MoveNext() override;

        bool Reset() override;

        bool EvaluatePredicate();

        // The data store's comparator of the node's index.
        static const IBookmarkComparator* GetBookmarkComparatorHelper(ETIndex* in_index);

    private:
        Support::AutoPtr<ETIndex> m_index;
        const bool m_mustRespectOrder;
        Support::AutoPtr<ETScreeningPredicate> m_predicate;
    };
}
}

#endif
