/*
 * Makes the driver use DSODBCSemantics by returning a new one on request.
 */
#include "DriverSupport/DSCommonDriver.h"

#include "DriverSupport/DSODBCSemantics.h"

namespace Vireo
{
namespace DriverSupport
{
    RUR::ODBCSemantics* DSCommonDriver::CreateODBCSemantics()
    {
        return new DSODBCSemantics();
    }
}
}
