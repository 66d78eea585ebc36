#include "SQLEngine/AETree/Value/AECastFn.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    AECastFn::AECastFn()
    {
    }

    AECastFn::AECastFn(const AECastFn& in_other) : AEScalarFn(in_other)
    {
    }

    AECastFn::~AECastFn()
    {
    }

    void AECastFn::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCastFn(this);
    }

    AENodeType AECastFn::GetNodeType() const
    {
        return AE_NT_VX_CAST_FN;
    }
}
}
