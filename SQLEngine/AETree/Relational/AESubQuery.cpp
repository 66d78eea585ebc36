#include "SQLEngine/AETree/Relational/AESubQuery.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    AESubQuery::AESubQuery(Support::AutoPtr<AERelationalExpr> in_operand) : AEUnaryExprT(std::move(in_operand))
    {
    }

    AESubQuery::AESubQuery(const AESubQuery& in_other) : AEUnaryExprT(in_other)
    {
    }

    AESubQuery::~AESubQuery()
    {
    }

    void AESubQuery::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSubQuery(this);
    }

    AESubQuery* AESubQuery::Clone() const
    {
        return new AESubQuery(*this);
    }

    AENodeType AESubQuery::GetNodeType() const
    {
        return AE_NT_RX_SUBQUERY;
    }

    Support::vireo_wstring AESubQuery::GetLogString() const
    {
        return Support::vireo_wstring(L"AESubQuery");
    }

    vireo_uint16 AESubQuery::GetColumnCount() const
    {
        return GetOperand()->GetColumnCount();
    }

    RUR::IColumn* AESubQuery::GetColumn(vireo_uint16 in_index)
    {
        return GetOperand()->GetColumn(in_index);
    }

    void AESubQuery::SetDataNeeded(vireo_uint16 in_column, bool in_needed)
    {
        GetOperand()->SetDataNeeded(in_column, in_needed);
    }

    AESubQuery* AESubQuery::GetAsSubQuery()
    {
        return this;
    }

    const AESubQuery* AESubQuery::GetAsSubQuery() const
    {
        return this;
    }
}
}
