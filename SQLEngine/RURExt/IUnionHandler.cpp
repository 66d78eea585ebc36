/*
 * Defines the constructor and destructor of IUnionHandler, both with empty bodies.
 */
#include "SQLEngine/RURExt/IUnionHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    IUnionHandler::IUnionHandler()
    {
    }

    IUnionHandler::~IUnionHandler()
    {
    }
}
}
