/*
 * Defines the empty constructor and destructor of IAggregationHandler, with RURExtResultSet's
 * header included.
 */
#include "SQLEngine/RURExt/IAggregationHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    IAggregationHandler::IAggregationHandler()
    {
    }

    IAggregationHandler::~IAggregationHandler()
    {
    }
}
}
