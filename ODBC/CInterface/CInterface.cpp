#include <sql.h>

#include "Support/DMCharacteristics.h"

// A driver manager that calls this after loading the library announces
// itself; detection then takes it for unixODBC when nothing else decides.
// Runs in any driver state and outside the call frame.
extern "C" __attribute__((visibility("default"))) SQLRETURN SQL_API SQLDriverLoad()
{
    Vireo::Support::DMCharacteristics::s_SQLDriverLoadCalled = true;
    return SQL_SUCCESS;
}
