/*
 * Defines the constructor and destructor of ISortHandler, both with empty bodies.
 */
#include "SQLEngine/RURExt/ISortHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    ISortHandler::ISortHandler()
    {
    }

    ISortHandler::~ISortHandler()
    {
    }
}
}
