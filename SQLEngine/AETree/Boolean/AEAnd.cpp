/*
 * Implements the AND node of a boolean expression tree. The two operands are handed to
 * AEBinaryBooleanExpr, which also does the copying behind Clone, so what remains here is the
 * node's identity: its type, log text, visitor call and the GetAsAnd cast.
 */
#include "SQLEngine/AETree/Boolean/AEAnd.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    AEAnd::AEAnd(Support::AutoPtr<AEBooleanExpr> in_left, Support::AutoPtr<AEBooleanExpr> in_right) :
        AEBinaryBooleanExpr(std::move(in_left), std::move(in_right))
    {
    }

    AEAnd::AEAnd(const AEAnd& in_other) : AEBinaryBooleanExpr(in_other)
    {
    }

    AEAnd::~AEAnd()
    {
    }

    void AEAnd::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitAnd(this);
    }

    AEAnd* AEAnd::Clone() const
    {
        return new AEAnd(*this);
    }

    AENodeType AEAnd::GetNodeType() const
    {
        return AE_NT_BX_AND;
    }

    Support::vireo_wstring AEAnd::GetLogString() const
    {
        return Support::vireo_wstring(L"AEAnd");
    }

    AEAnd* AEAnd::GetAsAnd()
    {
        return this;
    }

    const AEAnd* AEAnd::GetAsAnd() const
    {
        return this;
    }
}
}
