#ifndef VIREO_SQLENGINE_ETCACHEDBOOKMARKSOURCE_H
#define VIREO_SQLENGINE_ETCACHEDBOOKMARKSOURCE_H

#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/Executor/ETBookmarkSource.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class RowBlock;
    class SwapManager;
}
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    class RURExtExecutorContext;

    // Reads its input into a swap-capable store when opened and replays it
    // from there; the input is read again only when its Reset reports a
    // change. The store's one column is SQL_BINARY of the bookmark size.
    class ETCachedBookmarkSource : public ETBookmarkSource
    {
    public:
        // Takes the input, also when it raises: a null input raises
        // SEInvalidArgumentException.
        ETCachedBookmarkSource(RURExtExecutorContext& in_context, Support::AutoPtr<ETBookmarkSource> in_input,
                               bool in_compress);

        ~ETCachedBookmarkSource() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        vireo_uint32 GetChildCount() const override;

        // 0 the input; another index raises SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        Support::vireo_wstring GetLogString() const override;

        void Open() override;

        void Close() override;

        bool IsSorted() const override;

        bool IsInBookmarkComparatorOrder() const override;

        bool MustRespectOrder() const override;

        bool MoveNext() override;

        // The input's answer; the store is refilled only on true.
        bool Reset() override;

    protected:
        void RetrieveAndCache();

        // Rows in the store.
        vireo_uint64 GetCachedCount() const;

        Support::AutoPtr<ETBookmarkSource> m_uncachedBookmarkSource;
        Support::AutoPtr<RUR::SwapManager> m_swapManager;
        RUR::RowBlock* m_currentBlock;
        RUR::RURResultSetColumns m_columns;
        // 64-bit, the store's row count width: a stream past 2^32 - 1
        // bookmarks replays without wrapping.
        vireo_uint64 m_currentRow;
        bool m_isAtStart;
        vireo_uint16 m_bookmarkSize;

    private:
        // The cell a replayed bookmark is read into; the current bookmark
        // points at its buffer.
        Support::AutoPtr<Support::SqlData> m_cell;
    };
}
}

#endif
