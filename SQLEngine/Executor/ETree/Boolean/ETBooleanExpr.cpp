#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    ETBooleanExpr::ETBooleanExpr()
    {
    }

    ETBooleanExpr::~ETBooleanExpr()
    {
    }

    void ETBooleanExpr::Reset()
    {
    }
}
}
