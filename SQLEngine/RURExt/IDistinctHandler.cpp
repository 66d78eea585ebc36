/*
 * Defines the constructor and destructor of IDistinctHandler, both with empty bodies.
 */
#include "SQLEngine/RURExt/IDistinctHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    IDistinctHandler::IDistinctHandler()
    {
    }

    IDistinctHandler::~IDistinctHandler()
    {
    }
}
}
