/*
 * Projects an operand's rows through a value list: moves go to the left operand, while cell reads
 * go to the project list. A value that has to be computed may be asked for in pieces, so the node
 * can hold one such value per column and cut the later pieces from it. The counter m_row ties a
 * held value to the row it was computed for. Open, Close, Reset and DoMove call NextRow before
 * they touch the operand, and GotoBookmark does so when the bookmark differs from the last one
 * reached.
 */
#include "SQLEngine/Executor/ETree/Relational/ETProject.h"

#include <cstring>
#include <utility>

#include "RUR/IResult.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETProject::ETProject(AutoPtr<ETRelationalExpr> in_operand, AutoPtr<ETValueList> in_projectList,
                         AEValueList& in_aeProjectList) :
        ETBinaryLeftRelationalExpr<ETValueList>(std::move(in_operand), std::move(in_projectList)),
        m_aeProjectList(in_aeProjectList),
        m_row(1),
        m_isOnBookmark(false)
    {
        // in_projectList was moved into the base class, so the list is reached through the
        // accessor from here on.
        ETValueList& items = *GetProjectList();
        m_heldValues.resize(items.GetChildCount());
        for (vireo_uint32 item = 0; item < items.GetChildCount(); ++item)
        {
            switch (items.GetItem(item)->GetNodeType())
            {
                // These types are left to the list at any offset and get no held value; the
                // remaining types count as computed.
                case ET_NT_COLUMN_REF:
                case ET_NT_LITERAL:
                case ET_NT_PARAMETER:
                case ET_NT_NULL:
                case ET_NT_DEFAULT:
                    break;
                default:
                    m_heldValues[item].m_isComputed = true;
                    break;
            }
        }
    }

    ETProject::~ETProject()
    {
    }

    void ETProject::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitProject(this);
    }

    ETNodeType ETProject::GetNodeType() const
    {
        return ET_NT_PROJECT;
    }

    vireo_wstring ETProject::GetLogString() const
    {
        return vireo_wstring(L"ETProject");
    }

    void ETProject::Open(const Context& in_context)
    {
        NextRow();
        GetProjectList()->Open();
        try
        {
            GetLeftOperand()->Open(in_context);
        }
        catch (...)
        {
            // The list was opened before the operand, so a failing operand must not leave it open.
            GetProjectList()->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    bool ETProject::IsOpen() const
    {
        // The operand's state stands for the whole node, as Open and Close keep the list in step
        // with it.
        return GetLeftOperand()->IsOpen();
    }

    void ETProject::Close()
    {
        NextRow();
        // Closing a node that is not open touches neither the operand nor the list, so the list is
        // not closed twice.
        if (GetLeftOperand()->IsOpen())
        {
            GetLeftOperand()->Close();
            GetProjectList()->Close();
        }
    }

    void ETProject::Reset()
    {
        VIREO_ASSERT(IsOpen());
        NextRow();
        GetProjectList()->Reset();
        GetLeftOperand()->Reset();
    }

    bool ETProject::DoMove(const ETMoveRequest& in_request)
    {
        NextRow();
        return GetLeftOperand()->Move(in_request);
    }

    bool ETProject::GotoBookmark(const unsigned char* in_bookmark)
    {
        // A long value past what a temporary table keeps of it is read back
        // piece by piece, each after a move to its row's bookmark.
        const vireo_uint16 size = GetBookmarkSize();
        // Two pieces of one value, say at offsets 4000 and 8000, each arrive after a move to the
        // same bookmark. The bytes match, NextRow is skipped and the held value still serves the
        // second piece.
        const bool isSameRow = m_isOnBookmark && (m_bookmark.size() == size) &&
                               (0 == std::memcmp(m_bookmark.data(), in_bookmark, size));
        if (!isSameRow)
        {
            NextRow();
            m_bookmark.assign(in_bookmark, in_bookmark + size);
        }
        // Marked only once the input stands on the row.
        m_isOnBookmark = false;
        // If this throws or finds no row, the flag stays false, and the next call counts as a new
        // row even for the same bookmark bytes.
        const bool isOnRow = GetLeftOperand()->MoveToBookmark(in_bookmark);
        m_isOnBookmark = isOnRow;
        return isOnRow;
    }

    RUR::IColumns* ETProject::GetColumns()
    {
        return &m_aeProjectList;
    }

    RUR::IColumn* ETProject::GetColumn(vireo_uint16 in_column)
    {
        return m_aeProjectList.GetColumn(in_column);
    }

    vireo_uint16 ETProject::GetColumnCount()
    {
        return VIREO_NUMBER_CAST(vireo_uint16, GetProjectList()->GetChildCount());
    }

    bool ETProject::GetDataNeeded(vireo_uint16)
    {
        return true;
    }

    bool ETProject::GetRowCount(vireo_uint64& out_rowCount)
    {
        return GetLeftOperand()->GetRowCount(out_rowCount);
    }

    bool ETProject::IsOffsetSupported()
    {
        return GetLeftOperand()->IsOffsetSupported();
    }

    bool ETProject::MarkCell(vireo_uint16 in_column)
    {
        return GetProjectList()->MarkCell(in_column);
    }

    bool ETProject::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        // A column past the end falls through to the list, which decides how to answer.
        if ((in_column < m_heldValues.size()) && m_heldValues[in_column].m_isComputed)
        {
            HeldValue& held = m_heldValues[in_column];
            const bool isWhole = (0 == io_request.GetOffset()) &&
                                 (RUR::IResult::RETRIEVE_ALL_DATA == io_request.GetMaxSize());
            const bool isFirstOfLong = (0 == io_request.GetOffset()) &&
                                       io_request.GetSqlData()->GetMetadata()->IsLOBType();
            // With a limit of 4000, a long type at offset 0 is held, and so is a computed value of
            // any type at offset 4000. Whole reads and the first read of a short type go straight
            // to the list.
            if (!isWhole && (isFirstOfLong || (0 != io_request.GetOffset())))
            {
                return RetrievePiece(held, in_column, io_request);
            }
        }
        return GetProjectList()->RetrieveData(in_column, io_request);
    }

    // Cuts one piece out of a value held whole. For 10 bytes read 4 at a time, offset 0 computes
    // the value and gives bytes 0 to 3 with true, offset 4 gives bytes 4 to 7 with true, and
    // offset 8 gives the last 2 with false.
    bool ETProject::RetrievePiece(HeldValue& io_held, vireo_uint16 in_column, DataRequest& io_request)
    {
        SqlData& target = *io_request.GetSqlData();
        if (!io_held.m_request)
        {
            // Made for the first piece with the type of that caller's target, then reused for
            // later rows.
            io_held.m_request.emplace(*target.GetMetadata(), true);
        }
        DataRequest& whole = *io_held.m_request;
        // The first piece computes the value again, as a read from its
        // start does.
        if ((0 == io_request.GetOffset()) || (m_row != io_held.m_row))
        {
            // Nothing is held until the item answered.
            io_held.m_row = 0;
            // The request still carries the null flag and length of the value held before.
            whole.GetSqlData()->SetNull(false);
            whole.GetSqlData()->SetLength(0);
            whole.SetOffset(0);
            whole.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
            GetProjectList()->RetrieveData(in_column, whole);
            // Set after the read has returned. Had it thrown, the held row would stay 0, and since
            // m_row starts at 1 the next piece would compute the value again instead of cutting
            // from an incomplete one.
            io_held.m_row = m_row;
        }
        return ETRelationalRetriever::DeliverPart(*whole.GetSqlData(), target, io_request.GetOffset(),
                                                  io_request.GetMaxSize());
    }

    bool ETProject::EnableRowWarnings()
    {
        return EnableChildRowWarnings();
    }

    void ETProject::PostRowWarnings()
    {
        PostChildRowWarnings();
    }
}
}
