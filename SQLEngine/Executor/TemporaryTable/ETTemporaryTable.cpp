#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTable.h"

#include <algorithm>
#include <cstring>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IBookmarkable.h"
#include "RUR/TemporaryTable/LongDataCacheTable.h"
#include "RUR/TemporaryTable/RowBlock.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const TEMPORARY_TABLE_FILE = "Executor/TemporaryTable/ETTemporaryTable";

        const ETMoveRequest CACHE_NEXT_ROW(RUR::RUR_DIR_NEXT, 1);

        const vireo_int32 WHOLE_VALUE = -1;

        // What an empty whole value points at: never null.
        const unsigned char EMPTY_WHOLE_VALUE = 0;

        // The bytes the different whole values read may take, with the
        // set's own share of each. The rows that hold one cost their key
        // and the map's share each, bounded by the memory manager alone: a
        // fraction of what the table holds for them, where a bound of its
        // own left the rows past it to be read again at every comparison.
        const std::size_t READ_VALUES_ROOM = 4194304;
        const std::size_t READ_VALUE_OVERHEAD = 64;
    }

    vireo_uint16 ETTemporaryTable::SourceColumnOf(vireo_uint16 in_column) const
    {
        const auto mapped = m_columnIndexMap.find(in_column);
        return (m_columnIndexMap.end() == mapped) ? in_column : mapped->second;
    }

    ETTemporaryTable::ETTemporaryTable(const RUR::IMemoryContext& in_context, AutoPtr<RUR::TemporaryTableInfo> in_info,
                                       ETRelationalExpr* in_source, vireo_uint32 in_blockSizeHint,
                                       vireo_uint32 in_minBlockCount, RUR::ISwapAssistant* in_swapAssistant,
                                       bool in_compress) :
        RUR::TemporaryTable(in_context, std::move(in_info), GetMaxCachedLOBSize(), in_blockSizeHint, in_minBlockCount,
                            in_swapAssistant, in_compress),
        m_source(in_source),
        m_bookmark(m_info->m_bookmarkLength),
        m_readRoom(in_context, ETMemoryRoom::NO_MOST),
        m_readValueBytes(0)
    {
    }

    ETTemporaryTable::~ETTemporaryTable()
    {
    }

    void ETTemporaryTable::CloseCursor()
    {
        RUR::TemporaryTable::CloseCursor();
        // A refilled table writes the bookmark of its row 0 again.
        m_rowMarker = -1;
        if (!m_info->m_cacheTable.IsNull())
        {
            m_info->m_cacheTable->CloseCursor();
        }
        // A refilled table's bookmarks name other values.
        for (std::vector<WholeValue>& slot : m_wholeValues)
        {
            for (WholeValue& value : slot)
            {
                value.m_isHeld = false;
            }
        }
        std::unordered_map<std::string, const std::string*>().swap(m_readValues);
        std::unordered_set<std::string>().swap(m_readBytesHeld);
        m_readRoom.Clear();
        m_readValueBytes = 0;
    }

    void ETTemporaryTable::SetMappedIndex(vireo_uint16 in_columnIndex, vireo_uint16 in_sourceColumn)
    {
        VIREO_ASSERT_MSG(m_columnIndexMap.end() == m_columnIndexMap.find(in_columnIndex), "%s",
                         "m_columnIndexMap.end() == m_columnIndexMap.find(in_columnIndex)");
        m_columnIndexMap[in_columnIndex] = in_sourceColumn;
    }

    bool ETTemporaryTable::CacheBlock()
    {
        VIREO_ASSERT(m_source);
        if (m_mappedRequests.size() != m_info->m_columns->GetColumnCount())
        {
            m_mappedRequests.clear();
            for (vireo_uint16 c = 0; c < m_info->m_columns->GetColumnCount(); ++c)
            {
                m_mappedRequests.emplace_back(*m_info->m_columns->GetColumn(c)->GetMetadata(), true);
            }
            ETRelationalRetriever::InitDataRequests(*m_info->m_columns, m_mappedRequests);
        }
        const bool hadRow = m_moved && (nullptr != m_currentBlock);
        const vireo_uint64 savedRow = m_currentRow;
        bool appended = false;
        for (;;)
        {
            if (!m_source->Move(CACHE_NEXT_ROW))
            {
                break;
            }
            AppendRow();
            appended = true;
            for (const auto& mapping : m_columnIndexMap)
            {
                DataRequest& request = m_mappedRequests[mapping.first];
                request.GetSqlData()->SetNull(false);
                m_source->RetrieveData(mapping.second, request);
                WriteData(mapping.first, request.GetSqlData(), 0);
            }
            if (LastAppendFilledBlock())
            {
                break;
            }
        }
        if (hadRow)
        {
            // The cursor's absolute move is signed 32-bit: a row beyond it is a
            // number-cast error, never a wrapped row.
            Move(static_cast<RUR::RURDirection>(DIR_ABSOLUTE), VIREO_NUMBER_CAST(vireo_int32, savedRow));
        }
        else
        {
            MoveToBeforeFirstRow();
        }
        return appended;
    }

    bool ETTemporaryTable::RetrieveDataFromSource(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                                  vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(m_source);
        const unsigned char* const bookmark = static_cast<const unsigned char*>(m_info->m_bookmarkCache->GetBuffer());
        const std::string* const recalled = RecalledWholeValue(bookmark, in_column);
        if ((nullptr != recalled) && (ZUZ_BUFFER_ATTACHED != io_data->GetMetadata()->GetBufferOwnership()))
        {
            // A sort compared the value whole: the part is cut from that.
            const vireo_uint32 length = static_cast<vireo_uint32>(recalled->size());
            const vireo_uint32 offset = std::min(VIREO_NUMBER_CAST(vireo_uint32, in_offset), length);
            const vireo_uint32 count = ((0 <= in_maxSize) && (static_cast<vireo_uint32>(in_maxSize) < length - offset))
                                           ? static_cast<vireo_uint32>(in_maxSize)
                                           : (length - offset);
            io_data->SetNull(false);
            io_data->SetLength(count);
            if (0 != count)
            {
                std::memcpy(io_data->GetBuffer(), recalled->data() + offset, count);
            }
            return offset + count < length;
        }
        const vireo_uint16 sourceColumn = SourceColumnOf(in_column);
        if (!m_source->MoveToBookmark(bookmark))
        {
            SE_THROW_INVALID_OPR("RetrieveDataFromSource", TEMPORARY_TABLE_FILE);
        }
        DataRequest request(*io_data);
        request.SetOffset(in_offset);
        request.SetMaxSize(in_maxSize);
        io_data->SetNull(false);
        return m_source->RetrieveData(sourceColumn, request);
    }

    bool ETTemporaryTable::WriteDataToCacheFromSource(vireo_uint16 in_column, vireo_uint16 in_sourceColumn,
                                                      SqlData* in_sqlData, vireo_uint32 in_offset)
    {
        RUR::LongDataCacheTable* cache = m_info->m_cacheTable.IsNull()
                                             ? nullptr
                                             : static_cast<RUR::LongDataCacheTable*>(m_info->m_cacheTable.Get());
        VIREO_ASSERT(cache || m_source);
        // Once per row, whichever long column or chunk comes first. The
        // cache has a row only for the rows whose long values it keeps: the
        // bookmark names it.
        if ((m_rowMarker < 0) || (m_currentRow != static_cast<vireo_uint64>(m_rowMarker)))
        {
            if (cache)
            {
                cache->AppendRow();
                cache->GetBookmark(m_bookmark.data());
            }
            else
            {
                m_source->GetBookmark(m_bookmark.data());
            }
            m_currentBlock->WriteData(m_info->m_bookmarkColumnIndex, m_bookmark.data(),
                                      static_cast<vireo_uint32>(m_bookmark.size()));
            m_rowMarker = VIREO_NUMBER_CAST(vireo_int32, m_currentRow);
        }
        // The whole value is taken at its first part; later parts are in it.
        if (cache && (0 == in_offset))
        {
            const auto mapped = m_columnIndexMap.find(in_column);
            cache->WriteAllData(in_column, (m_columnIndexMap.end() == mapped) ? in_sourceColumn : mapped->second,
                                in_sqlData);
        }
        return false;
    }

    void ETTemporaryTable::ReadWholeLongData(const unsigned char* in_bookmark, vireo_uint16 in_column,
                                             SqlData& io_data)
    {
        io_data.SetNull(false);
        if (!m_info->m_cacheTable.IsNull())
        {
            RUR::IBookmarkable* cache = static_cast<RUR::LongDataCacheTable*>(m_info->m_cacheTable.Get());
            cache->GotoBookmark(in_bookmark);
            m_info->m_cacheTable->RetrieveData(in_column, &io_data, 0, WHOLE_VALUE);
            return;
        }
        VIREO_ASSERT(m_source);
        if (!m_source->MoveToBookmark(in_bookmark))
        {
            SE_THROW_INVALID_OPR("GetWholeValue", TEMPORARY_TABLE_FILE);
        }
        DataRequest request(io_data);
        request.SetOffset(0);
        request.SetMaxSize(WHOLE_VALUE);
        m_source->RetrieveData(SourceColumnOf(in_column), request);
    }

    const std::string* ETTemporaryTable::RecalledWholeValue(const unsigned char* in_bookmark, vireo_uint16 in_column)
    {
        m_readKey.assign(reinterpret_cast<const char*>(&in_column), sizeof(in_column));
        m_readKey.append(reinterpret_cast<const char*>(in_bookmark), m_info->m_bookmarkLength);
        const auto found = m_readValues.find(m_readKey);
        return (m_readValues.end() == found) ? nullptr : found->second;
    }

    void ETTemporaryTable::ReadOrRecallWholeValue(const std::vector<unsigned char>& in_bookmark,
                                                  vireo_uint16 in_column, SqlData& io_data)
    {
        // A value attached to the source's bytes is not copied from them.
        if (ZUZ_BUFFER_ATTACHED == io_data.GetMetadata()->GetBufferOwnership())
        {
            ReadWholeLongData(in_bookmark.data(), in_column, io_data);
            return;
        }
        const std::string* const recalled = RecalledWholeValue(in_bookmark.data(), in_column);
        if (nullptr != recalled)
        {
            const std::string& bytes = *recalled;
            io_data.SetNull(false);
            io_data.SetLength(static_cast<vireo_uint32>(bytes.size()));
            if (!bytes.empty())
            {
                std::memcpy(io_data.GetBuffer(), bytes.data(), bytes.size());
            }
            return;
        }
        ReadWholeLongData(in_bookmark.data(), in_column, io_data);
        // Rows of one group hold the same value: its bytes are kept once,
        // and every further row costs only its key.
        if (m_readRoom.IsRefused() || (io_data.GetLength() > READ_VALUES_ROOM))
        {
            return;
        }
        const char* const data = static_cast<const char*>(io_data.GetBuffer());
        std::string value = (nullptr == data) ? std::string() : std::string(data, io_data.GetLength());
        const auto known = m_readBytesHeld.find(value);
        const bool isNew = m_readBytesHeld.end() == known;
        const std::size_t valueBytes = isNew ? (value.size() + READ_VALUE_OVERHEAD) : 0;
        // Once the values' room is full or the manager refuses, the values
        // held stay: a sort comes back to the same rows again and again.
        if ((valueBytes > READ_VALUES_ROOM - m_readValueBytes) ||
            !m_readRoom.Take(m_readKey.size() + READ_VALUE_OVERHEAD + valueBytes))
        {
            return;
        }
        m_readValueBytes += valueBytes;
        const std::string& held = isNew ? *m_readBytesHeld.insert(std::move(value)).first : *known;
        m_readValues.emplace(m_readKey, &held);
    }

    const void* ETTemporaryTable::GetWholeValue(vireo_uint32& out_length, const RUR::RowBlock& in_block,
                                                vireo_uint64 in_row, vireo_uint16 in_column, vireo_uint32 in_slot)
    {
        VIREO_ASSERT(!m_info->m_bookmarkCache.IsNull() && (in_slot < 2));
        const val_s bookmark = in_block.GetCell(in_row, m_info->m_bookmarkColumnIndex);
        VIREO_ASSERT((nullptr != bookmark.data) &&
                     (bookmark.leng == static_cast<vireo_int32>(m_info->m_bookmarkLength)));
        const unsigned char* bookmarkBytes = static_cast<const unsigned char*>(bookmark.data);
        std::vector<WholeValue>& slot = m_wholeValues[in_slot];
        if (slot.size() <= in_column)
        {
            slot.resize(m_info->m_columns->GetColumnCount());
        }
        WholeValue& held = slot[in_column];
        if (held.m_request.IsNull())
        {
            held.m_request.Reset(new DataRequest(*m_info->m_columns->GetColumn(in_column)->GetMetadata(), true));
            held.m_isHeld = false;
        }
        SqlData& value = *held.m_request->GetSqlData();
        if (!held.m_isHeld || !std::equal(held.m_bookmark.begin(), held.m_bookmark.end(), bookmarkBytes))
        {
            // The copy outlives the block's cell, which a cache read may
            // move.
            held.m_bookmark.assign(bookmarkBytes, bookmarkBytes + m_info->m_bookmarkLength);
            held.m_isHeld = false;
            ReadOrRecallWholeValue(held.m_bookmark, in_column, value);
            held.m_isHeld = true;
        }
        VIREO_ASSERT(!value.IsNull());
        out_length = value.GetLength();
        const void* bytes = value.GetBuffer();
        return (nullptr == bytes) ? &EMPTY_WHOLE_VALUE : bytes;
    }
}
}
