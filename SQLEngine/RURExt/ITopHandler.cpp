/*
 * Defines the constructor and destructor of ITopHandler, both with empty bodies.
 */
#include "SQLEngine/RURExt/ITopHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    ITopHandler::ITopHandler()
    {
    }

    ITopHandler::~ITopHandler()
    {
    }
}
}
