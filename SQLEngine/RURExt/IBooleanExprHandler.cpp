/*
 * Defines the empty constructor and destructor of IBooleanExprHandler, with RURExtResultSet's
 * header included.
 */
#include "SQLEngine/RURExt/IBooleanExprHandler.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"

namespace Vireo
{
namespace SQLEngine
{
    IBooleanExprHandler::IBooleanExprHandler()
    {
    }

    IBooleanExprHandler::~IBooleanExprHandler()
    {
    }
}
}
