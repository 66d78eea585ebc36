/*
 * Supplies the EXCEPT flavour of a set operation. Operand handling lives in the base class, while
 * this class chooses the type lookup table and the error code used when metadata is initialized.
 */
#include "SQLEngine/AETree/Relational/AEExcept.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace
{
    const char* const EXCEPT_FILE = "AETree/Relational/AEExcept";
}

namespace Vireo
{
namespace SQLEngine
{
    AEExcept::AEExcept(ICoercionHandler* in_handler, AutoPtr<AERelationalExpr> in_left, AutoPtr<AERelationalExpr> in_right,
                     bool in_isAllOptPresent) :
        AESetOperation(in_handler, std::move(in_left), std::move(in_right), in_isAllOptPresent, EXCEPT_FILE)
    {
        // Called from this body, when the base already holds the operands and the handler.
        InitializeMetadata(AE_LTC_EXCEPT, SE_ERR_INCOMP_EXCEPT_COLUMN_TYPES);
    }

    // Leaves the handler null and does not initialize metadata, unlike the constructor that takes
    // a handler.
    AEExcept::AEExcept(AutoPtr<AERelationalExpr> in_left, AutoPtr<AERelationalExpr> in_right, bool in_isAllOptPresent) :
        AESetOperation(nullptr, std::move(in_left), std::move(in_right), in_isAllOptPresent, EXCEPT_FILE)
    {
    }

    AEExcept::AEExcept(const AEExcept& in_other) : AESetOperation(in_other)
    {
        // The copy runs the initialization again on its own account, with the same table and error
        // code.
        InitializeMetadata(AE_LTC_EXCEPT, SE_ERR_INCOMP_EXCEPT_COLUMN_TYPES);
    }

    AEExcept::~AEExcept()
    {
    }

    void AEExcept::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitExcept(this);
    }

    AEExcept* AEExcept::Clone() const
    {
        return new AEExcept(*this);
    }

    AENodeType AEExcept::GetNodeType() const
    {
        return AE_NT_RX_EXCEPT;
    }

    vireo_wstring AEExcept::GetLogString() const
    {
        return vireo_wstring(L"AEExcept");
    }

    AEExcept* AEExcept::GetAsExcept()
    {
        return this;
    }

    const AEExcept* AEExcept::GetAsExcept() const
    {
        return this;
    }
}
}
