/*
 * Runs a right outer join as a left outer join with the operands exchanged: the constructor gives
 * the right relation to the base class as its left operand. The column methods undo the exchange,
 * so callers still see the columns of the original left relation first. Indexes below
 * m_innerColumnCount go to the base's right operand, and the others are shifted down and go to its
 * left operand.
 */
#include "SQLEngine/Executor/ETree/Relational/ETRightOuterJoin.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    // The base is built first, so its counts already describe the exchanged operands here. For a
    // left relation of 3 columns and a right one of 2, the total is 5, GetLeftColumnCount gives 2,
    // and m_innerColumnCount becomes 3.
    ETRightOuterJoin::ETRightOuterJoin(AutoPtr<ETRelationalExpr> in_sqlLeft, AutoPtr<ETRelationalExpr> in_sqlRight,
                                       AutoPtr<ETBooleanExpr> in_condition) :
        ETLeftOuterJoin(std::move(in_sqlRight), std::move(in_sqlLeft), std::move(in_condition)),
        m_innerColumnCount(static_cast<vireo_uint16>(ETJoin::GetColumnCount() - GetLeftColumnCount()))
    {
    }

    ETRightOuterJoin::~ETRightOuterJoin()
    {
    }

    void ETRightOuterJoin::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitRightOuterJoin(this);
    }

    ETNodeType ETRightOuterJoin::GetNodeType() const
    {
        return ET_NT_RIGHT_OUTER_JOIN;
    }

    vireo_wstring ETRightOuterJoin::GetLogString() const
    {
        return vireo_wstring(L"ETRightOuterJoin");
    }

    RUR::IColumn* ETRightOuterJoin::GetColumn(vireo_uint16 in_column)
    {
        if (in_column < m_innerColumnCount)
        {
            return GetRightOperand()->GetColumn(in_column);
        }
        // With 3 inner columns, column 4 here is column 1 of the base's left operand.
        return GetLeftOperand()->GetColumn(static_cast<vireo_uint16>(in_column - m_innerColumnCount));
    }

    bool ETRightOuterJoin::GetDataNeeded(vireo_uint16 in_column)
    {
        if (in_column < GetRightOperand()->GetColumnCount())
        {
            return GetRightOperand()->GetDataNeeded(in_column);
        }
        if (in_column < GetColumnCount())
        {
            return GetLeftOperand()->GetDataNeeded(static_cast<vireo_uint16>(in_column - m_innerColumnCount));
        }
        SE_THROW_INVALID_ARG("Executor/ETree/Relational/ETRightOuterJoin");
    }

    bool ETRightOuterJoin::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        if (in_column < m_innerColumnCount)
        {
            if (!IsMatched())
            {
                // The outer row has no partner, so the inner operand has no row to read from. The
                // NULL is complete in itself, hence false for no more data.
                io_request.GetSqlData()->SetNull(true);
                return false;
            }
            return GetRightOperand()->RetrieveData(in_column, io_request);
        }
        return GetLeftOperand()->RetrieveData(static_cast<vireo_uint16>(in_column - m_innerColumnCount), io_request);
    }

    bool ETRightOuterJoin::MarkCell(vireo_uint16 in_column)
    {
        if (in_column < m_innerColumnCount)
        {
            // IsMatched comes first so that the inner operand is not asked to mark a cell for an
            // unmatched row.
            return IsMatched() && GetRightOperand()->MarkCell(in_column);
        }
        return GetLeftOperand()->MarkCell(static_cast<vireo_uint16>(in_column - m_innerColumnCount));
    }
}
}
