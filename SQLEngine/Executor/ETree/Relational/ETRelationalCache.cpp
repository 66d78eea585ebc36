/*
 * Reads its operand once into a temporary table and then serves moves, cell reads and bookmarks
 * from that table. Open fills the table, Reset merely rewinds it, and a plain move after either
 * one goes to the first row. The operand stays open behind the filled table until Close or, when
 * m_keepsForExecution is set, until ForgetExecution, so that later Opens can replay the same rows.
 * m_isFilled and m_isCursorOpened track these two lifetimes separately: rows being kept, and a
 * reader being active.
 */
#include "SQLEngine/Executor/ETree/Relational/ETRelationalCache.h"

#include <cstring>
#include <utility>

#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTable.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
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
        const char* const RELATIONAL_CACHE_FILE = "Executor/ETree/Relational/ETRelationalCache";

        const vireo_uint32 CACHE_BLOCK_SIZE_HINT = 16384;
        const vireo_uint32 CACHE_BLOCK_COUNT_HINT = 4;
        const vireo_uint32 CACHE_MIN_BLOCKS = 1;

        // A bookmark is the table's row number copied as raw bytes, so GetBookmark and
        // GotoBookmark have to agree on this size.
        const vireo_uint16 CACHE_BOOKMARK_SIZE = sizeof(vireo_uint64);

        // Runs in the initializer list, so null columns throw before the constructor body
        // dereferences m_columns.
        AutoPtr<RUR::IColumns> CheckedCacheColumns(AutoPtr<RUR::IColumns> in_columns)
        {
            if (in_columns.IsNull())
            {
                SE_THROW_INVALID_ARG(RELATIONAL_CACHE_FILE);
            }
            return in_columns;
        }
    }

    ETRelationalCache::ETRelationalCache(AutoPtr<ETRelationalExpr> in_operand, AutoPtr<RUR::IColumns> in_columns,
                                         const RURExtExecutorContext& in_context, bool in_compress) :
        ETUnaryRelationalExpr(std::move(in_operand)),
        m_columns(CheckedCacheColumns(std::move(in_columns))),
        m_context(in_context),
        m_isCursorOpened(false),
        m_rewind(true),
        m_keepsForExecution(false),
        m_isFilled(false)
    {
        // Built from m_columns, because in_columns has been moved from by now. The table is given
        // the operand as well, since it may have to go back to it for long values.
        m_table = ETRelationalRetriever::CreateTable(*in_context.GetConnection(), *in_context.GetMemoryContext(),
                                                     *m_columns, *GetOperand(), in_compress, in_context.IsCanceled(),
                                                     CACHE_BLOCK_SIZE_HINT, CACHE_BLOCK_COUNT_HINT, CACHE_MIN_BLOCKS,
                                                     true);
    }

    ETRelationalCache::~ETRelationalCache()
    {
        // The table may read the columns while it goes.
        m_table.Reset(nullptr);
    }

    void ETRelationalCache::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitRelationalCache(this);
    }

    ETNodeType ETRelationalCache::GetNodeType() const
    {
        return ET_NT_RELATIONAL_CACHE;
    }

    vireo_wstring ETRelationalCache::GetLogString() const
    {
        return vireo_wstring(L"ETRelationalCache");
    }

    void ETRelationalCache::Open(const Context& in_context)
    {
        VIREO_ASSERT_MSG(!m_isCursorOpened, "%s", "!m_isCursorOpened");
        // Rows kept from an earlier Open are replayed: the operand is neither opened nor read
        // again.
        if (m_isFilled)
        {
            m_table->SetCursorType(in_context.GetCursorType());
            m_rewind = true;
            m_isCursorOpened = true;
            return;
        }
        ETRelationalExpr& operand = *GetOperand();
        // A fresh context is used, so a row limit in the caller's context does not cut the fill
        // short. The call stands outside the try block because a failed Open leaves nothing here
        // to undo.
        operand.Open(Context());
        try
        {
            ETRelationalRetriever::RetrieveAll(*m_columns, operand, *m_table, m_context.IsCanceled());
            // Reset and not closed, because the table may still need the operand to fetch the rest
            // of a long value.
            operand.Reset();
            m_table->SetCursorType(in_context.GetCursorType());
        }
        catch (...)
        {
            // m_isCursorOpened is still false, so a later Close would return early; the clean-up
            // has to happen here. The next Open takes the filling path again.
            m_table->CloseCursor();
            operand.Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
        m_rewind = true;
        m_isCursorOpened = true;
        // Set last, so that a fill that failed part-way is not replayed as if it were complete.
        m_isFilled = m_keepsForExecution;
    }

    bool ETRelationalCache::IsOpen() const
    {
        return m_isCursorOpened;
    }

    void ETRelationalCache::Close()
    {
        if (!m_isCursorOpened)
        {
            return;
        }
        m_rewind = true;
        m_isCursorOpened = false;
        // With m_keepsForExecution set, Open, Close, Open reads the operand once: this Close drops
        // the reader and leaves table and operand alone. Without it, the same sequence fills the
        // table twice.
        if (!m_isFilled)
        {
            m_table->CloseCursor();
            GetOperand()->Close();
        }
    }

    void ETRelationalCache::ForgetExecution()
    {
        // Either flag means the operand is still open, because a reader is active or because rows
        // were kept past Close. With both false there is nothing to release, so a second call does
        // nothing.
        if (!m_isFilled && !m_isCursorOpened)
        {
            return;
        }
        m_isFilled = false;
        m_isCursorOpened = false;
        m_rewind = true;
        m_table->CloseCursor();
        GetOperand()->Close();
    }

    void ETRelationalCache::Reset()
    {
        VIREO_ASSERT_MSG(m_isCursorOpened, "%s", "m_isCursorOpened");
        // The table is not touched here; the next DoMove acts on the flag.
        m_rewind = true;
    }

    bool ETRelationalCache::DoMove(const ETMoveRequest& in_request)
    {
        CheckAndThrowIfCanceled(m_context.IsCanceled());
        if (m_rewind)
        {
            // The requested direction is ignored for this one move. After Open, a request for the
            // next row with offset 1 becomes a move to the first row with offset 1, and the
            // request after it goes to the table as asked.
            m_rewind = false;
            return m_table->Move(static_cast<RUR::RURDirection>(RUR::ITemporaryTable::DIR_FIRST),
                                 in_request.GetOffset());
        }
        return m_table->Move(in_request.GetDirection(), in_request.GetOffset());
    }

    RUR::IColumns* ETRelationalCache::GetColumns()
    {
        return m_columns.Get();
    }

    RUR::IColumn* ETRelationalCache::GetColumn(vireo_uint16 in_column)
    {
        return m_columns->GetColumn(in_column);
    }

    vireo_uint16 ETRelationalCache::GetColumnCount()
    {
        return m_columns->GetColumnCount();
    }

    bool ETRelationalCache::GetRowCount(vireo_uint64& out_rowCount)
    {
        if (!m_isCursorOpened)
        {
            // No count is known while the node is closed, even if rows are being kept, and
            // out_rowCount is left as it was.
            return false;
        }
        out_rowCount = m_table->Size();
        return true;
    }

    bool ETRelationalCache::IsOffsetSupported()
    {
        return GetOperand()->IsOffsetSupported();
    }

    bool ETRelationalCache::MarkCell(vireo_uint16)
    {
        return false;
    }

    bool ETRelationalCache::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return m_table->RetrieveData(in_column, io_request.GetSqlData(), io_request.GetOffset(),
                                     io_request.GetMaxSize());
    }

    vireo_uint16 ETRelationalCache::GetBookmarkSize()
    {
        return CACHE_BOOKMARK_SIZE;
    }

    void ETRelationalCache::GetBookmark(unsigned char* out_bookmark)
    {
        VIREO_ASSERT_MSG(out_bookmark, "%s", "out_bookmark");
        const vireo_uint64 row = m_table->GetCurrentRow();
        std::memcpy(out_bookmark, &row, CACHE_BOOKMARK_SIZE);
    }

    bool ETRelationalCache::GotoBookmark(const unsigned char* in_bookmark)
    {
        if (nullptr == in_bookmark)
        {
            SE_THROW_INVALID_ARG(RELATIONAL_CACHE_FILE);
        }
        vireo_uint64 row = 0;
        // Copied and not cast, because the caller's bytes need not be aligned for a 64-bit read.
        std::memcpy(&row, in_bookmark, CACHE_BOOKMARK_SIZE);
        // Otherwise the next relative move would be turned into a move to the first row and lose
        // the position set here.
        m_rewind = false;
        return m_table->Move(static_cast<RUR::RURDirection>(RUR::ITemporaryTable::DIR_ABSOLUTE),
                             VIREO_NUMBER_CAST(vireo_int32, row));
    }
}
}
