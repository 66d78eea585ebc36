/*
 * Sorts the columns of a temporary table into those kept in the row and those kept as long data,
 * and sets up what is needed to find long values again. Two of the constructors flag the columns
 * first, stop if none is flagged, and only then prepare a bookmark column. Where the relation's
 * own bookmark is not used, they also build a cache table that holds the long values, and the
 * bookmark is then the 8-byte cache row number. The flags are shared state: the cache is prepared
 * from them, so flagging has to come first.
 */
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"

#include <sqlext.h>

#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/TemporaryTable/LongDataCacheTable.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The cache table's rows hold one 8-byte reference per long-data
        // column: small blocks do.
        const vireo_uint32 CACHE_BLOCK_SIZE = 16384;

        // The long-data cache's resident blocks, as the memory manager
        // grants them.
        const vireo_uint32 CACHE_RESIDENT_BLOCKS = 4;

        // The cache row number that the table keeps beside a cached value.
        const vireo_uint16 CACHE_BOOKMARK_LENGTH = 8;

        // Copies the long values of the relation's current row into the
        // cache, in the chunks the relation delivers.
        class RelationLongDataCacheTable : public RUR::LongDataCacheTable
        {
        public:
            // The relation is kept by reference, not owned, so it has to outlive this table. The
            // swap assistant is created for as many blocks as ChooseBlockCount returns when asked
            // for 4.
            RelationLongDataCacheTable(const RUR::IMemoryContext& in_context, RUR::IConnection& in_connection,
                                       AutoPtr<RUR::LongDataCacheInfo> in_cacheInfo,
                                       AutoPtr<RUR::TemporaryTableInfo> in_tableInfo, bool in_compress,
                                       ETRelationalExpr& in_relation) :
                RUR::LongDataCacheTable(in_context, in_connection, in_cacheInfo, in_tableInfo, CACHE_BLOCK_SIZE,
                                        new ETMSSwapAssistant(RUR::MemoryManager::GetInstance()->ChooseBlockCount(
                                            CACHE_RESIDENT_BLOCKS)),
                                        in_compress),
                m_relation(in_relation)
            {
            }

            bool RetrieveSourceDataToCache(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                           vireo_int32 in_maxSize) override
            {
                // The request is local and wraps the caller's data object, which is how the chunk
                // gets back to the caller. Offset and maximum size are passed on unchanged, so
                // chunking is decided by the caller.
                DataRequest request(*io_data);
                request.SetOffset(in_offset);
                request.SetMaxSize(in_maxSize);
                // Clears a null mark that an earlier value may have left in the same object, so
                // that it is not taken for the result of this read.
                io_data->SetNull(false);
                return m_relation.RetrieveData(in_column, request);
            }

        private:
            ETRelationalExpr& m_relation;
        };

        // Copies each long value as it is written: the value in hand is the
        // whole one.
        class WrittenLongDataCacheTable : public RUR::LongDataCacheTable
        {
        public:
            WrittenLongDataCacheTable(const RUR::IMemoryContext& in_context, RUR::IConnection& in_connection,
                                      AutoPtr<RUR::LongDataCacheInfo> in_cacheInfo,
                                      AutoPtr<RUR::TemporaryTableInfo> in_tableInfo, bool in_compress) :
                RUR::LongDataCacheTable(in_context, in_connection, in_cacheInfo, in_tableInfo, CACHE_BLOCK_SIZE,
                                        new ETMSSwapAssistant(RUR::MemoryManager::GetInstance()->ChooseBlockCount(
                                            CACHE_RESIDENT_BLOCKS)),
                                        in_compress)
            {
            }

            // Ignores its arguments and reports false at once: there is no relation behind this
            // cache that could be asked for another part of the value.
            bool RetrieveSourceDataToCache(vireo_uint16, SqlData*, vireo_int32, vireo_int32) override
            {
                return false;
            }
        };

        // LOB columns are long data whatever in_cutsWide says. Character and binary columns are so
        // only with in_cutsWide and a maximum width strictly above WIDE_CELL, so a column of
        // exactly that width stays in the row. Columns of other types are not flagged.
        bool IsKeptAsLongData(const RUR::IColumn& in_column, bool in_cutsWide)
        {
            const SqlTypeMetadata& metadata = *in_column.GetMetadata();
            if (metadata.IsLOBType())
            {
                return true;
            }
            return in_cutsWide && (metadata.IsAnyCharacterType() || metadata.IsBinaryType()) &&
                   (RUR::RowProperties::GetMaxColumnWidth(&in_column, 0) > ETTemporaryTableInfo::WIDE_CELL);
        }
    }

    // Uses only the columns. No flags, bookmark or cache table are set up here, even when a column
    // is a LOB.
    ETTemporaryTableInfo::ETTemporaryTableInfo(RUR::IConnection&, const RUR::IMemoryContext&, bool,
                                               RUR::IColumns& in_columns, RUR::IResult&) :
        RUR::TemporaryTableInfo(&in_columns),
        m_relation(nullptr)
    {
        VIREO_ASSERT_MSG(0 < in_columns.GetColumnCount(), "%s", "0 < in_columns.GetColumnCount()");
    }

    // Ends in one of three states. Without a relation or flagged column, nothing is prepared. If
    // the relation has bookmarks of, say, 12 bytes and in_cacheLongData is false, the bookmark
    // column is 12 bytes long and there is no cache. If the relation's bookmark size is 0, or
    // caching is asked for, the column is 8 bytes long and a cache table is made.
    ETTemporaryTableInfo::ETTemporaryTableInfo(RUR::IConnection& in_connection,
                                               const RUR::IMemoryContext& in_context, bool in_compress,
                                               RUR::IColumns& in_columns, ETRelationalExpr* in_relation,
                                               bool in_cacheLongData, bool in_rowsOfFixedSize) :
        RUR::TemporaryTableInfo(&in_columns),
        m_relation(in_relation)
    {
        VIREO_ASSERT_MSG(0 < in_columns.GetColumnCount(), "%s", "nCols > 0");
        // The null test comes first and skips the flagging, so without a relation even LOB columns
        // stay unflagged.
        if ((nullptr == in_relation) || !FlagLongData(in_columns, in_rowsOfFixedSize))
        {
            return;
        }
        const vireo_uint16 relationBookmark = in_relation->GetBookmarkSize();
        if ((0 != relationBookmark) && !in_cacheLongData)
        {
            PrepareBookmarkColumn(in_connection, relationBookmark);
            return;
        }
        PrepareBookmarkColumn(in_connection, CACHE_BOOKMARK_LENGTH);
        AutoPtr<RUR::LongDataCacheInfo> cached = RUR::LongDataCacheTable::Prepare(&in_columns, &m_longDataFlags);
        // Must come before the cache table is created: that statement gives cached away, and its
        // columns could no longer be reached through it.
        AutoPtr<RUR::TemporaryTableInfo> cacheInfo(new RUR::TemporaryTableInfo(cached->m_columns.Get()));
        m_cacheTable.Reset(new RelationLongDataCacheTable(in_context, in_connection, std::move(cached),
                                                          std::move(cacheInfo), in_compress, *in_relation));
    }

    // For rows that are written rather than read from a relation. Wide character and binary
    // columns are cut in every case, and since there is no source to read again, long data always
    // goes to a cache table.
    ETTemporaryTableInfo::ETTemporaryTableInfo(RUR::IConnection& in_connection,
                                               const RUR::IMemoryContext& in_context, bool in_compress,
                                               RUR::IColumns& in_columns) :
        RUR::TemporaryTableInfo(&in_columns),
        m_relation(nullptr)
    {
        VIREO_ASSERT_MSG(0 < in_columns.GetColumnCount(), "%s", "nCols > 0");
        if (!FlagLongData(in_columns, true))
        {
            return;
        }
        PrepareBookmarkColumn(in_connection, CACHE_BOOKMARK_LENGTH);
        AutoPtr<RUR::LongDataCacheInfo> cached = RUR::LongDataCacheTable::Prepare(&in_columns, &m_longDataFlags);
        AutoPtr<RUR::TemporaryTableInfo> cacheInfo(new RUR::TemporaryTableInfo(cached->m_columns.Get()));
        m_cacheTable.Reset(new WrittenLongDataCacheTable(in_context, in_connection, std::move(cached),
                                                         std::move(cacheInfo), in_compress));
    }

    // Fills one flag per column, in column order: an integer, a LOB and another integer give 0, 1,
    // 0 and the result true.
    bool ETTemporaryTableInfo::FlagLongData(const RUR::IColumns& in_columns, bool in_cutsWide)
    {
        const vireo_uint16 columnCount = in_columns.GetColumnCount();
        std::vector<vireo_uint8> flags(columnCount, 0);
        bool any = false;
        for (vireo_uint16 c = 0; c < columnCount; ++c)
        {
            flags[c] = IsKeptAsLongData(*in_columns.GetColumn(c), in_cutsWide) ? 1 : 0;
            any = any || (0 != flags[c]);
        }
        if (any)
        {
            // Stored only when a column is flagged; otherwise m_longDataFlags is left as it was,
            // not filled with zeros.
            m_longDataFlags.swap(flags);
        }
        return any;
    }

    // Describes the bookmark as a binary column of in_length bytes. Its index is one past the last
    // real column, so with 5 columns (0 to 4) it is 5; the column itself is held apart and not
    // added to m_columns.
    void ETTemporaryTableInfo::PrepareBookmarkColumn(RUR::IConnection& in_connection, vireo_uint16 in_length)
    {
        AutoPtr<SqlTypeMetadata> type(
            in_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(SQL_BINARY, false, ZUZ_BUFFER_OWNED));
        type->SetColumnSize(in_length);
        type->SetOctetLength(in_length);
        // The data object is created from the type, so both lengths have to be set before this,
        // and it has to happen before the type is moved into the column below.
        m_bookmarkCache = in_connection.GetSqlDataFactory()->CreateNewSqlData(*type);
        m_bookmarkLength = in_length;
        m_bookmarkColumnIndex = m_columns->GetColumnCount();
        m_bookmarkColumn.Reset(new RUR::RURResultSetColumn(
            std::move(type), AutoPtr<RUR::RURColumnMetadata>(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>()))));
    }

    ETTemporaryTableInfo::~ETTemporaryTableInfo()
    {
        // The cache table reads the columns; it goes first.
        m_cacheTable.Reset(nullptr);
    }
}
}
