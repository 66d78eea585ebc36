/*
 * Defines the constructor and destructor of IPivotHandler, both with empty bodies.
 */
#include "SQLEngine/RURExt/IPivotHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    IPivotHandler::IPivotHandler()
    {
    }

    IPivotHandler::~IPivotHandler()
    {
    }
}
}
