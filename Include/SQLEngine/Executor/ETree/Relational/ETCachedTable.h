#ifndef VIREO_SQLENGINE_ETCACHEDTABLE_H
#define VIREO_SQLENGINE_ETCACHEDTABLE_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class RURColumnsView;
}

namespace SQLEngine
{
    class ETTemporaryTable;
    class RURExtExecutorContext;

    // A table scan that gives random access to a result set without
    // bookmarks: the rows it reads, restricted to the needed columns, are
    // kept in a temporary table, and every later move, bookmark and read is
    // served from there. The result set is read forward, at most once, only
    // as far as the consumers move. Bookmarks are the 0-based row number, 8
    // bytes in native order, never persisted. Over a result set with
    // bookmarks it is the plain ETTable.
    class ETCachedTable : public ETTable
    {
    public:
        // in_isOuterJoinExpr: the table is the null-supplying side of an
        // outer join.
        ETCachedTable(RURExtExecutorContext& in_context, Support::SharedPtr<RURExtResultSet> in_resultSet,
                      bool in_compress, bool in_isOuterJoinExpr);

        ~ETCachedTable() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "Cached " and the table's own while the cache is on.
        Support::vireo_wstring GetLogString() const override;

        // Open already, or a cache freed by a close without the can-reopen
        // flag: SEInvalidOperationException ("Open").
        void Open(const Context& in_context) override;

        bool IsOpen() const override;

        void Close() override;

        // Not open: SEInvalidOperationException ("Reset"). The cached rows
        // stay; the result set is not reset.
        void Reset() override;

        // Switches the cache off where CanTurnOffCache allows it.
        void DisableCacheSelectivelyInSubtree() override;

        bool IsOffsetSupported() override;

        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        // Last raises SEInvalidArgumentException while the cache is on; an
        // absolute row above 2,147,483,647 raises the number-cast error.
        bool DoMove(const ETMoveRequest& in_request) override;

        void GetBookmark(unsigned char* out_bookmark) override;

        vireo_uint16 GetBookmarkSize() override;

        // A row never stood on raises SEInvalidArgumentException.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        bool CanTurnOffCache();

    private:
        void InitializeCache(bool in_compress);

        bool DoMoveInETTable(const ETMoveRequest& in_request)
        {
            return ETTable::DoMove(in_request);
        }

        // The row a cached move goes to; false when the move fails at once.
        bool ComputeTarget(const ETMoveRequest& in_request, vireo_uint64& out_target) const;

        bool MoveInCache(vireo_uint64 in_target);

        void Rewind();

        RURExtExecutorContext& m_context;
        Support::SharedPtr<RURExtResultSet> m_cachedResultSet;
        const bool m_isOuterJoin;
        Support::AutoPtr<ETTemporaryTable> m_cacheTable;
        Support::AutoPtr<ETTable> m_cacheSource;
        Support::AutoPtr<RUR::RURColumnsView> m_cacheColumns;
        // The cache column of each table column, 0xFFFF when not needed.
        std::vector<vireo_uint16> m_columnMap;
        bool m_isPositioned;
        vireo_uint64 m_currentRow;
        // One more than the largest row ever stood on.
        vireo_uint64 m_rowsKnown;
        bool m_noDataNeeded;
        bool m_isCacheOn;
        bool m_isComplete;
        bool m_isPastEnd;
        bool m_isOpen;
        bool m_bookmarkTaken;
        bool m_bookmarkSizeAsked;
        // The node's own on-a-row flag while the cache is on.
        bool m_isOnRow;
    };
}
}

#endif
