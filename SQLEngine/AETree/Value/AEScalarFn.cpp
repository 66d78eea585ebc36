#include "SQLEngine/AETree/Value/AEScalarFn.h"

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Vireo
{
namespace SQLEngine
{
    AEScalarFn::AEScalarFn()
    {
    }

    AEScalarFn::AEScalarFn(const AEScalarFn& in_other) : AEValueExpr(in_other)
    {
    }

    AEScalarFn::~AEScalarFn()
    {
    }

    void AEScalarFn::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitScalarFn(this);
    }

    AENodeType AEScalarFn::GetNodeType() const
    {
        return AE_NT_VX_SCALAR_FN;
    }

    AEScalarFn* AEScalarFn::GetAsScalarFn()
    {
        return this;
    }

    const AEScalarFn* AEScalarFn::GetAsScalarFn() const
    {
        return this;
    }
}
}
