/*
 * Filters a relation: a move steps the input until the condition evaluates to ET_TRUE, and the row
 * is then read directly from the input without a copy. The condition therefore looks at the
 * input's current row, and both must be open before the first move. Column and data calls pass to
 * the input unchanged.
 */
#include "SQLEngine/Executor/ETree/Relational/ETSelect.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETSelect::ETSelect(AutoPtr<ETRelationalExpr> in_operand, AutoPtr<ETBooleanExpr> in_condition) :
        ETBinaryLeftRelationalExpr<ETBooleanExpr>(std::move(in_operand), std::move(in_condition))
    {
    }

    ETSelect::~ETSelect()
    {
    }

    void ETSelect::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitSelect(this);
    }

    ETNodeType ETSelect::GetNodeType() const
    {
        return ET_NT_SELECT;
    }

    vireo_wstring ETSelect::GetLogString() const
    {
        return vireo_wstring(L"ETSelect");
    }

    void ETSelect::Open(const Context& in_context)
    {
        // The condition opens outside the try block, since nothing needs undoing if it fails. If
        // the input fails to open, the handler closes the condition again, so neither stays open.
        GetSelectCond()->Open();
        try
        {
            // Only the cursor type is handed down; the rest of the input's context keeps its
            // defaults.
            Context inputContext;
            inputContext.SetCursorType(in_context.GetCursorType());
            GetLeftOperand()->Open(inputContext);
        }
        catch (...)
        {
            GetSelectCond()->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    bool ETSelect::IsOpen() const
    {
        return GetLeftOperand()->IsOpen() && GetSelectCond()->IsOpen();
    }

    void ETSelect::Close()
    {
        // Closing a select that is not open does nothing.
        if (IsOpen())
        {
            GetLeftOperand()->Close();
            GetSelectCond()->Close();
        }
    }

    void ETSelect::Reset()
    {
        GetLeftOperand()->Reset();
        GetSelectCond()->Reset();
    }

    bool ETSelect::DoMove(const ETMoveRequest& in_request)
    {
        ETRelationalExpr& input = *GetLeftOperand();
        ETBooleanExpr& condition = *GetSelectCond();
        // The same request is repeated for each rejected row. With input values 1, 5, 8 and the
        // condition "greater than 4", a first move to the next row passes over 1 and stops on 5.
        while (input.Move(in_request))
        {
            // Only ET_TRUE accepts a row. An unknown result, as SQL gives when comparing with
            // NULL, rejects it just as false does.
            if (ET_TRUE == condition.Evaluate())
            {
                return true;
            }
        }
        return false;
    }

    RUR::IColumns* ETSelect::GetColumns()
    {
        return GetLeftOperand()->GetColumns();
    }

    RUR::IColumn* ETSelect::GetColumn(vireo_uint16 in_column)
    {
        return GetLeftOperand()->GetColumn(in_column);
    }

    vireo_uint16 ETSelect::GetColumnCount()
    {
        return GetLeftOperand()->GetColumnCount();
    }

    bool ETSelect::GetRowCount(vireo_uint64&)
    {
        // How many rows pass is not known without evaluating the condition on them, so the output
        // is left unset.
        return false;
    }

    bool ETSelect::IsOffsetSupported()
    {
        return GetLeftOperand()->IsOffsetSupported();
    }

    bool ETSelect::MarkCell(vireo_uint16 in_column)
    {
        return GetLeftOperand()->MarkCell(in_column);
    }

    bool ETSelect::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        return GetLeftOperand()->RetrieveData(in_column, io_request);
    }

    bool ETSelect::EnableRowWarnings()
    {
        return EnableChildRowWarnings();
    }

    void ETSelect::PostRowWarnings()
    {
        PostChildRowWarnings();
    }
}
}
