/*
 * Combines a temporary table with a long data cache: the table's rows hold 8-byte references, and
 * the cache file holds the values they point to. Prepare first selects the long columns and
 * numbers them anew, and the resulting map translates the caller's column numbers on each read and
 * write. Writing goes to the cache and then to the row; retrieving goes from the row to the cache.
 * Bookmarks carry the current row number as bytes.
 */
#include "RUR/TemporaryTable/LongDataCacheTable.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "RUR/TemporaryTable/TemporaryTableErrors.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const vireo_uint32 BOOKMARK_SIZE = 8;
    }

    LongDataCacheTable::LongDataCacheTable(const IMemoryContext& in_context, IConnection& in_connection,
                                           Support::AutoPtr<LongDataCacheInfo> in_cacheInfo,
                                           Support::AutoPtr<TemporaryTableInfo> in_tableInfo,
                                           vireo_uint32 in_hintBlockSize, ISwapAssistant* in_swapAssistant,
                                           bool in_useCompression) :
        TemporaryTable(in_context, in_tableInfo, GetMaxCachedLOBSize(), in_hintBlockSize, 1, in_swapAssistant,
                       in_useCompression),
        LongDataCache(in_connection),
        m_cacheInfo(in_cacheInfo)
    {
    }

    LongDataCacheTable::~LongDataCacheTable()
    {
    }

    // Selects the columns that are LOBs or flagged by the caller. If columns 1 and 3 of five
    // qualify, the map holds 1 to 0 and 3 to 1. The flags may be null or shorter than the column
    // list; columns without a flag are judged by type alone.
    Support::AutoPtr<LongDataCacheInfo> LongDataCacheTable::Prepare(const IColumns* in_columns,
                                                                    const std::vector<vireo_uint8>* in_longDataFlags)
    {
        VIREO_ASSERT(in_columns);
        Support::AutoPtr<LongDataCacheInfo> info(new LongDataCacheInfo());
        for (vireo_uint16 c = 0; c < in_columns->GetColumnCount(); ++c)
        {
            const IColumn* column = in_columns->GetColumn(c);
            const bool flagged =
                (nullptr != in_longDataFlags) && (c < in_longDataFlags->size()) && (0 != (*in_longDataFlags)[c]);
            if (flagged || column->GetMetadata()->IsLOBType())
            {
                // The count is read before the column is added, which makes it the index the new
                // column will get.
                info->m_columnMap[c] = info->m_columns->GetColumnCount();
                info->m_columns->AddColumn(Support::AutoPtr<IColumn>(RowProperties::CopyIColumn(*column)));
            }
        }
        return info;
    }

    // A column that Prepare did not select has no entry and is refused as an invalid argument.
    vireo_uint16 LongDataCacheTable::GetMappedColumn(vireo_uint16 in_column) const
    {
        const auto found = m_cacheInfo->m_columnMap.find(in_column);
        if (m_cacheInfo->m_columnMap.end() == found)
        {
            TT_THROW_INVALID_ARGUMENT();
        }
        return found->second;
    }

    // in_column names the target in this table and in_readColumn the column to fetch from the
    // source; only the first is mapped.
    Support::SqlData* LongDataCacheTable::WriteAllData(vireo_uint16 in_column, vireo_uint16 in_readColumn,
                                                       Support::SqlData* in_sqlData)
    {
        VIREO_ASSERT(in_sqlData);
        const vireo_uint16 mapped = GetMappedColumn(in_column);
        // The value goes first: if storing it throws, the row never receives a reference to
        // incomplete data.
        Support::SqlData* reference = LongDataCache::WriteData(in_readColumn, in_sqlData);
        TemporaryTable::WriteData(mapped, reference, 0);
        return reference;
    }

    bool LongDataCacheTable::RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                                          vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(io_data);
        VIREO_ASSERT(in_offset >= 0);
        const vireo_uint16 mapped = GetMappedColumn(in_column);
        // The reference object is shared with WriteAllData, so this call overwrites what an
        // earlier write returned. The null flag is cleared first and then tested after the read.
        m_referenceValue->SetNull(false);
        TemporaryTable::RetrieveData(mapped, m_referenceValue.Get(), 0, RETRIEVE_ALL_DATA);
        // A null reference means that the current row has no cached value for this column, so
        // there is nowhere to read from.
        if (m_referenceValue->IsNull())
        {
            TT_THROW_INVALID_OPERATION("LongDataCacheTable::RetrieveData");
        }
        return LongDataCache::RetrieveData(m_referenceValue.Get(), io_data, in_offset, in_maxSize);
    }

    vireo_uint16 LongDataCacheTable::GetBookmarkSize()
    {
        return BOOKMARK_SIZE;
    }

    // Writes the current row with the lowest byte first: row 258 gives 02 01 followed by six zero
    // bytes. The caller supplies room for GetBookmarkSize bytes.
    void LongDataCacheTable::GetBookmark(unsigned char* out_bookmark)
    {
        for (vireo_uint32 i = 0; i < BOOKMARK_SIZE; ++i)
        {
            out_bookmark[i] = static_cast<unsigned char>(m_currentRow >> (8 * i));
        }
    }

    // Reads the bytes in the order GetBookmark wrote them and makes an absolute move to that row.
    // The result is that of the move.
    bool LongDataCacheTable::GotoBookmark(const unsigned char* in_bookmark)
    {
        vireo_uint64 row = 0;
        for (vireo_uint32 i = 0; i < BOOKMARK_SIZE; ++i)
        {
            row |= static_cast<vireo_uint64>(in_bookmark[i]) << (8 * i);
        }
        // A bookmark has 64 bits but a move takes a 32-bit offset, so the row is narrowed through
        // the checking macro first.
        const vireo_uint32 narrowed = VIREO_NUMBER_CAST(vireo_uint32, row);
        return Move(static_cast<RURDirection>(DIR_ABSOLUTE), static_cast<vireo_int32>(narrowed));
    }
}
}
