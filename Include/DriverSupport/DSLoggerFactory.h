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
    // Loggers of this layer and the English rendering of errors for log
    // records.
    class DSLoggerFactory
    {
    public:
        // The message rendered by the installed driver's message source in
        // "en-US"; a null string when no driver is installed.
        static Support::vireo_wstring GetErrorMessageEnUS(const Support::ErrorException& in_error);
    };
}
}

#endif
