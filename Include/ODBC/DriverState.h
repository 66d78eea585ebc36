#ifndef VIREO_ODBC_DRIVERSTATE_H
#define VIREO_ODBC_DRIVERSTATE_H

#include "ODBC/ExportLines.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace ODBC
{
    // The process-wide state every export checks first. It moves 0 to 1 at
    // the first environment allocation, back to 0 when the last environment
    // is freed, and to 2 at process exit or library unload.
    const vireo_int32 DRIVER_NOT_INITIALIZED = 0;
    const vireo_int32 DRIVER_READY = 1;
    const vireo_int32 DRIVER_DESTROYED = 2;

    vireo_int32 GetDriverState();

    // Registered with atexit at every creation of the driver.
    void MarkDriverDestroyed();

    // Step 1 of every export's frame: true when the driver is ready;
    // otherwise one line on standard error naming the export and its line,
    // and the export returns SQL_ERROR without any record.
    bool CheckDriverState(const ExportLine& in_export);
}
}

#endif
