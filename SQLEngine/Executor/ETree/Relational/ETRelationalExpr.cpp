#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    ETRelationalExpr::ETRelationalExpr()
    {
    }

    ETRelationalExpr::~ETRelationalExpr()
    {
    }
}
}
