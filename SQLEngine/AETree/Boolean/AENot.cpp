#include "SQLEngine/AETree/Boolean/AENot.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    AENot::AENot(Support::AutoPtr<AEBooleanExpr> in_operand) : AEUnaryExprT(std::move(in_operand))
    {
    }

    AENot::AENot(const AENot& in_other) : AEUnaryExprT(in_other)
    {
    }

    AENot::~AENot()
    {
    }

    void AENot::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitNot(this);
    }

    AENot* AENot::Clone() const
    {
        return new AENot(*this);
    }

    AENodeType AENot::GetNodeType() const
    {
        return AE_NT_BX_NOT;
    }

    Support::vireo_wstring AENot::GetLogString() const
    {
        return Support::vireo_wstring(L"AENot");
    }

    AENot* AENot::GetAsNot()
    {
        return this;
    }

    const AENot* AENot::GetAsNot() const
    {
        return this;
    }
}
}
