/*
 * Defines the constructor and destructor of IJoinHandler, both with empty bodies.
 */
#include "SQLEngine/RURExt/IJoinHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    IJoinHandler::IJoinHandler()
    {
    }

    IJoinHandler::~IJoinHandler()
    {
    }
}
}
