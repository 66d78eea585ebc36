#include "SQLEngine/Executor/ETree/Relational/ETUpdatableRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    ETUpdatableRelationalExpr::ETUpdatableRelationalExpr()
    {
    }

    ETUpdatableRelationalExpr::~ETUpdatableRelationalExpr()
    {
    }

    bool ETUpdatableRelationalExpr::IsUpdatableRelationalExpr() const
    {
        return true;
    }

    ETUpdatableRelationalExpr* ETUpdatableRelationalExpr::GetAsUpdatableRelationalExpr()
    {
        return this;
    }
}
}
