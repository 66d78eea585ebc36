#pragma once

namespace Aws
{
namespace Utils
{
namespace Logging
{
    // The numbers are shared with the driver's own log levels.
    enum class LogLevel : int
    {
        Off = 0,
        Fatal = 1,
        Error = 2,
        Warn = 3,
        Info = 4,
        Debug = 5,
        Trace = 6
    };

    // "FATAL", "ERROR", ...; "" for Off.
    const char* GetLogLevelName(LogLevel in_level);
}
}
}
