#ifndef VIREO_DRIVERSUPPORT_DSLOGGERFACTORY_H
#define VIREO_DRIVERSUPPORT_DSLOGGERFACTORY_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ErrorException;
}

namespace DriverSupport
{
    class DSLogger;

    // Loggers of this layer and the English rendering of errors for log
    // records.
    class DSLoggerFactory
    {
    public:
        // A new logger over the file in_logName, owned by the caller.
        static DSLogger* CreateLogger(const Support::vireo_wstring& in_logName);

        // The message rendered by the installed driver's message source in
        // "en-US"; a null string when no driver is installed.
        static Support::vireo_wstring GetErrorMessageEnUS(const Support::ErrorException& in_error);

        // Accepted and ignored on this platform.
        static void SetActivityId(const Support::vireo_wstring& in_activityId, DSLogger& io_logger);
    };
}
}

#endif
