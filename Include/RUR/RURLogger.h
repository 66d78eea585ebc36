#ifndef VIREO_RUR_RURLOGGER_H
#define VIREO_RUR_RURLOGGER_H

#include <atomic>
#include <cstdarg>
#include <string>

#include "Support/ILogger.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // The standard logger: a level, a namespace filter (a byte prefix; empty
    // accepts every namespace) and a locale. Accepted calls go to LogLine.
    // Keeps no lock: subclasses serialise their output.
    class RURLogger : public Support::ILogger
    {
    public:
        // Level, filter and locale from "LogLevel", "LogNamespace" and
        // "DriverLocale".
        RURLogger();

        // A level outside LOG_OFF..LOG_TRACE fails the throwing assertion.
        RURLogger(Support::LogLevel in_logLevel, const std::string& in_namespace);

        RURLogger(Support::LogLevel in_logLevel, const std::string& in_namespace,
                  const std::string& in_locale);

        virtual ~RURLogger();

        const std::string& GetLocale() const override;
        Support::LogLevel GetLogLevel() const override;

        void LogDebug(const char* in_namespace, const char* in_className,
                      const char* in_functionName, const char* in_format, ...) override
            __attribute__((format(printf, 5, 6)));

        // Rendered through the driver's message source in this logger's
        // locale when a driver is installed, else in its own text form.
        void LogError(const char* in_namespace, const char* in_className,
                      const char* in_functionName,
                      const Support::ErrorException& in_exception) override;

        void LogError(const char* in_namespace, const char* in_className,
                      const char* in_functionName, const char* in_format, ...) override
            __attribute__((format(printf, 5, 6)));

        void LogFatal(const char* in_namespace, const char* in_className,
                      const char* in_functionName, const char* in_format, ...) override
            __attribute__((format(printf, 5, 6)));

        void LogFunctionEntrance(const char* in_namespace, const char* in_className,
                                 const char* in_functionName) override;

        void LogInfo(const char* in_namespace, const char* in_className,
                     const char* in_functionName, const char* in_format, ...) override
            __attribute__((format(printf, 5, 6)));

        void LogTrace(const char* in_namespace, const char* in_className,
                      const char* in_functionName, const char* in_format, ...) override
            __attribute__((format(printf, 5, 6)));

        void LogWarning(const char* in_namespace, const char* in_className,
                        const char* in_functionName, const char* in_format, ...) override
            __attribute__((format(printf, 5, 6)));

        void Log(Support::LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                 const char* in_functionName, const char* in_format, ...) override
            __attribute__((format(printf, 6, 7)));

        void SetLocale(const std::string& in_locale) override;
        void SetLogLevel(Support::LogLevel in_logLevel) override;

        // LogLine without filtering.
        void LogLineVarArgs(Support::LogLevel in_logLevel, const char* in_namespace,
                            const char* in_className, const char* in_functionName,
                            const char* in_format, ...) __attribute__((format(printf, 6, 7)));

        // The five-character tag of a level ("UNKWN" for any other value).
        static const char* ConvertLogLevelToCString(Support::LogLevel in_logLevel);
        static std::string ConvertLogLevelToString(Support::LogLevel in_logLevel);

        // A level name in any case, optionally after "LOG_", or a whole
        // number from 0 to 6. False for anything else (7, -1, "verbose"),
        // out_level unchanged.
        static bool ReadLogLevel(const std::string& in_text, Support::LogLevel& out_level);

        // ReadLogLevel's level, LOG_OFF for an empty or refused text: the
        // refusal itself is reported where the setting is checked (the
        // driver-wide settings, a connection's logging keys).
        static Support::LogLevel ConvertStringToLogLevel(const std::string& in_text);
        static Support::LogLevel ConvertStringToLogLevel(const Support::vireo_wstring& in_text);

        // The exception's text as UTF-8: from the installed driver's message
        // source in the locale, else its own text form.
        static std::string RenderException(const Support::ErrorException& in_exception,
                                           const std::string& in_locale);

    protected:
        virtual void LogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                             const char* in_className, const char* in_functionName,
                             const char* in_format, va_list& in_args) = 0;

        // The namespace filter, for subclasses that filter in LogLine.
        const std::string& GetLogNamespace() const
        {
            return m_namespace;
        }

    private:
        bool Accepts(Support::LogLevel in_logLevel, const char* in_namespace) const;

        // Atomic: a subclass may change the level while other threads log.
        std::atomic<Support::LogLevel> m_logLevel;
        std::string m_namespace;
        std::string m_locale;
    };
}
}

#endif
