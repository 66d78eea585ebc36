#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    AENamedRelationalExpr::AENamedRelationalExpr()
    {
    }

    AENamedRelationalExpr::AENamedRelationalExpr(const AENamedRelationalExpr& in_other) :
        AERelationalExpr(in_other)
    {
    }

    AENamedRelationalExpr::~AENamedRelationalExpr()
    {
    }

    bool AENamedRelationalExpr::IsNamed() const
    {
        return true;
    }

    AENamedRelationalExpr* AENamedRelationalExpr::GetAsNamedRelationalExpr()
    {
        return this;
    }

    const AENamedRelationalExpr* AENamedRelationalExpr::GetAsNamedRelationalExpr() const
    {
        return this;
    }
}
}
