/*
 * Passes its operand's rows through while deciding when the operand is opened. For a correlated
 * subquery, Open only allocates in the scope manager; the operand opens on the first Reset or
 * move, and each further Reset closes and reopens it. An uncorrelated operand opens with the
 * subquery, or at the first pass if m_opensAtFirstPass is set, and is merely reset afterwards.
 * m_isOpen and m_operandIsOpen are therefore separate states.
 */
#include "SQLEngine/Executor/ETree/Relational/ETSubQuery.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETSubQuery::ETSubQuery(AutoPtr<ETRelationalExpr> in_operand, bool in_isCorrelated, bool in_isOuterJoin,
                           bool in_isInClause, MemScopeManager* in_scopeManager) :
        ETUnaryRelationalExpr(std::move(in_operand)),
        m_cursorType(RUR::RUR_FORWARD_ONLY),
        m_isCorrelated(in_isCorrelated),
        m_isOuterJoin(in_isOuterJoin),
        m_isInClause(in_isInClause),
        m_opensAtFirstPass(false),
        m_hasRow(false),
        m_isOpen(false),
        m_operandIsOpen(false),
        m_scopeManager(in_scopeManager)
    {
        // The operand must arrive closed, since m_operandIsOpen starts as false and has to agree
        // with it.
        VIREO_ASSERT_MSG(!GetOperand()->IsOpen(), "%s", "!m_operand->IsOpen()");
        if (m_isCorrelated)
        {
            // Open calls Allocate on the scope manager for a correlated subquery, so it may not be
            // null here.
            VIREO_ASSERT_MSG(nullptr != m_scopeManager, "%s", "m_scopeManager");
            // It is closed and opened again by every Reset.
            GetOperand()->SetCanReopenAfterClose();
        }
    }

    ETSubQuery::~ETSubQuery()
    {
    }

    void ETSubQuery::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitSubQuery(this);
    }

    ETNodeType ETSubQuery::GetNodeType() const
    {
        return ET_NT_SUBQUERY;
    }

    vireo_wstring ETSubQuery::GetLogString() const
    {
        return vireo_wstring(L"ETSubQuery");
    }

    // Uses the cursor type saved by Open, because Reset and DoMove receive no context. The flag is
    // set only after the operand has opened, so a failure leaves it false.
    void ETSubQuery::OpenOperand()
    {
        Context context;
        context.SetCursorType(m_cursorType);
        GetOperand()->Open(context);
        m_operandIsOpen = true;
    }

    void ETSubQuery::Open(const Context& in_context)
    {
        VIREO_ASSERT_MSG(!m_isOpen, "%s", "!m_isOpen");
        VIREO_ASSERT_MSG(!m_operandIsOpen, "%s", "!m_operandIsOpen");
        m_cursorType = in_context.GetCursorType();
        if (m_isCorrelated)
        {
            // The operand stays closed here even though the subquery now counts as open.
            m_scopeManager->Allocate();
        }
        else if (!m_opensAtFirstPass)
        {
            OpenOperand();
        }
        m_hasRow = false;
        m_isOpen = true;
    }

    bool ETSubQuery::IsOpen() const
    {
        return m_isOpen;
    }

    void ETSubQuery::Close()
    {
        // The operand's own state decides whether it is closed. A mismatch with the flag is only
        // traced, and closing goes on.
        const bool operandOpen = GetOperand()->IsOpen();
        if (m_operandIsOpen != operandOpen)
        {
            VIREO_TRACE(1, "%s", "m_operandIsOpen == m_operand->IsOpen()");
        }
        if (operandOpen)
        {
            GetOperand()->Close();
        }
        m_operandIsOpen = false;
        m_hasRow = false;
        m_isOpen = false;
    }

    void ETSubQuery::Reset()
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        m_hasRow = false;
        if (m_isCorrelated)
        {
            if (m_operandIsOpen)
            {
                // Cleared before Close, so that if Close throws, the operand is not taken for open
                // later.
                m_operandIsOpen = false;
                GetOperand()->Close();
            }
            // A correlated operand depends on values of the outer row, so it is opened anew to
            // compute its rows from the current ones.
            OpenOperand();
            return;
        }
        if (!m_operandIsOpen)
        {
            // For an uncorrelated operand, being closed at this point is legal only when opening
            // was put off to the first pass. A newly opened operand already stands at its start
            // and needs no Reset.
            VIREO_ASSERT_MSG(m_opensAtFirstPass, "%s", "m_operandIsOpen");
            OpenOperand();
            return;
        }
        GetOperand()->Reset();
    }

    RUR::IColumns* ETSubQuery::GetColumns()
    {
        return GetOperand()->GetColumns();
    }

    RUR::IColumn* ETSubQuery::GetColumn(vireo_uint16 in_column)
    {
        return GetOperand()->GetColumn(in_column);
    }

    vireo_uint16 ETSubQuery::GetColumnCount()
    {
        return GetOperand()->GetColumnCount();
    }

    bool ETSubQuery::GetRowCount(vireo_uint64& out_rowCount)
    {
        return GetOperand()->GetRowCount(out_rowCount);
    }

    bool ETSubQuery::IsOffsetSupported()
    {
        // Offsets are refused whatever the operand supports.
        return false;
    }

    bool ETSubQuery::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        VIREO_ASSERT_MSG(m_operandIsOpen, "%s", "m_operandIsOpen");
        // m_hasRow is false before the first move, after a failed move and after a Reset. An outer
        // join then reads NULLs instead of asking the operand, so the index is checked here: with
        // 3 columns, 0 to 2 give NULL and 3 raises an error.
        if (m_isOuterJoin && !m_hasRow)
        {
            if (in_column >= GetColumnCount())
            {
                SE_THROW_INVALID_ARG("Executor/ETree/Relational/ETSubQuery");
            }
            io_request.GetSqlData()->SetNull(true);
            return false;
        }
        return GetOperand()->RetrieveData(in_column, io_request);
    }

    bool ETSubQuery::MarkCell(vireo_uint16 in_column)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        VIREO_ASSERT_MSG(m_operandIsOpen, "%s", "m_operandIsOpen");
        // The NULLs of a missing row have no cell in the operand to mark.
        if (m_isOuterJoin && !m_hasRow)
        {
            return false;
        }
        return GetOperand()->MarkCell(in_column);
    }

    bool ETSubQuery::DoMove(const ETMoveRequest& in_request)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        // A move without a preceding Reset opens a correlated or postponed operand here.
        if (!m_operandIsOpen)
        {
            OpenOperand();
        }
        // The outcome is remembered because RetrieveData and MarkCell depend on it in an outer
        // join.
        m_hasRow = GetOperand()->Move(in_request);
        return m_hasRow;
    }

    bool ETSubQuery::GotoBookmark(const unsigned char* in_bookmark)
    {
        VIREO_ASSERT_MSG(m_isOpen, "%s", "m_isOpen");
        // Updates m_hasRow just as DoMove does; without it an outer join could read NULLs for a
        // row reached by bookmark.
        m_hasRow = GetOperand()->MoveToBookmark(in_bookmark);
        return m_hasRow;
    }

    bool ETSubQuery::EnableRowWarnings()
    {
        return EnableChildRowWarnings();
    }

    void ETSubQuery::PostRowWarnings()
    {
        PostChildRowWarnings();
    }
}
}
