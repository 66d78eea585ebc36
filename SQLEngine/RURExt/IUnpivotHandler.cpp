/*
 * Defines the constructor and destructor of IUnpivotHandler, both with empty bodies.
 */
#include "SQLEngine/RURExt/IUnpivotHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    IUnpivotHandler::IUnpivotHandler()
    {
    }

    IUnpivotHandler::~IUnpivotHandler()
    {
    }
}
}
