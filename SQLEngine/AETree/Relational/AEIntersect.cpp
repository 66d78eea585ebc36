#include "SQLEngine/AETree/Relational/AEIntersect.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

using namespace Vireo::Support;

namespace
{
    const char* const INTERSECT_FILE = "AETree/Relational/AEIntersect";
}

namespace Vireo
{
namespace SQLEngine
{
    AEIntersect::AEIntersect(ICoercionHandler& in_handler, AutoPtr<AERelationalExpr> in_left, AutoPtr<AERelationalExpr> in_right,
                     bool in_isAllOptPresent) :
        AESetOperation(&in_handler, std::move(in_left), std::move(in_right), in_isAllOptPresent, INTERSECT_FILE)
    {
        InitializeMetadata(AE_LTC_INTERSECT, SE_ERR_INCOMP_INTERSECT_COLUMN_TYPES);
    }

    AEIntersect::AEIntersect(const AEIntersect& in_other) : AESetOperation(in_other)
    {
        InitializeMetadata(AE_LTC_INTERSECT, SE_ERR_INCOMP_INTERSECT_COLUMN_TYPES);
    }

    AEIntersect::~AEIntersect()
    {
    }

    void AEIntersect::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitIntersect(this);
    }

    AEIntersect* AEIntersect::Clone() const
    {
        return new AEIntersect(*this);
    }

    AENodeType AEIntersect::GetNodeType() const
    {
        return AE_NT_RX_INTERSECT;
    }

    vireo_wstring AEIntersect::GetLogString() const
    {
        return vireo_wstring(L"AEIntersect");
    }

    AEIntersect* AEIntersect::GetAsIntersect()
    {
        return this;
    }

    const AEIntersect* AEIntersect::GetAsIntersect() const
    {
        return this;
    }
}
}
