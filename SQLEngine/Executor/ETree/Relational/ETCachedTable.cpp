/*
 * Reads a table whose result set offers no bookmarks and copies its needed columns, block by
 * block, into a temporary table, so that rows can be revisited and bookmarked. DoMove turns a
 * request into a zero-based row number through ComputeTarget, MoveInCache fills the cache as far
 * as that row and moves there, and RetrieveData then reads the cached cell. The cached rows and
 * the completeness mark outlive Reset, and also Close where the node can be reopened. With the
 * cache off, calls pass to ETTable. Open has to come before data or bookmarks are read.
 */
#include "SQLEngine/Executor/ETree/Relational/ETCachedTable.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "RUR/IColumns.h"
#include "RUR/RURColumnsView.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTable.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const CACHED_TABLE_FILE = "ETree/Relational/ETCachedTable";

        // Marks a column that has no place in the cache. InitializeCache refuses a column count of
        // the same value, so real indexes stay below the marker.
        const vireo_uint16 CACHED_TABLE_UNMAPPED = 0xFFFF;

        // The cache's layout: 2 MiB blocks, a block-count hint of 16 for the
        // memory manager, at least 1 block in the swap store.
        const vireo_uint32 CACHED_TABLE_BLOCK_SIZE = 2097152;
        const vireo_uint32 CACHED_TABLE_BLOCK_COUNT_HINT = 16;
        const vireo_uint32 CACHED_TABLE_MIN_BLOCK_COUNT = 1;

        // A bookmark made from the cache is the zero-based row number itself, copied byte for
        // byte.
        const vireo_uint16 CACHED_BOOKMARK_SIZE = sizeof(vireo_uint64);

        // Kept as a vireo_int32 so that it can be a case label beside the ITemporaryTable codes in
        // ComputeTarget.
        const vireo_int32 CACHED_TABLE_NEXT = RUR::RUR_DIR_NEXT;

        RUR::RURDirection CachedTableDirection(vireo_int32 in_code)
        {
            return static_cast<RUR::RURDirection>(in_code);
        }

        // The table part over the cached table's result set from which the
        // cache pulls rows: it is never opened, reset or closed itself, so
        // that the result set's cursor stays with the cached table.
        class AlwaysOpenTable : public ETTable
        {
        public:
            AlwaysOpenTable(SharedPtr<RURExtResultSet> in_resultSet, bool in_isOuterJoinExpr) :
                ETTable(in_resultSet, in_isOuterJoinExpr)
            {
                // The base version is named outright because a plain Open here would reach the
                // override below, which asserts.
                ETTable::Open(Context());
            }

            void Open(const Context&) override
            {
                VIREO_ASSERT_MSG(false, "%s", "Should never be called.");
            }

            void Reset() override
            {
                VIREO_ASSERT_MSG(false, "%s", "Should never be called.");
            }

            void Close() override
            {
                VIREO_ASSERT_MSG(false, "%s", "Should never be called.");
            }
        };
    }

    ETCachedTable::ETCachedTable(RURExtExecutorContext& in_context, SharedPtr<RURExtResultSet> in_resultSet,
                                 bool in_compress, bool in_isOuterJoinExpr) :
        ETTable(in_resultSet, in_isOuterJoinExpr),
        m_context(in_context),
        m_cachedResultSet(in_resultSet),
        m_isOuterJoin(in_isOuterJoinExpr),
        m_isPositioned(false),
        m_currentRow(0),
        m_rowsKnown(0),
        m_noDataNeeded(false),
        m_isCacheOn(false),
        m_isComplete(false),
        m_isPastEnd(false),
        m_isOpen(false),
        m_bookmarkTaken(false),
        m_bookmarkSizeAsked(false),
        m_isOnRow(false)
    {
        // The base class is asked directly, since this class's GetBookmarkSize would set
        // m_bookmarkSizeAsked, which CanTurnOffCache takes as a caller's question. A size of 0
        // means that the table has no bookmarks, and that turns the cache on.
        m_isCacheOn = (0 == ETTable::GetBookmarkSize());
        if (m_isCacheOn)
        {
            InitializeCache(in_compress);
        }
    }

    ETCachedTable::~ETCachedTable()
    {
        // The cache table reads its source and its columns: it goes first.
        m_cacheTable.Reset(nullptr);
        m_cacheSource.Reset(nullptr);
        m_cacheColumns.Reset(nullptr);
    }

    // Builds the cache over the needed columns alone, packed without gaps. With four columns of
    // which 1 and 3 are needed, needed becomes {1, 3} and m_columnMap {0xFFFF, 0, 0xFFFF, 1}. The
    // set is fixed here, during construction, so a column has to be marked as needed before the
    // node is built.
    void ETCachedTable::InitializeCache(bool in_compress)
    {
        const vireo_uint16 columnCount = GetColumnCount();
        if (CACHED_TABLE_UNMAPPED == columnCount)
        {
            SE_THROW_INVALID_OPR("InitializeCache", CACHED_TABLE_FILE);
        }
        std::vector<vireo_uint16> needed;
        m_columnMap.clear();
        for (vireo_uint16 c = 0; c < columnCount; ++c)
        {
            if (ETTable::GetDataNeeded(c))
            {
                m_columnMap.push_back(static_cast<vireo_uint16>(needed.size()));
                needed.push_back(c);
            }
            else
            {
                m_columnMap.push_back(CACHED_TABLE_UNMAPPED);
            }
        }
        // Built ahead of the early return below, because Open reads a null m_cacheColumns as a
        // cache that Close has thrown away and may refuse to open the node.
        m_cacheColumns.Reset(new RUR::RURColumnsView(needed, *ETTable::GetColumns()));
        m_noDataNeeded = needed.empty();
        if (m_noDataNeeded)
        {
            return;
        }
        // The cache gets a separate table over the same result set. Handing it this node would
        // send its fetches back through DoMove and into the cache that asked for them.
        m_cacheSource.Reset(new AlwaysOpenTable(m_cachedResultSet, m_isOuterJoin));
        RUR::IConnection* connection = m_context.GetConnection();
        VIREO_ASSERT_MSG(connection, "%s", "connection");
        m_cacheTable = ETRelationalRetriever::CreateTable(
            *connection, *m_context.GetMemoryContext(), *m_cacheColumns, *m_cacheSource, in_compress,
            m_context.IsCanceled(), CACHED_TABLE_BLOCK_SIZE, CACHED_TABLE_BLOCK_COUNT_HINT, CACHED_TABLE_MIN_BLOCK_COUNT, false);
        for (vireo_uint16 c = 0; c < columnCount; ++c)
        {
            if (CACHED_TABLE_UNMAPPED != m_columnMap[c])
            {
                // Ties the packed cache column to its number in the source: in the example above,
                // cache column 1 to source column 3.
                m_cacheTable->SetMappedIndex(m_columnMap[c], c);
            }
        }
    }

    void ETCachedTable::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitCachedTable(this);
    }

    ETNodeType ETCachedTable::GetNodeType() const
    {
        return ET_NT_CACHED_TABLE;
    }

    vireo_wstring ETCachedTable::GetLogString() const
    {
        return m_isCacheOn ? (L"Cached " + ETTable::GetLogString()) : ETTable::GetLogString();
    }

    void ETCachedTable::Open(const Context& in_context)
    {
        if (m_isOpen)
        {
            SE_THROW_INVALID_OPR("Open", CACHED_TABLE_FILE);
        }
        // A node that can't be reopened loses its cache in Close. The test looks at
        // m_cacheColumns, not m_cacheTable, because the table is also null when no column is
        // needed.
        if (m_isCacheOn && !CanReopenAfterClose() && m_cacheColumns.IsNull())
        {
            SE_THROW_INVALID_OPR("Open", CACHED_TABLE_FILE);
        }
        // A complete cache can answer without the result set, so the table isn't opened again. The
        // call is also skipped where Close left the table open, as the cache goes on from the row
        // where it stopped.
        if (!(m_isCacheOn && m_isComplete) && !ETTable::IsOpen())
        {
            ETTable::Open(in_context);
        }
        m_isOpen = true;
    }

    bool ETCachedTable::IsOpen() const
    {
        return m_isOpen;
    }

    // Puts the cache cursor ahead of row 0 and keeps the rows cached so far. Without needed
    // columns, or with the cache off, there is no cache table and nothing to do.
    void ETCachedTable::Rewind()
    {
        if (!m_cacheTable.IsNull())
        {
            m_cacheTable->MoveToBeforeFirstRow();
        }
    }

    // A second call returns at once. m_rowsKnown and m_isComplete are left as they are, so a
    // reopened node still knows how far the input has been read.
    void ETCachedTable::Close()
    {
        if (!m_isOpen)
        {
            return;
        }
        m_isOnRow = false;
        m_isPastEnd = false;
        m_isPositioned = false;
        if (m_isCacheOn && CanReopenAfterClose())
        {
            // The result set stays open: a reopened node goes on reading it
            // where the cache stopped.
            Rewind();
        }
        else
        {
            ETTable::Close();
            if (CanReopenAfterClose())
            {
                Rewind();
            }
            else
            {
                // The order is that of the destructor: table, then source, then columns.
                m_cacheTable.Reset(nullptr);
                m_cacheSource.Reset(nullptr);
                m_cacheColumns.Reset(nullptr);
            }
        }
        m_isOpen = false;
    }

    void ETCachedTable::Reset()
    {
        if (!m_isOpen)
        {
            SE_THROW_INVALID_OPR("Reset", CACHED_TABLE_FILE);
        }
        m_isOnRow = false;
        m_isPastEnd = false;
        m_isPositioned = false;
        if (m_isCacheOn)
        {
            // The result set itself is not reset. Cached rows are served again, and further ones
            // are read from where it stopped.
            Rewind();
        }
        else
        {
            ETTable::Reset();
        }
    }

    bool ETCachedTable::CanTurnOffCache()
    {
        if (0 == ETTable::GetBookmarkSize())
        {
            return false;
        }
        if (m_noDataNeeded)
        {
            return true;
        }
        // A bookmark handed out from the cache holds a row number, which the table's own
        // GotoBookmark could not resolve, so the cache has to stay.
        if (m_bookmarkTaken)
        {
            return false;
        }
        if (!m_bookmarkSizeAsked)
        {
            return true;
        }
        return 4 == ETTable::GetBookmarkSize();
    }

    // Dropping the cache sends moves, reads and bookmarks to ETTable from then on. Nothing in this
    // class turns it on again.
    void ETCachedTable::DisableCacheSelectivelyInSubtree()
    {
        if (m_isCacheOn && CanTurnOffCache())
        {
            m_cacheTable.Reset(nullptr);
            m_cacheSource.Reset(nullptr);
            m_cacheColumns.Reset(nullptr);
            m_isCacheOn = false;
        }
    }

    // The cache serves partial reads itself, as RetrieveData passes it the request's offset and
    // maximum size.
    bool ETCachedTable::IsOffsetSupported()
    {
        return m_isCacheOn || ETTable::IsOffsetSupported();
    }

    bool ETCachedTable::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        if (!m_isOpen)
        {
            SE_THROW_INVALID_OPR("RetrieveData", CACHED_TABLE_FILE);
        }
        if (!m_isCacheOn)
        {
            return ETTable::RetrieveData(in_column, io_request);
        }
        // Under an outer join the columns may be read while there is no current row. The value is
        // then NULL, and false says that no more data follows.
        if (m_isOuterJoin && !m_isOnRow)
        {
            io_request.GetSqlData()->SetNull(true);
            return false;
        }
        VIREO_ASSERT_MSG(!m_cacheTable.IsNull(), "%s", "!m_cacheTable.IsNull()");
        VIREO_ASSERT_MSG(in_column < m_columnMap.size(), "%s", "in_column < m_columnMap.size()");
        // The cache holds nothing for a column that was not marked as needed at construction, so
        // asking for one is a caller's error.
        VIREO_ASSERT_MSG(CACHED_TABLE_UNMAPPED != m_columnMap[in_column], "%s", "CACHED_TABLE_UNMAPPED != m_columnMap[in_column]");
        return m_cacheTable->RetrieveData(m_columnMap[in_column], io_request.GetSqlData(), io_request.GetOffset(),
                                          io_request.GetMaxSize());
    }

    // Turns a request into a zero-based row number without moving anything. False means that the
    // request alone rules the row out; true doesn't promise that the row exists, which only the
    // following move can tell.
    bool ETCachedTable::ComputeTarget(const ETMoveRequest& in_request, vireo_uint64& out_target) const
    {
        const vireo_int32 direction = in_request.GetDirection();
        const vireo_int64 offset = in_request.GetOffset();
        if (RUR::ITemporaryTable::DIR_LAST == direction)
        {
            // The cache never knows the row count in advance.
            SE_THROW_INVALID_ARG(CACHED_TABLE_FILE);
        }
        // After a failed move there is no row to count from, so next, prior and relative fail
        // until a first or absolute move succeeds, or Reset or Close clears the mark.
        if (m_isPastEnd && (RUR::ITemporaryTable::DIR_FIRST != direction) &&
            (RUR::ITemporaryTable::DIR_ABSOLUTE != direction))
        {
            return false;
        }
        const vireo_uint64 r = m_currentRow;
        switch (direction)
        {
            case RUR::ITemporaryTable::DIR_FIRST:
                out_target = 0;
                return true;
            case CACHED_TABLE_NEXT:
                // m_currentRow may still hold an old row number after a Reset, so it counts only
                // while m_isPositioned is set.
                out_target = m_isPositioned ? r + 1 : 0;
                return true;
            case RUR::ITemporaryTable::DIR_PRIOR:
                if (!m_isPositioned || (0 == r))
                {
                    return false;
                }
                out_target = r - 1;
                return true;
            case RUR::ITemporaryTable::DIR_ABSOLUTE:
                if (0 > offset)
                {
                    return false;
                }
                // Absolute offsets are zero-based: offset 0 is the first row, as with DIR_FIRST.
                out_target = static_cast<vireo_uint64>(offset);
                return true;
            case RUR::ITemporaryTable::DIR_RELATIVE:
                // Ahead of the first row the offset counts from an imagined row -1, so relative 1
                // gives row 0 and relative 3 gives row 2.
                if (!m_isPositioned)
                {
                    if (0 >= offset)
                    {
                        return false;
                    }
                    out_target = static_cast<vireo_uint64>(offset - 1);
                    return true;
                }
                if (0 > offset)
                {
                    // On row 5 an offset of -5 gives row 0, while -6 is refused; without the test
                    // the unsigned subtraction below would wrap to a huge row number.
                    if (static_cast<vireo_uint64>(-offset) > r)
                    {
                        return false;
                    }
                    out_target = r - static_cast<vireo_uint64>(-offset);
                    return true;
                }
                // Compares with the room left above r, because testing r + offset itself could
                // wrap around.
                if (static_cast<vireo_uint64>(offset) > std::numeric_limits<vireo_uint64>::max() - r)
                {
                    return false;
                }
                out_target = r + static_cast<vireo_uint64>(offset);
                return true;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld", static_cast<long long>(direction));
                return false;
        }
    }

    // Expects the cache table to stand on m_currentRow whenever m_isPositioned is set. The next
    // and relative moves below rely on that, which is why DoMove clears the flag after a failure.
    bool ETCachedTable::MoveInCache(vireo_uint64 in_target)
    {
        // Rows are pulled until the target lies within the cache. Row 10 needs a Size of at least
        // 11. When CacheBlock has nothing more, the cache is complete, and a target still beyond
        // it is left to fail in Move.
        while (!m_isComplete && (in_target >= m_cacheTable->Size()))
        {
            if (!m_cacheTable->CacheBlock())
            {
                m_isComplete = true;
            }
        }
        const vireo_uint64 r = m_currentRow;
        if (m_isPositioned && (in_target == r + 1))
        {
            return m_cacheTable->Move(CachedTableDirection(CACHED_TABLE_NEXT), 0);
        }
        if (0 == in_target)
        {
            // First, not next, where the node is not positioned: after a
            // failed move the cache table stands past its end, where next
            // would fail.
            return m_cacheTable->Move(CachedTableDirection(RUR::ITemporaryTable::DIR_FIRST), 0);
        }
        if (m_isPositioned)
        {
            // The offset of Move is a signed 32-bit number, which reaches one further down than
            // up: 2147483648 rows back still fit, but only 2147483647 forward.
            const vireo_uint64 lowest = static_cast<vireo_uint64>(std::numeric_limits<vireo_int32>::max()) + 1;
            if ((in_target > r) && (in_target - r <= static_cast<vireo_uint64>(std::numeric_limits<vireo_int32>::max())))
            {
                return m_cacheTable->Move(CachedTableDirection(RUR::ITemporaryTable::DIR_RELATIVE),
                                          static_cast<vireo_int32>(in_target - r));
            }
            if ((in_target < r) && (r - in_target <= lowest))
            {
                const vireo_int64 back = -static_cast<vireo_int64>(r - in_target);
                return m_cacheTable->Move(CachedTableDirection(RUR::ITemporaryTable::DIR_RELATIVE), static_cast<vireo_int32>(back));
            }
        }
        // Reached without a current row, or when the distance is too long for a relative move. The
        // row number itself then has to go into 32 bits.
        return m_cacheTable->Move(CachedTableDirection(RUR::ITemporaryTable::DIR_ABSOLUTE),
                                  VIREO_NUMBER_CAST(vireo_int32, in_target));
    }

    bool ETCachedTable::DoMove(const ETMoveRequest& in_request)
    {
        if (!m_isCacheOn)
        {
            return DoMoveInETTable(in_request);
        }
        try
        {
            vireo_uint64 target = 0;
            bool moved = ComputeTarget(in_request, target);
            // A move to the row the node already stands on leaves the cache table alone, for
            // example absolute 7 on row 7.
            if (moved && m_isOnRow && m_isPositioned && (target == m_currentRow))
            {
                m_isPastEnd = false;
                return true;
            }
            if (moved && m_noDataNeeded)
            {
                // Without needed columns no cache table exists, and a row is merely known to
                // exist. Rows below m_rowsKnown have been reached before, so the result set isn't
                // asked again; once complete, m_rowsKnown is the full row count.
                if (m_isComplete || (target < m_rowsKnown))
                {
                    moved = target < m_rowsKnown;
                }
                else
                {
                    moved = DoMoveInETTable(in_request);
                    // Failing on the row right after the last known one proves the end: with 5
                    // known rows, a failed move to row 5 means that there are exactly 5. A failed
                    // jump to row 9 would leave rows 5 to 8 open.
                    if (!moved && (target == m_rowsKnown))
                    {
                        m_isComplete = true;
                    }
                }
                m_isOnRow = moved;
            }
            else if (moved)
            {
                moved = MoveInCache(target);
                m_isOnRow = moved;
                m_isPastEnd = !moved;
            }
            if (moved)
            {
                m_isPositioned = true;
                m_currentRow = target;
                // Row numbers start at 0, so reaching row 4 makes 5 rows known. The maximum keeps
                // the count from shrinking on a move back, and GotoBookmark uses it as its limit.
                m_rowsKnown = std::max(m_rowsKnown, target + 1);
                m_isPastEnd = false;
                return true;
            }
            m_isOnRow = false;
            m_isPastEnd = true;
            m_isPositioned = false;
            return false;
        }
        catch (...)
        {
            // An exception may leave the cache cursor anywhere, so the position is given up before
            // the exception goes on to the caller.
            m_isOnRow = false;
            m_isPositioned = false;
            m_isPastEnd = true;
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    void ETCachedTable::GetBookmark(unsigned char* out_bookmark)
    {
        if (!m_isOpen)
        {
            SE_THROW_INVALID_OPR("GetBookmark", CACHED_TABLE_FILE);
        }
        // Recorded for CanTurnOffCache, which must not drop a cache whose row numbers are in a
        // caller's hands.
        m_bookmarkTaken = true;
        if (!m_isCacheOn)
        {
            ETTable::GetBookmark(out_bookmark);
            return;
        }
        std::memcpy(out_bookmark, &m_currentRow, CACHED_BOOKMARK_SIZE);
    }

    // The answer depends on whether the cache is on, so asking is recorded: CanTurnOffCache has to
    // take into account that a caller may already have sized its buffers.
    vireo_uint16 ETCachedTable::GetBookmarkSize()
    {
        m_bookmarkSizeAsked = true;
        return m_isCacheOn ? CACHED_BOOKMARK_SIZE : ETTable::GetBookmarkSize();
    }

    bool ETCachedTable::GotoBookmark(const unsigned char* in_bookmark)
    {
        if (!m_isOpen)
        {
            SE_THROW_INVALID_OPR("GotoBookmark", CACHED_TABLE_FILE);
        }
        if (!m_isCacheOn)
        {
            return ETTable::GotoBookmark(in_bookmark);
        }
        if (nullptr == in_bookmark)
        {
            SE_THROW_INVALID_ARG(CACHED_TABLE_FILE);
        }
        vireo_uint64 row = 0;
        std::memcpy(&row, in_bookmark, CACHED_BOOKMARK_SIZE);
        // A bookmark can name only a row that has been reached before. With 5 known rows, 0 to 4
        // pass and 5 is refused. The count outlives Reset, so earlier bookmarks still work after
        // it.
        if (row >= m_rowsKnown)
        {
            SE_THROW_INVALID_ARG(CACHED_TABLE_FILE);
        }
        // Going through DoMove keeps the position flags in step with the cache cursor, which a
        // direct move of the cache table would not.
        return DoMove(ETMoveRequest(CachedTableDirection(RUR::ITemporaryTable::DIR_ABSOLUTE), VIREO_NUMBER_CAST(vireo_int32, row)));
    }
}
}
