#include "Support/ILogger.h"

#include <cerrno>

#include "Support/Vireo.h"
#include "tools.h"

namespace Vireo
{
namespace Support
{
    ILogger::~ILogger()
    {
    }

    const std::string& ILogger::GetLoggerContext() const
    {
        static const std::string s_noContext;
        return s_noContext;
    }

    void ILogger::Log(LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                      const char* in_functionName, const char* in_format, ...)
    {
        // Filtered calls cost no formatting.
        if ((LOG_OFF == in_logLevel) || (GetLogLevel() < in_logLevel))
        {
            return;
        }

        VIREO_STACK_BUF(text);
        va_list args;
        va_start(args, in_format);
        try
        {
            buf_vprintf(&text, in_format, args);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
        const char* message = text.data + text.get;

        switch (in_logLevel)
        {
            case LOG_FATAL:
                LogFatal(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_ERROR:
                LogError(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_WARNING:
                LogWarning(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_INFO:
                LogInfo(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_DEBUG:
                LogDebug(in_namespace, in_className, in_functionName, "%s", message);
                break;
            case LOG_TRACE:
                LogTrace(in_namespace, in_className, in_functionName, "%s", message);
                break;
            default:
                VIREO_ASSERT_MSG(false, "Invalid enum value %lld",
                                 static_cast<long long>(in_logLevel));
        }
    }
}
}
