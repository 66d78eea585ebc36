#ifndef VIREO_RUR_RURFILELOGGER_H
#define VIREO_RUR_RURFILELOGGER_H

#include <ctime>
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
    // A logger over a rotating log file. A line reads
    // "Mon DD HH:MM:SS.mmm TAG tid ns::class::function: message"; a line that
    // cannot reach the file goes to standard error in the same layout.
    class RURFileLogger : public RURLogger
    {
    public:
        // In the directory of "LogPath" ("." when empty); everything else
        // from the settings.
        explicit RURFileLogger(const Support::vireo_wstring& in_fileName);

        // Size limit and file count from the settings.
        RURFileLogger(const Support::vireo_wstring& in_filePath, Support::LogLevel in_logLevel,
                      const std::string& in_namespace);

        RURFileLogger(const Support::vireo_wstring& in_filePath, Support::LogLevel in_logLevel,
                      const std::string& in_namespace, unsigned int in_maxFileSize,
                      unsigned int in_maxFileCount);

        virtual ~RURFileLogger();

        void SetFilename(const Support::vireo_wstring& in_filePath);

        // The local time of a line, "Mon DD HH:MM:SS.mmm".
        static std::string FormatLineTime(const timespec& in_now);

        // Helpers shared with the other loggers over log files.

        // The path of a log file in the directory of "LogPath".
        static Support::vireo_wstring GetLogFilePath(const Support::vireo_wstring& in_fileName);

        // "LogFileSize" (default 20971520) and "LogFileCount" (default 50).
        static unsigned int ReadFileSizeSetting();
        static unsigned int ReadFileCountSetting();

        // Appends the text with every "%" doubled, so that it prints
        // literally as part of a printf format.
        static void AppendEscapingPercent(std::string& io_format, const char* in_text);

        // Writes the formatted line to the handler; a line that cannot go
        // there goes to standard error with a newline, so none is lost.
        static void WriteFormattedLine(Support::FileHandler& io_handler,
                                       const std::string& in_format, va_list& in_args);

    protected:
        void LogLine(Support::LogLevel in_logLevel, const char* in_namespace,
                     const char* in_className, const char* in_functionName,
                     const char* in_format, va_list& in_args) override;

        // The printf format of one line: the prefix, with every "%" doubled,
        // then the message format.
        virtual void CreateFormatString(Support::LogLevel in_logLevel, const char* in_namespace,
                                        const char* in_className, const char* in_functionName,
                                        const char* in_format, std::string& out_format);

        void WriteFormattedLine(const std::string& in_format, va_list& in_args);

    private:
        Support::SharedPtr<Support::FileHandler> m_fileHandler;
    };
}
}

#endif
