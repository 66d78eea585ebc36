#include "SQLEngine/AETree/Value/AEMultiply.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEMultiply::AEMultiply(ICoercionHandler* in_coercionHandler, SharedPtr<AEValueExpr> in_leftOperand,
                 SharedPtr<AEValueExpr> in_rightOperand) :
        AEBinaryValueExpr(in_coercionHandler, std::move(in_leftOperand), std::move(in_rightOperand))
    {
        InitializeMetadata(AE_LTC_MULTIPLY);
    }

    AEMultiply::AEMultiply(const AEMultiply& in_other) : AEBinaryValueExpr(in_other)
    {
    }

    AEMultiply::~AEMultiply()
    {
    }

    void AEMultiply::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitMultiply(this);
    }

    AEMultiply* AEMultiply::Clone() const
    {
        return new AEMultiply(*this);
    }

    AENodeType AEMultiply::GetNodeType() const
    {
        return AE_NT_VX_MULTIPLY;
    }

    vireo_wstring AEMultiply::GetLogString() const
    {
        return vireo_wstring(L"AEMultiply");
    }

    bool AEMultiply::IsEquivalent(const AENode* in_another) const
    {
        return IsCommutativelyEquivalent(in_another);
    }

    void AEMultiply::UpdateMetadata(RURExtDataEngineContext&)
    {
        DoUpdateMetadata(AE_LTC_MULTIPLY);
    }
}
}
