/*
 * Defines the empty constructor and destructor of ETExpr.
 */
#include "SQLEngine/Executor/ETree/ETExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    ETExpr::ETExpr()
    {
    }

    ETExpr::~ETExpr()
    {
    }
}
}
