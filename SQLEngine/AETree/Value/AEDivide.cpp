#include "SQLEngine/AETree/Value/AEDivide.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEDivide::AEDivide(ICoercionHandler* in_coercionHandler, SharedPtr<AEValueExpr> in_leftOperand,
                 SharedPtr<AEValueExpr> in_rightOperand) :
        AEBinaryValueExpr(in_coercionHandler, std::move(in_leftOperand), std::move(in_rightOperand))
    {
        InitializeMetadata(AE_LTC_DIVIDE);
    }

    AEDivide::AEDivide(const AEDivide& in_other) : AEBinaryValueExpr(in_other)
    {
    }

    AEDivide::~AEDivide()
    {
    }

    void AEDivide::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitDivide(this);
    }

    AEDivide* AEDivide::Clone() const
    {
        return new AEDivide(*this);
    }

    AENodeType AEDivide::GetNodeType() const
    {
        return AE_NT_VX_DIVIDE;
    }

    vireo_wstring AEDivide::GetLogString() const
    {
        return vireo_wstring(L"AEDivide");
    }

    void AEDivide::UpdateMetadata(RURExtDataEngineContext&)
    {
        DoUpdateMetadata(AE_LTC_DIVIDE);
    }
}
}
