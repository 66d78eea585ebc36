#include "SQLEngine/AETree/Boolean/AEOr.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    AEOr::AEOr(Support::AutoPtr<AEBooleanExpr> in_left, Support::AutoPtr<AEBooleanExpr> in_right) :
        AEBinaryBooleanExpr(std::move(in_left), std::move(in_right))
    {
    }

    AEOr::AEOr(const AEOr& in_other) : AEBinaryBooleanExpr(in_other)
    {
    }

    AEOr::~AEOr()
    {
    }

    void AEOr::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitOr(this);
    }

    AEOr* AEOr::Clone() const
    {
        return new AEOr(*this);
    }

    AENodeType AEOr::GetNodeType() const
    {
        return AE_NT_BX_OR;
    }

    Support::vireo_wstring AEOr::GetLogString() const
    {
        return Support::vireo_wstring(L"AEOr");
    }

    AEOr* AEOr::GetAsOr()
    {
        return this;
    }

    const AEOr* AEOr::GetAsOr() const
    {
        return this;
    }
}
}
