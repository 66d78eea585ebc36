#include "SQLEngine/Executor/TemporaryTable/ETTableInRowlist.h"

#include <cstring>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/TemporaryTable/LongDataCacheTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const TABLE_IN_ROWLIST_FILE = "Executor/TemporaryTable/ETTableInRowlist";

        const ETMoveRequest ROWLIST_NEXT_ROW(RUR::RUR_DIR_NEXT, 1);

        // Every column of the relation, in its order: row positions are the
        // relation's column numbers, the bookmark after them.
        std::vector<vireo_uint16> AllColumns(vireo_uint16 in_count)
        {
            std::vector<vireo_uint16> columns(in_count);
            for (vireo_uint16 c = 0; c < in_count; ++c)
            {
                columns[c] = c;
            }
            return columns;
        }
    }

    ETTableInRowlist::ETTableInRowlist(AutoPtr<ETTemporaryTableInfo> in_info, ETRelationalExpr& in_relation,
                                       vireo_uint32 in_blockSize) :
        RUR::TableInRowlist(AutoPtr<RUR::TemporaryTableInfo>(in_info.Relinquish()), in_blockSize, false),
        m_relation(in_relation),
        m_columnCount(m_info->m_columns->GetColumnCount()),
        m_bookmark(m_info->m_bookmarkLength),
        m_cachedBlocks(0),
        m_isOpen(false),
        m_isRelationDone(false),
        m_isBookmarkWritten(false)
    {
        InitializeColumns(AllColumns(m_columnCount));
        for (vireo_uint16 c = 0; c < m_columnCount; ++c)
        {
            m_requests.emplace_back(*m_info->m_columns->GetColumn(c)->GetMetadata(), true);
        }
        ETRelationalRetriever::InitDataRequests(*m_info->m_columns, m_requests);
    }

    ETTableInRowlist::~ETTableInRowlist()
    {
    }

    void ETTableInRowlist::Open()
    {
        VIREO_ASSERT_MSG(!m_isOpen, "%s", "!m_isOpen");
        m_relation.Open(ETRelationalExpr::Context());
        m_neededColumns.clear();
        for (vireo_uint16 c = 0; c < m_columnCount; ++c)
        {
            if (m_relation.GetDataNeeded(c))
            {
                m_neededColumns.push_back(c);
            }
        }
        m_cachedBlocks = 0;
        m_isRelationDone = false;
        m_isOpen = true;
    }

    void ETTableInRowlist::Close()
    {
        if (!m_isOpen)
        {
            return;
        }
        m_isOpen = false;
        CloseCursor();
        if (!m_info->m_cacheTable.IsNull())
        {
            m_info->m_cacheTable->CloseCursor();
        }
        m_cachedBlocks = 0;
        m_relation.Close();
    }

    vireo_int32 ETTableInRowlist::MoveToBlock(vireo_uint64 in_block)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        if (in_block > m_cachedBlocks)
        {
            // Blocks are cached strictly in order: a skipped block is a fault
            // of the caller.
            VIREO_TRACE(2, "Move to block#: %llu cached blocks: %llu", static_cast<unsigned long long>(in_block),
                        static_cast<unsigned long long>(m_cachedBlocks));
            SE_THROW_LOGIC_ERROR(TABLE_IN_ROWLIST_FILE);
        }
        if ((in_block == m_cachedBlocks) && !CacheNextBlock())
        {
            return -1;
        }
        return RUR::TableInRowlist::MoveToBlock(in_block);
    }

    bool ETTableInRowlist::CacheNextBlock()
    {
        if (m_isRelationDone)
        {
            return false;
        }
        // Rows go into the list's open last view: it becomes current again.
        RUR::TableInRowlist::MoveToBlock(m_cachedBlocks);
        bool appended = false;
        for (;;)
        {
            if (!m_relation.Move(ROWLIST_NEXT_ROW))
            {
                m_isRelationDone = true;
                break;
            }
            AppendRow();
            appended = true;
            m_isBookmarkWritten = false;
            for (const vireo_uint16 column : m_neededColumns)
            {
                DataRequest& request = m_requests[column];
                request.SetOffset(0);
                request.GetSqlData()->SetNull(false);
                m_relation.RetrieveData(column, request);
                WriteData(column, request.GetSqlData(), 0);
            }
            if (RowDone())
            {
                break;
            }
        }
        if (!appended)
        {
            return false;
        }
        if (!LastAppendFilledBlock())
        {
            FlushDataBlock();
        }
        ++m_cachedBlocks;
        return true;
    }

    bool ETTableInRowlist::RetrieveDataFromSource(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                                  vireo_int32 in_maxSize)
    {
        if (!m_relation.MoveToBookmark(static_cast<const unsigned char*>(m_info->m_bookmarkCache->GetBuffer())))
        {
            SE_THROW_INVALID_OPR("RetrieveDataFromSource", TABLE_IN_ROWLIST_FILE);
        }
        DataRequest request(*io_data);
        request.SetOffset(in_offset);
        request.SetMaxSize(in_maxSize);
        io_data->SetNull(false);
        return m_relation.RetrieveData(in_column, request);
    }

    bool ETTableInRowlist::WriteDataToCacheFromSource(vireo_uint16 in_column, vireo_uint16 in_sourceColumn,
                                                      SqlData* in_sqlData, vireo_uint32 in_offset)
    {
        // The whole value is taken at its first part.
        if (0 != in_offset)
        {
            return false;
        }
        if (!m_info->m_cacheTable.IsNull())
        {
            RUR::LongDataCacheTable* cache = static_cast<RUR::LongDataCacheTable*>(m_info->m_cacheTable.Get());
            cache->WriteAllData(in_column, in_sourceColumn, in_sqlData);
            cache->GetBookmark(m_bookmark.data());
        }
        else
        {
            m_relation.GetBookmark(m_bookmark.data());
        }
        // One reference per row, whatever its count of long values.
        if (!m_isBookmarkWritten)
        {
            SqlData* reference = m_info->m_bookmarkCache.Get();
            reference->SetNull(false);
            reference->SetLength(static_cast<vireo_uint32>(m_bookmark.size()));
            std::memcpy(reference->GetBuffer(), m_bookmark.data(), m_bookmark.size());
            WriteData(m_columnCount, reference, 0);
            m_isBookmarkWritten = true;
        }
        return false;
    }
}
}
