#ifndef VIREO_SUPPORT_ILOGGER_H
#define VIREO_SUPPORT_ILOGGER_H

#include <string>

#include "Support/LogLevel.h"

namespace Vireo
{
namespace Support
{
    class ErrorException;

    // The one logging interface. Every message names the namespace, class
    // and function it comes from; texts are narrow and formats printf-style.
    class ILogger
    {
    public:
        virtual ~ILogger();

        // The locale in which this logger renders exceptions.
        virtual const std::string& GetLocale() const = 0;

        // A text that the trace routing puts before traced lines; empty by
        // default.
        virtual const std::string& GetLoggerContext() const;

        virtual LogLevel GetLogLevel() const = 0;

        virtual void LogDebug(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        // Logs the exception at LOG_ERROR.
        virtual void LogError(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const ErrorException& in_exception) = 0;

        virtual void LogError(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        virtual void LogFatal(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        virtual void LogFunctionEntrance(const char* in_namespace, const char* in_className,
                                         const char* in_functionName) = 0;

        virtual void LogInfo(const char* in_namespace, const char* in_className,
                             const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        virtual void LogTrace(const char* in_namespace, const char* in_className,
                              const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        virtual void LogWarning(const char* in_namespace, const char* in_className,
                                const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 5, 6))) = 0;

        // Formats once, only when the level passes, and hands the text to the
        // per-level operation under "%s".
        virtual void Log(LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                         const char* in_functionName, const char* in_format, ...)
            __attribute__((format(printf, 6, 7)));

        virtual void SetLocale(const std::string& in_locale) = 0;

        virtual void SetLogLevel(LogLevel in_logLevel) = 0;
    };
}
}

#endif
