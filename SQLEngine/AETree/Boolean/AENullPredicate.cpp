#include "SQLEngine/AETree/Boolean/AENullPredicate.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    AENullPredicate::AENullPredicate(Support::AutoPtr<AEValueList> in_operand) : AEUnaryExprT(std::move(in_operand))
    {
    }

    AENullPredicate::AENullPredicate(const AENullPredicate& in_other) : AEUnaryExprT(in_other)
    {
    }

    AENullPredicate::~AENullPredicate()
    {
    }

    void AENullPredicate::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitNullPredicate(this);
    }

    AENullPredicate* AENullPredicate::Clone() const
    {
        return new AENullPredicate(*this);
    }

    AENodeType AENullPredicate::GetNodeType() const
    {
        return AE_NT_BX_NULL;
    }

    Support::vireo_wstring AENullPredicate::GetLogString() const
    {
        return Support::vireo_wstring(L"AENullPredicate");
    }

    Support::SqlTypeMetadata* AENullPredicate::GetMetadata() const
    {
        return GetOperand()->GetValueExpr(0)->GetMetadata();
    }

    bool AENullPredicate::IsPredicate() const
    {
        return true;
    }

    AENullPredicate* AENullPredicate::GetAsNullPredicate()
    {
        return this;
    }

    const AENullPredicate* AENullPredicate::GetAsNullPredicate() const
    {
        return this;
    }
}
}
