/*
 * Represents left operand minus right operand. The typing is done by the AEBinaryValueExpr base,
 * which learns the operation from the AE_LTC_MINUS tag; construction and UpdateMetadata have to
 * pass the same tag, or a later update would type a different operation.
 */
#include "SQLEngine/AETree/Value/AESubtract.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AESubtract::AESubtract(ICoercionHandler* in_coercionHandler, SharedPtr<AEValueExpr> in_leftOperand,
                 SharedPtr<AEValueExpr> in_rightOperand) :
        AEBinaryValueExpr(in_coercionHandler, std::move(in_leftOperand), std::move(in_rightOperand))
    {
        InitializeMetadata(AE_LTC_MINUS);
    }

    // Does not call InitializeMetadata, so the copy relies on what the base copy constructor
    // brings over.
    AESubtract::AESubtract(const AESubtract& in_other) : AEBinaryValueExpr(in_other)
    {
    }

    AESubtract::~AESubtract()
    {
    }

    void AESubtract::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitSubtract(this);
    }

    AESubtract* AESubtract::Clone() const
    {
        return new AESubtract(*this);
    }

    AENodeType AESubtract::GetNodeType() const
    {
        return AE_NT_VX_SUBTRACT;
    }

    vireo_wstring AESubtract::GetLogString() const
    {
        return vireo_wstring(L"AESubtract");
    }

    void AESubtract::UpdateMetadata(RURExtDataEngineContext&)
    {
        DoUpdateMetadata(AE_LTC_MINUS);
    }
}
}
