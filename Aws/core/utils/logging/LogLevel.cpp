#include <aws/core/utils/logging/LogLevel.h>

namespace Aws
{
namespace Utils
{
namespace Logging
{
    const char* GetLogLevelName(LogLevel in_level)
    {
        switch (in_level)
        {
            case LogLevel::Fatal: return "FATAL";
            case LogLevel::Error: return "ERROR";
            case LogLevel::Warn: return "WARN";
            case LogLevel::Info: return "INFO";
            case LogLevel::Debug: return "DEBUG";
            case LogLevel::Trace: return "TRACE";
            case LogLevel::Off: break;
        }
        return "";
    }
}
}
}
