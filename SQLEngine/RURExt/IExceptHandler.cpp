/*
 * Defines the constructor and destructor of IExceptHandler, both with empty bodies.
 */
#include "SQLEngine/RURExt/IExceptHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    IExceptHandler::IExceptHandler()
    {
    }

    IExceptHandler::~IExceptHandler()
    {
    }
}
}
