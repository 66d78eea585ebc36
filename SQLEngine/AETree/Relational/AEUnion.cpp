#include "SQLEngine/AETree/Relational/AEUnion.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace
{
    const char* const UNION_FILE = "AETree/Relational/AEUnion";
}

namespace Vireo
{
namespace SQLEngine
{
    AEUnion::AEUnion(ICoercionHandler* in_handler, AutoPtr<AERelationalExpr> in_left, AutoPtr<AERelationalExpr> in_right,
                     bool in_isAllOptPresent) :
        AESetOperation(in_handler, std::move(in_left), std::move(in_right), in_isAllOptPresent, UNION_FILE)
    {
        InitializeMetadata(AE_LTC_UNION, SE_ERR_INCOMP_UNION_COLUMN_TYPES);
    }

    AEUnion::AEUnion(const AEUnion& in_other) : AESetOperation(in_other)
    {
        InitializeMetadata(AE_LTC_UNION, SE_ERR_INCOMP_UNION_COLUMN_TYPES);
    }

    AEUnion::~AEUnion()
    {
    }

    void AEUnion::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitUnion(this);
    }

    AEUnion* AEUnion::Clone() const
    {
        return new AEUnion(*this);
    }

    AENodeType AEUnion::GetNodeType() const
    {
        return AE_NT_RX_UNION;
    }

    vireo_wstring AEUnion::GetLogString() const
    {
        return vireo_wstring(L"AEUnion");
    }

    AEUnion* AEUnion::GetAsUnion()
    {
        return this;
    }

    const AEUnion* AEUnion::GetAsUnion() const
    {
        return this;
    }
}
}
