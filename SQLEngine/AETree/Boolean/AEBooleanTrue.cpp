/*
 * Implements the boolean expression that is always true. It has no operands and no state of its
 * own: AETerminalExprT covers the part of a node without children, and the methods here supply its
 * type, log text, visitor call, cast and a Clone through the copy constructor.
 */
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    AEBooleanTrue::AEBooleanTrue()
    {
    }

    AEBooleanTrue::AEBooleanTrue(const AEBooleanTrue& in_other) : AETerminalExprT(in_other)
    {
    }

    AEBooleanTrue::~AEBooleanTrue()
    {
    }

    void AEBooleanTrue::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitBooleanTrue(this);
    }

    AEBooleanTrue* AEBooleanTrue::Clone() const
    {
        return new AEBooleanTrue(*this);
    }

    AENodeType AEBooleanTrue::GetNodeType() const
    {
        return AE_NT_BX_BOOLEANTRUE;
    }

    Support::vireo_wstring AEBooleanTrue::GetLogString() const
    {
        return Support::vireo_wstring(L"AEBooleanTrue");
    }

    AEBooleanTrue* AEBooleanTrue::GetAsBooleanTrue()
    {
        return this;
    }

    const AEBooleanTrue* AEBooleanTrue::GetAsBooleanTrue() const
    {
        return this;
    }
}
}
