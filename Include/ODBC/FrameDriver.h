#ifndef VIREO_ODBC_FRAMEDRIVER_H
#define VIREO_ODBC_FRAMEDRIVER_H

#include "Support/AutoThreadEventHandler.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace ODBC
{
    // What the call frame reads from the process-wide driver object. Kept in
    // one place so that the frame's templates need not see the driver class.
    namespace FrameDriver
    {
        // The driver's RUR log; null without a driver or without a log.
        Support::ILogger* GetLog();

        // The RUR driver's event callback as the driver took it; null when
        // there is none (or no driver).
        Support::ThreadEventHandler GetEventHandler();

        // "DisableOdbcAsyncExecution": every call then runs at once on the
        // calling thread.
        bool IsAsyncExecutionDisabled();
    }
}
}

#endif
