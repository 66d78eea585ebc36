/*
 * Defines the empty constructor and destructor of INativeQueryHandler, with RURExtResultSet's
 * header included.
 */
#include "SQLEngine/RURExt/INativeQueryHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    INativeQueryHandler::INativeQueryHandler()
    {
    }

    INativeQueryHandler::~INativeQueryHandler()
    {
    }
}
}
