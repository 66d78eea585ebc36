/*
 * Reads a query result page by page. The constructor fetches the first page, takes the column
 * metadata from it and checks the shape of its first row. MoveToNextRow then walks m_currentRow up
 * to m_rowsEnd and fetches again when the page is used up. Each fetch refills the same m_buffer
 * the loaded cells point into, so the cells must be nulled before it. Whether another page can be
 * asked for depends on the next-page token in the shared execution context.
 */
#include "Vozoro/TQResultSet.h"

#include <vector>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;
namespace Model = Aws::Vozoro::Model;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* RESULT_SET_CLASS = "TQResultSet";
    }

    // The steps build on one another: a fetch error is raised before the metadata is read, and the
    // cells are sized only once the columns are known.
    TQResultSet::TQResultSet(TQStatement* in_statement, TQClient& in_client, TQExecutionContext& in_context,
                             const VozoroSettings& in_settings, ILogger* in_log, bool in_hasRowCount,
                             bool in_skipFirstRow) :
        TQBaseResultSet(in_statement, in_client, in_settings, in_log, in_hasRowCount, in_skipFirstRow),
        m_buffer(in_log),
        m_currentBuffer(nullptr),
        m_context(in_context),
        m_currentRow(0),
        m_rowsEnd(0)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, RESULT_SET_CLASS, "TQResultSet");
        m_client.FetchRows(m_context, m_buffer);
        m_client.CheckAndThrowFetchError(m_buffer);
        m_context.m_resultSetMetadata = m_buffer.GetResultSetMetadata();
        CheckColumnList(m_context.m_resultSetMetadata.ColumnInfoHasBeenSet(),
                        m_context.m_resultSetMetadata.GetColumnInfo().size(), m_context);
        m_currentBuffer = &m_buffer;
        SetRowRange();
        // Drops a row of the first page only, as later pages go through SetRowRange alone and
        // start at row 0. With 3 rows, m_currentRow becomes 1 and two rows are delivered. On an
        // empty page the test keeps m_currentRow from passing m_rowsEnd.
        if (m_skipFirstRow && (m_currentRow < m_rowsEnd))
        {
            ++m_currentRow;
        }
        InitializeColumns(m_context.m_resultSetMetadata.GetColumnInfo());
        ResetCells(m_columns.GetColumnCount());
        CheckResultSetBlock();
    }

    TQResultSet::~TQResultSet()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, RESULT_SET_CLASS, "~TQResultSet");
    }

    void TQResultSet::DoCloseCursor()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, RESULT_SET_CLASS, "DoCloseCursor");
    }

    void TQResultSet::SetRowRange()
    {
        m_currentRow = 0;
        m_rowsEnd = m_currentBuffer->GetNumRows();
    }

    // Needs m_currentRow < m_rowsEnd; the callers check this or have just fetched a page with
    // rows.
    void TQResultSet::LoadCurrentRow()
    {
        vireo_uint32 count = 0;
        const TQResultSetBuffer::Cell* datums = m_currentBuffer->GetRowCells(m_currentRow, count);
        LoadPageCells(datums, count);
    }

    bool TQResultSet::MoveToNextRow()
    {
        if (m_isTracing)
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, RESULT_SET_CLASS, "MoveToNextRow");
        }
        TQClient::ThrowIfCancelled(m_context);
        // The first call stays on the row the constructor chose. For a page of 2 rows, the calls
        // load row 0, load row 1, then step to 2 and go on to the next page.
        if (!m_hasStartedFetch)
        {
            m_hasStartedFetch = true;
        }
        else if (m_currentRow < m_rowsEnd)
        {
            ++m_currentRow;
        }
        if (m_currentRow < m_rowsEnd)
        {
            LoadCurrentRow();
            return true;
        }
        if (!HasMoreBlocks())
        {
            return false;
        }
        // The page is about to be replaced: nothing may point into it any more,
        // whether the next fetch succeeds or raises.
        SetAllCellsNull();
        // The range is emptied as well: if the fetch below raises, a later call finds 0 < 0 false
        // and does not index into the replaced page.
        m_currentRow = 0;
        m_rowsEnd = 0;
        vireo_uint32 emptyPages = 0;
        // A page without rows is not the end while a token is left, so the loop asks on until rows
        // arrive or the token is gone.
        for (;;)
        {
            RetrieveNextBlock();
            if (nullptr == m_currentBuffer)
            {
                return false;
            }
            m_client.CheckAndThrowFetchError(*m_currentBuffer);
            if (0 != m_currentBuffer->GetNumRows())
            {
                break;
            }
            if (!HasMoreBlocks())
            {
                return false;
            }
            // Only the pages the service sent pace the asking: the prefetched
            // buffers still in circulation after the last page come back
            // without a request, and waiting on each would stall the end.
            if (!m_currentBuffer->IsPastLastPage())
            {
                m_client.PauseAfterEmptyPages(m_context, ++emptyPages);
            }
        }
        SetRowRange();
        CheckResultSetBlock();
        LoadCurrentRow();
        return true;
    }

    // Looks at the row at m_currentRow only, so one row stands for its whole page. A page with no
    // row left to deliver, such as one holding just the skipped row, passes unchecked.
    void TQResultSet::CheckResultSetBlock()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, RESULT_SET_CLASS, "CheckResultSetBlock");
        if (!(m_currentRow < m_rowsEnd))
        {
            return;
        }
        vireo_uint32 count = 0;
        const TQResultSetBuffer::Cell* datums = m_currentBuffer->GetRowCells(m_currentRow, count);
        CheckRowShape(datums, count);
    }

    bool TQResultSet::HasMoreBlocks()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, RESULT_SET_CLASS, "HasMoreBlocks");
        return m_context.HasNextToken();
    }

    void TQResultSet::RetrieveNextBlock()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, RESULT_SET_CLASS, "RetrieveNextBlock");
        m_client.FetchRows(m_context, m_buffer);
    }
}
}
