#ifndef VIREO_DRIVERSUPPORT_DSCOMMONDRIVER_H
#define VIREO_DRIVERSUPPORT_DSCOMMONDRIVER_H

#include "RUR/RURDriver.h"

namespace Vireo
{
namespace DriverSupport
{
    // The base of a driver on this layer: it supplies the layer's ODBC
    // semantics; the concrete driver creates its environment.
    class DSCommonDriver : public RUR::RURDriver
    {
    public:
        // A new DSODBCSemantics, owned by the caller.
        RUR::ODBCSemantics* CreateODBCSemantics() override;
    };
}
}

#endif
