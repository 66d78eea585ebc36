/*
 * Supplies the common part of a forward-only result set and keeps the zero-based number of the
 * current row. Move and BulkFetch both go through StepRow before they hand over to MoveToNextRow
 * or DoBulkFetch, so the row number is already advanced when the fetching code runs. CloseCursor
 * puts the counter back to its starting state, after which the next fetch counts from row 0 again.
 * The flags for needed columns are kept apart from this and survive a close.
 */
#include "RUR/RURSimpleResultSet.h"

#include "RUR/IColumns.h"
#include "ResultErrors.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    RURSimpleResultSet::RURSimpleResultSet() : m_hasStartedFetch(false), m_currentRow(0)
    {
    }

    RURSimpleResultSet::~RURSimpleResultSet()
    {
    }

    vireo_uint32 RURSimpleResultSet::BulkFetch(
        vireo_uint32 in_rowsetSize, const std::vector<IBulkProcessor*>& in_bulkProcessors)
    {
        StepRow();
        const vireo_uint32 fetched = DoBulkFetch(in_rowsetSize, in_bulkProcessors);
        if (0 < fetched)
        {
            // StepRow already stands on the first row of the batch, so fetched - 1 more leads to
            // its last row. A first batch of 10 ends on row 9; the next begins on 10 and, with 5
            // rows, ends on 14.
            m_currentRow += fetched - 1;
        }
        return fetched;
    }

    void RURSimpleResultSet::CloseCursor()
    {
        // Reset before DoCloseCursor, so the counter starts afresh even if that call throws.
        m_hasStartedFetch = false;
        m_currentRow = 0;
        DoCloseCursor();
    }

    void RURSimpleResultSet::SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded)
    {
        if (in_column >= m_dataNeededColumns.size())
        {
            // The flags are sized on first use, when the columns can be asked for. Flags already
            // set are kept and new ones start as not needed; without columns the size is 0 and the
            // assertion below fails.
            const IColumns* columns = GetSelectColumns();
            m_dataNeededColumns.resize((nullptr == columns) ? 0 : columns->GetColumnCount(), 0);
        }
        VIREO_ASSERT(m_dataNeededColumns.size() > in_column);
        m_dataNeededColumns[in_column] = in_dataNeeded ? 1 : 0;
    }

    bool RURSimpleResultSet::GetDataNeeded(vireo_uint16 in_column)
    {
        // A column whose flag was never set, or that lies out of range, counts as not needed.
        return (in_column < m_dataNeededColumns.size()) && (0 != m_dataNeededColumns[in_column]);
    }

    void RURSimpleResultSet::MarkCell(vireo_uint16 /* in_column */)
    {
        ResultErrors::ThrowRefusal(L"CellmarkingNotSupported");
    }

    ResultType RURSimpleResultSet::GetResultType()
    {
        return RESULT_SET;
    }

    bool RURSimpleResultSet::IsBulkFetchSupported(std::set<vireo_uint32>& /* io_columns */)
    {
        return false;
    }

    void RURSimpleResultSet::SetCursorType(RURCursorType in_cursorType)
    {
        // Forward-only is what Move can deliver, so asking for it is accepted silently.
        if (RUR_FORWARD_ONLY != in_cursorType)
        {
            ResultErrors::ThrowRefusal(L"CursorTypeNotSupported",
                                       static_cast<vireo_int32>(in_cursorType));
        }
    }

    void RURSimpleResultSet::SetFetchRowsetSize(vireo_uint32 /* in_rowsetSize */)
    {
    }

    bool RURSimpleResultSet::Move(RURDirection in_direction, vireo_int32 /* in_offset */)
    {
        if (RUR_DIR_NEXT != in_direction)
        {
            ResultErrors::ThrowRefusal(L"ResultSetTraverseDirNotSupported",
                                       static_cast<vireo_int32>(in_direction));
        }
        StepRow();
        return MoveToNextRow();
    }

    vireo_uint32 RURSimpleResultSet::DoBulkFetch(
        vireo_uint32 /* in_rowsetSize */,
        const std::vector<IBulkProcessor*>& /* in_bulkProcessors */)
    {
        // Agrees with IsBulkFetchSupported above, which answers false.
        ResultErrors::ThrowRefusal(L"FuncNotSupported");
    }

    void RURSimpleResultSet::StepRow()
    {
        if (m_hasStartedFetch)
        {
            ++m_currentRow;
        }
        else
        {
            m_hasStartedFetch = true;
            m_currentRow = 0;
        }
    }
}
}
