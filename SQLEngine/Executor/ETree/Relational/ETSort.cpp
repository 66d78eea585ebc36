/*
 * Sorts its operand into a temporary table on opening, then serves moves, data and bookmarks from
 * that table. Open and a full Reset both end in RetrieveAndSort, while a Reset with a valid cache
 * only rewinds the stored rows. Where the operand may warn, a tagging wrapper sits between it and
 * the table and adds a warning tag as a last stored column. PostRowWarnings reads that tag back
 * for the current row.
 */
#include "SQLEngine/Executor/ETree/Relational/ETSort.h"

#include <cstring>
#include <set>
#include <utility>

#include "RUR/IStatement.h"
#include "RUR/RURResultSetColumns.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "SQLEngine/Executor/ETRowWarnings.h"
#include "SQLEngine/Executor/ETree/Relational/ETRowWarningsRelation.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/TemporaryTable/SortedTemporaryTableWrapper.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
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
        const char* const SORT_FILE = "Executor/ETree/Relational/ETSort";

        const vireo_uint16 SORT_BOOKMARK_SIZE = 4;

        // The insert reports false for a column already in the set, so keys on columns 2, 5 and 2
        // give true at the third.
        bool hasDuplicateSortKeys(const std::vector<SESortSpec>& in_sortSpecs)
        {
            std::set<vireo_uint16> columns;
            for (const SESortSpec& spec : in_sortSpecs)
            {
                if (!columns.insert(spec.m_colNumber).second)
                {
                    return true;
                }
            }
            return false;
        }

        // Called from the initializer list, so a null column list is refused before the
        // constructor body uses it.
        AutoPtr<RUR::IColumns> CheckedColumns(AutoPtr<RUR::IColumns> in_columns)
        {
            if (in_columns.IsNull())
            {
                SE_THROW_INVALID_ARG(SORT_FILE);
            }
            return in_columns;
        }
    }

    ETSort::ETSort(const RUR::IMemoryContext& in_memoryContext, AutoPtr<ETRelationalExpr> in_operand,
                   AutoPtr<RUR::IColumns> in_columns, const std::vector<SESortSpec>& in_sortSpecs,
                   vireo_uint16 in_restrictedColCount, const std::atomic<bool>& in_cancelFlag,
                   RURExtDataEngineContext* in_context) :
        ETUnaryRelationalExpr(std::move(in_operand)),
        m_columns(CheckedColumns(std::move(in_columns))),
        m_restrictedColCount(in_restrictedColCount),
        m_cancelFlag(in_cancelFlag)
    {
        VIREO_ASSERT_MSG(in_context, "%s", "in_context");
        // A restricted count of 0 means no restriction; GetColumnCount reads it the same way.
        VIREO_ASSERT_MSG(!m_restrictedColCount || (m_restrictedColCount <= GetOperand()->GetColumnCount()), "%s",
                         "!m_restrictedColCount || (m_restrictedColCount <= m_operand->GetColumnCount())");
        VIREO_ASSERT_MSG(!hasDuplicateSortKeys(in_sortSpecs), "%s", "!hasDuplicateSortKeys(in_sortSpecs)");
        GetOperand()->DisableCacheSelectivelyInSubtree();
        ETRelationalExpr* input = GetOperand();
        RUR::IColumns* columns = m_columns.Get();
        // The tag's index is the operand's column count, so the column list must have the same
        // length for the tag to land at that index in the table. With 4 columns on both sides, the
        // tag is column 4. If the lengths differ, no tags are kept.
        if ((m_columns->GetColumnCount() == input->GetColumnCount()) && ETRowWarnings::MayWarnBelow(*input))
        {
            m_tagged.Reset(new ETRowWarningsRelation(*input, in_context->GetRowWarnings(),
                                                     *in_context->GetStatement()->GetParentConnection()));
            // This list only refers to its columns. They belong to m_columns and to the wrapper,
            // which must stay alive as long as the table uses the list.
            AutoPtr<RUR::RURResultSetColumns> tagged(new RUR::RURResultSetColumns(false));
            for (vireo_uint16 c = 0; c < m_columns->GetColumnCount(); ++c)
            {
                tagged->AddColumn(m_columns->GetColumn(c));
            }
            tagged->AddColumn(m_tagged->GetColumn(m_tagged->GetTagColumn()));
            m_taggedColumns.Reset(tagged.Relinquish());
            input = m_tagged.Get();
            columns = m_taggedColumns.Get();
        }
        // When there is a wrapper, the table reads through it and stores the tag like any other
        // column.
        m_sortedTable.Reset(new SortedTemporaryTableWrapper(in_memoryContext, *input, *columns, in_sortSpecs,
                                                            in_restrictedColCount, in_cancelFlag, in_context));
    }

    ETSort::~ETSort()
    {
    }

    void ETSort::DropRepeatedRows()
    {
        m_sortedTable->DropRepeatedRows();
    }

    void ETSort::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitSort(this);
    }

    ETNodeType ETSort::GetNodeType() const
    {
        return ET_NT_SORT;
    }

    vireo_wstring ETSort::GetLogString() const
    {
        return vireo_wstring(L"ETSort");
    }

    // The cache is marked valid only after sorting has succeeded, so an exception on the way
    // leaves the flag as it was.
    void ETSort::RetrieveAndSort()
    {
        m_sortedTable->Sort();
        m_sortedTable->SetCursorType(m_context.GetCursorType());
        SetCacheInvalid(false);
    }

    void ETSort::Open(const Context& in_context)
    {
        // Kept because a later Reset opens the table again with the same context.
        m_context = in_context;
        // The operand gets a default context: the caller's cursor type applies to the sorted
        // table, where the scrolling takes place.
        GetOperand()->Open(Context());
        try
        {
            m_sortedTable->Open(in_context);
            RetrieveAndSort();
        }
        catch (...)
        {
            // IsOpen follows the operand, so the operand is closed again when opening the table or
            // sorting fails.
            GetOperand()->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    bool ETSort::IsOpen() const
    {
        return GetOperand()->IsOpen();
    }

    void ETSort::Close()
    {
        GetOperand()->Close();
        m_sortedTable->CloseCursor();
    }

    void ETSort::Reset()
    {
        // The rows already sorted are still good, so the operand is not read again.
        if (!IsCacheInvalid())
        {
            m_sortedTable->Rewind();
            return;
        }
        // With an invalid cache the whole sequence runs anew, and the operand must be reset before
        // the sort so that it delivers its rows from the start.
        m_sortedTable->CloseCursor();
        GetOperand()->Reset();
        m_sortedTable->Open(m_context);
        RetrieveAndSort();
    }

    bool ETSort::DoMove(const ETMoveRequest& in_request)
    {
        // Cancellation is checked on each move, before the table's position changes.
        CheckAndThrowIfCanceled(m_cancelFlag);
        return m_sortedTable->Move(in_request.GetDirection(), in_request.GetOffset());
    }

    RUR::IColumns* ETSort::GetColumns()
    {
        return m_columns.Get();
    }

    RUR::IColumn* ETSort::GetColumn(vireo_uint16 in_column)
    {
        return m_columns->GetColumn(in_column);
    }

    vireo_uint16 ETSort::GetColumnCount()
    {
        // The tag column is not counted, so consumers do not see it.
        return (0 != m_restrictedColCount) ? m_restrictedColCount : GetOperand()->GetColumnCount();
    }

    bool ETSort::GetRowCount(vireo_uint64& out_rowCount)
    {
        if (!m_sortedTable->IsOpened())
        {
            return false;
        }
        out_rowCount = m_sortedTable->Size();
        return true;
    }

    bool ETSort::IsOffsetSupported()
    {
        return true;
    }

    bool ETSort::MarkCell(vireo_uint16)
    {
        // Data comes from the temporary table, not from the operand's current row, so there is no
        // operand cell to mark.
        return false;
    }

    bool ETSort::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return m_sortedTable->RetrieveData(in_column, io_request.GetSqlData(), io_request.GetOffset(),
                                           io_request.GetMaxSize());
    }

    // Must come before the rows are sorted: tags are captured while rows pass through the wrapper,
    // and a disabled wrapper stores NO_WARNINGS. The result is true whatever the children answer,
    // because this node has tags of its own to post.
    bool ETSort::EnableRowWarnings()
    {
        if (m_tagged.IsNull())
        {
            return false;
        }
        m_tagged->Enable();
        EnableChildRowWarnings();
        return true;
    }

    void ETSort::PostRowWarnings()
    {
        // Without an enabled wrapper there is no captured tag to read back.
        if (m_tagged.IsNull() || !m_tagged->IsEnabled())
        {
            return;
        }
        DataRequest& tag = m_tagged->GetStoredTagRequest();
        // Reads the tag of the table's current row, so this belongs after a successful move.
        m_sortedTable->RetrieveData(m_tagged->GetTagColumn(), tag.GetSqlData(), tag.GetOffset(), tag.GetMaxSize());
        m_tagged->PostStoredTag();
    }

    vireo_uint16 ETSort::GetBookmarkSize()
    {
        // Equals the size of the vireo_uint32 that GetBookmark copies, so the caller's buffer must
        // have room for 4 bytes.
        return SORT_BOOKMARK_SIZE;
    }

    void ETSort::GetBookmark(unsigned char* out_bookmark)
    {
        // The bookmark is a position in the sorted table, not a property of the row. After a new
        // sort the same number may lead to a different row.
        const vireo_uint32 row = VIREO_NUMBER_CAST(vireo_uint32, m_sortedTable->GetCurrentRow());
        std::memcpy(out_bookmark, &row, sizeof(row));
    }

    bool ETSort::GotoBookmark(const unsigned char* in_bookmark)
    {
        vireo_uint32 row = 0;
        std::memcpy(&row, in_bookmark, sizeof(row));
        // The stored number goes back as an absolute position. The offset is signed, so row
        // numbers above 2147483647 do not fit it.
        return m_sortedTable->Move(static_cast<RUR::RURDirection>(RUR::ITemporaryTable::DIR_ABSOLUTE),
                                   VIREO_NUMBER_CAST(vireo_int32, row));
    }
}
}
