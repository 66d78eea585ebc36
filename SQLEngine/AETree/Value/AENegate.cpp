#include "SQLEngine/AETree/Value/AENegate.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AENegate::AENegate(SharedPtr<AEValueExpr> in_operand) : AEUnaryValueExpr(std::move(in_operand))
    {
        // The negation of NULL is NULL, of its operand's type.
        m_isNullExpr = GetOperand()->IsNullExpr();
    }

    AENegate::AENegate(const AENegate& in_other) : AEUnaryValueExpr(in_other)
    {
    }

    AENegate::~AENegate()
    {
    }

    void AENegate::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitNegate(this);
    }

    AENegate* AENegate::Clone() const
    {
        return new AENegate(*this);
    }

    AENodeType AENegate::GetNodeType() const
    {
        return AE_NT_VX_NEGATE;
    }

    vireo_wstring AENegate::GetLogString() const
    {
        return vireo_wstring(L"AENegate");
    }
}
}
