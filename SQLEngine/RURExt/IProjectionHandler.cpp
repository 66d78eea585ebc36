/*
 * Defines the empty constructor and destructor of IProjectionHandler, with AETable's header
 * included.
 */
#include "SQLEngine/RURExt/IProjectionHandler.h"

#include "SQLEngine/AETree/Relational/AETable.h"

namespace Vireo
{
namespace SQLEngine
{
    IProjectionHandler::IProjectionHandler()
    {
    }

    IProjectionHandler::~IProjectionHandler()
    {
    }
}
}
