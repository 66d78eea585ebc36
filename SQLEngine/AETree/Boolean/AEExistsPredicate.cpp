#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    AEExistsPredicate::AEExistsPredicate(Support::AutoPtr<AERelationalExpr> in_operand) :
        AEUnaryExprT(std::move(in_operand))
    {
    }

    AEExistsPredicate::AEExistsPredicate(const AEExistsPredicate& in_other) : AEUnaryExprT(in_other)
    {
    }

    AEExistsPredicate::~AEExistsPredicate()
    {
    }

    void AEExistsPredicate::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitExistsPredicate(this);
    }

    AEExistsPredicate* AEExistsPredicate::Clone() const
    {
        return new AEExistsPredicate(*this);
    }

    AENodeType AEExistsPredicate::GetNodeType() const
    {
        return AE_NT_BX_EXISTS;
    }

    Support::vireo_wstring AEExistsPredicate::GetLogString() const
    {
        return Support::vireo_wstring(L"AEExistsPredicate");
    }

    bool AEExistsPredicate::IsPredicate() const
    {
        return true;
    }

    AEExistsPredicate* AEExistsPredicate::GetAsExistsPredicate()
    {
        return this;
    }

    const AEExistsPredicate* AEExistsPredicate::GetAsExistsPredicate() const
    {
        return this;
    }
}
}
