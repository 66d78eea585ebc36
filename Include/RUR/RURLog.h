#ifndef VIREO_RUR_RURLOG_H
#define VIREO_RUR_RURLOG_H

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "Support/CriticalSection.h"
#include "Support/ILogger.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // A plain log file (opened "a+", never rotated) or standard error when
    // it cannot be opened: the base of the SQL engine's tree logs. Levels and
    // the namespace filter follow the RUR logger; no file exists while the
    // level is LOG_OFF. A line reads "Mon DD HH:MM:SS TAG tid
    // ns::class::function: message"; everything before the message prints
    // literally, "%" included. The stream is guarded by the log's own lock.
    class RURLog : public Support::ILogger
    {
    public:
        // In the directory of "LogPath"; level, filter and locale from the
        // settings. An empty name fails the throwing assertion.
        explicit RURLog(const Support::vireo_wstring& in_fileName);

        // The path as given; locale from the settings.
        RURLog(const std::string& in_fileName, Support::LogLevel in_logLevel,
               const std::string& in_namespace);

        ~RURLog() override;

        const std::string& GetLocale() const override;
        Support::LogLevel GetLogLevel() const override;

        void LogDebug(const char* in_namespace, const char* in_className,
                      const char* in_functionName, const char* in_format, ...) override
            __attribute__((format(printf, 5, 6)));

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

        // Writes at any level the log is on for, LOG_OFF included ("OFF  ").
        void Log(Support::LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                 const char* in_functionName, const char* in_format, ...) override
            __attribute__((format(printf, 6, 7)));

        void SetLocale(const std::string& in_locale) override;

        // Opens the stream for any level but LOG_OFF, closes it for LOG_OFF.
        void SetLogLevel(Support::LogLevel in_logLevel) override;

        virtual void SetLogNamespace(const std::string& in_namespace);

        // Reopens on the new name when the log is on.
        virtual void SetFilename(const Support::vireo_wstring& in_fileName);

        bool IsInLevel(Support::LogLevel in_logLevel) const;
        bool IsInNamespace(const char* in_namespace) const;

        static const char* ConvertLogLevelToCString(Support::LogLevel in_logLevel);
        static std::string ConvertLogLevelToString(Support::LogLevel in_logLevel);
        static Support::LogLevel ConvertStringToLogLevel(const std::string& in_text);

    protected:
        // The printf format of one line, newline included.
        virtual void FormatLogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                                   const char* in_className, const char* in_functionName,
                                   const char* in_format, std::string& out_format);

        void LogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                     const char* in_className, const char* in_functionName,
                     const char* in_format, va_list in_args);

    private:
        RURLog(const RURLog&) = delete;
        RURLog& operator=(const RURLog&) = delete;

        bool Accepts(Support::LogLevel in_logLevel, const char* in_namespace) const;

        // With the lock held.
        void PrepareOStream();
        void ReleaseOStream();

        FILE* m_outputStream;
        std::atomic<Support::LogLevel> m_level;
        Support::vireo_wstring m_fileName;
        std::string m_namespace;
        Support::CriticalSection m_criticalSection;
        bool m_ownsStream;
        std::string m_locale;
    };
}
}

#endif
