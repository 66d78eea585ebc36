/*
 * Defines the constructor and destructor of IIntersectHandler, both with empty bodies.
 */
#include "SQLEngine/RURExt/IIntersectHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    IIntersectHandler::IIntersectHandler()
    {
    }

    IIntersectHandler::~IIntersectHandler()
    {
    }
}
}
