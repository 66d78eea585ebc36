#include "SQLEngine/Executor/ETCachedBookmarkSource.h"

#include <sqlext.h>

#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/TemporaryTable/SwapManager.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/RURExt/IBookmarkComparator.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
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
        const char* const CACHED_SOURCE_FILE = "Executor/ETCachedBookmarkSource";

        // The store's layout: blocks of about 64 KiB, at least 3 of them,
        // rows laid out up to 256 bytes wide; its assistant keeps up to the
        // memory manager's choice for 256 blocks resident.
        const vireo_uint32 BOOKMARK_CACHE_BLOCK_SIZE_HINT = 65536;
        const vireo_uint32 BOOKMARK_CACHE_WIDTH_LIMIT = 256;
        const vireo_uint32 BOOKMARK_CACHE_MIN_BLOCK_COUNT = 3;
        const vireo_uint64 BOOKMARK_CACHE_RESIDENT_HINT = 256;
    }

    ETCachedBookmarkSource::ETCachedBookmarkSource(RURExtExecutorContext& in_context, AutoPtr<ETBookmarkSource> in_input,
                                                   bool in_compress) :
        ETBookmarkSource(ComparatorOfInput(in_input, CACHED_SOURCE_FILE)),
        m_uncachedBookmarkSource(in_input),
        m_currentBlock(nullptr),
        m_columns(true),
        m_currentRow(0),
        m_isAtStart(true),
        m_bookmarkSize(0)
    {
        VIREO_ASSERT_MSG(m_bookmarkComparator, "%s", "m_bookmarkComparator");
        m_bookmarkSize = m_bookmarkComparator->GetBookmarkSize();
        RUR::IConnection* connection = in_context.GetConnection();
        VIREO_ASSERT_MSG(connection, "%s", "connection");
        AutoPtr<SqlTypeMetadata> type(
            connection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(SQL_BINARY, false, ZUZ_BUFFER_OWNED));
        type->SetColumnSize(m_bookmarkSize);
        type->SetOctetLength(m_bookmarkSize);
        m_cell = connection->GetSqlDataFactory()->CreateNewSqlData(*type);
        m_columns.AddColumn(AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(
            std::move(type), AutoPtr<RUR::RURColumnMetadata>(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>())))));
        RUR::ISwapAssistant* assistant =
            new ETMSSwapAssistant(RUR::MemoryManager::GetInstance()->ChooseBlockCount(BOOKMARK_CACHE_RESIDENT_HINT));
        m_swapManager.Reset(new RUR::SwapManager(*in_context.GetMemoryContext(), BOOKMARK_CACHE_BLOCK_SIZE_HINT, &m_columns,
                                                 nullptr, BOOKMARK_CACHE_WIDTH_LIMIT, BOOKMARK_CACHE_MIN_BLOCK_COUNT, assistant,
                                                 in_compress));
    }

    ETCachedBookmarkSource::~ETCachedBookmarkSource()
    {
        // The store reads the column list; it goes first.
        m_swapManager.Reset(nullptr);
    }

    void ETCachedBookmarkSource::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitCachedBookmarkSource(this);
    }

    ETNodeType ETCachedBookmarkSource::GetNodeType() const
    {
        return ET_NT_CACHED_BOOKMARK_SOURCE;
    }

    vireo_uint32 ETCachedBookmarkSource::GetChildCount() const
    {
        return 1;
    }

    ETNode* ETCachedBookmarkSource::GetChild(vireo_uint32 in_index)
    {
        if (0 != in_index)
        {
            SE_THROW_INVALID_ARG(CACHED_SOURCE_FILE);
        }
        VIREO_ASSERT_MSG(!m_uncachedBookmarkSource.IsNull(), "%s", "!m_uncachedBookmarkSource.IsNull()");
        return m_uncachedBookmarkSource.Get();
    }

    vireo_wstring ETCachedBookmarkSource::GetLogString() const
    {
        return L"ETCachedBookmarkSource";
    }

    void ETCachedBookmarkSource::Open()
    {
        m_uncachedBookmarkSource->Open();
        RetrieveAndCache();
    }

    void ETCachedBookmarkSource::RetrieveAndCache()
    {
        VIREO_ASSERT_MSG(!m_swapManager.IsNull(), "%s", "!m_swapManager.IsNull()");
        VIREO_ASSERT_MSG(!m_uncachedBookmarkSource.IsNull(), "%s", "!m_uncachedBookmarkSource.IsNull()");
        m_swapManager->Reset();
        m_currentBlock = nullptr;
        while (m_uncachedBookmarkSource->MoveNext())
        {
            // The only copy of bookmark bytes: into the store.
            m_swapManager->AppendRow()->WriteData(0, m_uncachedBookmarkSource->GetBookmark(), m_bookmarkSize);
        }
        m_swapManager->MarkFinishAppending();
    }

    vireo_uint64 ETCachedBookmarkSource::GetCachedCount() const
    {
        return m_swapManager->GetRowCount();
    }

    void ETCachedBookmarkSource::Close()
    {
        VIREO_ASSERT_MSG(!m_swapManager.IsNull(), "%s", "!m_swapManager.IsNull()");
        VIREO_ASSERT_MSG(!m_uncachedBookmarkSource.IsNull(), "%s", "!m_uncachedBookmarkSource.IsNull()");
        m_uncachedBookmarkSource->Close();
        if (m_currentBlock)
        {
            m_swapManager->MarkFinishRetrieving(m_currentBlock);
        }
        m_swapManager->Reset();
        m_bookmark = nullptr;
        m_currentBlock = nullptr;
        m_isAtStart = true;
    }

    bool ETCachedBookmarkSource::IsSorted() const
    {
        return m_uncachedBookmarkSource->IsSorted();
    }

    bool ETCachedBookmarkSource::IsInBookmarkComparatorOrder() const
    {
        return m_uncachedBookmarkSource->IsInBookmarkComparatorOrder();
    }

    bool ETCachedBookmarkSource::MustRespectOrder() const
    {
        return m_uncachedBookmarkSource->MustRespectOrder();
    }

    bool ETCachedBookmarkSource::MoveNext()
    {
        if (m_isAtStart)
        {
            m_currentRow = 0;
            m_isAtStart = false;
        }
        else if (m_currentRow < GetCachedCount())
        {
            // Held at the count once past the end, so the end stays.
            ++m_currentRow;
        }
        if (m_currentRow >= GetCachedCount())
        {
            m_bookmark = nullptr;
            return false;
        }
        m_swapManager->MoveToRow(m_currentBlock, m_currentRow, true);
        m_currentBlock->RetrieveData(m_currentRow, 0, m_cell.Get(), 0, RUR::IResult::RETRIEVE_ALL_DATA);
        m_bookmark = m_cell->IsNull() ? nullptr : static_cast<const unsigned char*>(m_cell->GetBuffer());
        return true;
    }

    bool ETCachedBookmarkSource::Reset()
    {
        VIREO_ASSERT_MSG(!m_swapManager.IsNull(), "%s", "!m_swapManager.IsNull()");
        VIREO_ASSERT_MSG(!m_uncachedBookmarkSource.IsNull(), "%s", "!m_uncachedBookmarkSource.IsNull()");
        if (m_currentBlock)
        {
            m_swapManager->MarkFinishRetrieving(m_currentBlock);
            m_currentBlock = nullptr;
        }
        const bool changed = m_uncachedBookmarkSource->Reset();
        if (changed)
        {
            RetrieveAndCache();
        }
        m_isAtStart = true;
        m_bookmark = nullptr;
        return changed;
    }
}
}
