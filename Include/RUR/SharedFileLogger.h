#ifndef VIREO_RUR_SHAREDFILELOGGER_H
#define VIREO_RUR_SHAREDFILELOGGER_H

#include <string>

#include "RUR/RURLogger.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class FileHandler;
}

namespace RUR
{
    // A logger whose lines go to a rotating log file shared with the loggers
    // made from it. A line reads: context, separator, "Mon DD HH:MM:SS",
    // separator, tag, separator, thread, separator, class::function,
    // separator, message (the namespace is not written). Everything before
    // the message prints literally, "%" included. A line that cannot reach
    // the file goes to standard error.
    class SharedFileLogger : public RURLogger
    {
    public:
        // A new file in the directory of "LogPath", with the size limit and
        // file count of the settings; level and filter from the settings too.
        SharedFileLogger(const Support::vireo_wstring& in_fileName,
                         const std::string& in_loggerContext, const std::string& in_separator);

        SharedFileLogger(const Support::vireo_wstring& in_fileName,
                         const std::string& in_loggerContext, Support::LogLevel in_logLevel,
                         const std::string& in_namespace, const std::string& in_separator);

        // The other logger's file and separator, with a context of its own.
        SharedFileLogger(const SharedFileLogger& in_other, const std::string& in_loggerContext);

        SharedFileLogger(const SharedFileLogger& in_other, const std::string& in_loggerContext,
                         Support::LogLevel in_logLevel, const std::string& in_namespace);

        // Releases the file; the last logger that holds it closes it.
        ~SharedFileLogger() override;

        const std::string& GetLoggerContext() const override;

        // The printf format of one line.
        void CreateFormatString(Support::LogLevel in_logLevel, const char* in_namespace,
                                const char* in_className, const char* in_functionName,
                                const char* in_format, std::string& out_format);

    protected:
        void LogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                     const char* in_className, const char* in_functionName,
                     const char* in_format, va_list& in_args) override;

    private:
        SharedFileLogger& operator=(const SharedFileLogger&) = delete;

        std::string m_loggerContext;
        std::string m_separator;
        Support::SharedPtr<Support::FileHandler> m_fileHandler;
    };
}
}

#endif
