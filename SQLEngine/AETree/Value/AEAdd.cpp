/*
 * Value node for addition, whose result type is worked out by the binary base from the two
 * operands under the AE_LTC_PLUS rule. The type is set on construction and can be derived again
 * through UpdateMetadata.
 */
#include "SQLEngine/AETree/Value/AEAdd.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEAdd::AEAdd(ICoercionHandler* in_coercionHandler, SharedPtr<AEValueExpr> in_leftOperand,
                 SharedPtr<AEValueExpr> in_rightOperand) :
        AEBinaryValueExpr(in_coercionHandler, std::move(in_leftOperand), std::move(in_rightOperand))
    {
        InitializeMetadata(AE_LTC_PLUS);
    }

    AEAdd::AEAdd(const AEAdd& in_other) : AEBinaryValueExpr(in_other)
    {
    }

    AEAdd::~AEAdd()
    {
    }

    void AEAdd::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitAdd(this);
    }

    AEAdd* AEAdd::Clone() const
    {
        return new AEAdd(*this);
    }

    AENodeType AEAdd::GetNodeType() const
    {
        return AE_NT_VX_ADD;
    }

    vireo_wstring AEAdd::GetLogString() const
    {
        return vireo_wstring(L"AEAdd");
    }

    bool AEAdd::IsEquivalent(const AENode* in_another) const
    {
        // Operand order is disregarded, so a + b counts as equivalent to b + a.
        return IsCommutativelyEquivalent(in_another);
    }

    void AEAdd::UpdateMetadata(RURExtDataEngineContext&)
    {
        // Must use the same rule as the constructor, or the type would change on an update with
        // unchanged operands.
        DoUpdateMetadata(AE_LTC_PLUS);
    }
}
}
