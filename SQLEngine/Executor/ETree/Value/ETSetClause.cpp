/*
 * Ties one value expression to the index of a column. Opening, closing and resetting come from
 * ETUnaryValueExpr, which passes them to the operand, and RetrieveData hands the caller's request
 * straight to that operand, so the value arrives without any conversion to the column here.
 */
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"

#include <utility>

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETSetClause::ETSetClause(vireo_uint16 in_columnIndex, Support::SharedPtr<ETValueExpr> in_value) :
        ETUnaryValueExpr(std::move(in_value)), m_columnIndex(in_columnIndex)
    {
    }

    ETSetClause::~ETSetClause()
    {
    }

    void ETSetClause::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitSetClause(this);
    }

    ETNodeType ETSetClause::GetNodeType() const
    {
        return ET_NT_SET_CLAUSE;
    }

    Support::vireo_wstring ETSetClause::GetLogString() const
    {
        return Support::vireo_wstring(L"ETSetClause");
    }

    bool ETSetClause::RetrieveData(Support::DataRequest& io_request)
    {
        return m_operand->RetrieveData(io_request);
    }
}
}
