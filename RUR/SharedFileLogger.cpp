/*
 * Writes log lines through a file handler that several loggers can share, each under its own
 * context text. A logger made from a file name creates the handler; one made from another logger
 * takes over that logger's handler and separator, so both write to the same place. For each line,
 * LogLine builds a format whose prefix is already filled in and hands it on with the caller's
 * arguments.
 */
#include "RUR/SharedFileLogger.h"

#include <ctime>

#include "RUR/RURFileLogger.h"
#include "Support/FileHandler.h"
#include "Support/Thread.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // Room set aside so that a line of usual length is built without regrowing the string; a
        // longer format still fits, as the string grows.
        const size_t SHARED_LINE_FORMAT_RESERVE = 256;

        FileHandler* NewFileHandler(const vireo_wstring& in_fileName)
        {
            return new FileHandler(RURFileLogger::GetLogFilePath(in_fileName),
                                   RURFileLogger::ReadFileSizeSetting(),
                                   RURFileLogger::ReadFileCountSetting());
        }
    } // namespace

    SharedFileLogger::SharedFileLogger(const vireo_wstring& in_fileName,
                                       const std::string& in_loggerContext,
                                       const std::string& in_separator) :
        RURLogger(),
        m_loggerContext(in_loggerContext),
        m_separator(in_separator),
        m_fileHandler(NewFileHandler(in_fileName))
    {
    }

    SharedFileLogger::SharedFileLogger(const vireo_wstring& in_fileName,
                                       const std::string& in_loggerContext, LogLevel in_logLevel,
                                       const std::string& in_namespace,
                                       const std::string& in_separator) :
        RURLogger(in_logLevel, in_namespace),
        m_loggerContext(in_loggerContext),
        m_separator(in_separator),
        m_fileHandler(NewFileHandler(in_fileName))
    {
    }

    // Only the separator and the handler come from in_other. Level and namespace are those of
    // RURLogger's default constructor, even if in_other was given its own.
    SharedFileLogger::SharedFileLogger(const SharedFileLogger& in_other,
                                       const std::string& in_loggerContext) :
        RURLogger(),
        m_loggerContext(in_loggerContext),
        m_separator(in_other.m_separator),
        m_fileHandler(in_other.m_fileHandler)
    {
    }

    SharedFileLogger::SharedFileLogger(const SharedFileLogger& in_other,
                                       const std::string& in_loggerContext, LogLevel in_logLevel,
                                       const std::string& in_namespace) :
        RURLogger(in_logLevel, in_namespace),
        m_loggerContext(in_loggerContext),
        m_separator(in_other.m_separator),
        m_fileHandler(in_other.m_fileHandler)
    {
    }

    SharedFileLogger::~SharedFileLogger()
    {
    }

    const std::string& SharedFileLogger::GetLoggerContext() const
    {
        return m_loggerContext;
    }

    // Appends to out_format without clearing it, so the caller passes an empty string. The
    // namespace is not part of the line.
    void SharedFileLogger::CreateFormatString(LogLevel in_logLevel, const char* /* in_namespace */,
                                              const char* in_className,
                                              const char* in_functionName, const char* in_format,
                                              std::string& out_format)
    {
        const time_t now = time(nullptr);
        struct tm local;
        // localtime_r fills a struct of this call's own; localtime would share one static buffer
        // between threads that log at the same time.
        localtime_r(&now, &local);
        char timeText[64];
        const size_t timeLength = strftime(timeText, sizeof(timeText), "%b %d %H:%M:%S", &local);
        // strftime answers 0 when the text does not fit and leaves the buffer unspecified; ending
        // the text at the returned length then gives an empty field.
        timeText[timeLength] = '\0';
        const std::string thread = std::to_string(Thread::GetThreadId());

        // The context is run-time text (a data source or user name, say): it
        // must never act as a format.
        const char* const prefix[] = { m_loggerContext.c_str(), timeText,
                                       RURLogger::ConvertLogLevelToCString(in_logLevel),
                                       thread.c_str() };
        // The separator is escaped like the fields, since it is run-time text too. A context of
        // 50% becomes 50%% in the format and prints as 50% again.
        for (const char* field : prefix)
        {
            RURFileLogger::AppendEscapingPercent(out_format, field);
            RURFileLogger::AppendEscapingPercent(out_format, m_separator.c_str());
        }
        RURFileLogger::AppendEscapingPercent(out_format, in_className);
        out_format.append("::");
        RURFileLogger::AppendEscapingPercent(out_format, in_functionName);
        RURFileLogger::AppendEscapingPercent(out_format, m_separator.c_str());
        // Appended as it stands: these are the only conversions meant to consume the caller's
        // arguments. One stray conversion in the prefix would shift them all.
        out_format.append(in_format);
    }

    void SharedFileLogger::LogLine(LogLevel in_logLevel, const char* in_namespace,
                                   const char* in_className, const char* in_functionName,
                                   const char* in_format, va_list& in_args)
    {
        std::string format;
        format.reserve(SHARED_LINE_FORMAT_RESERVE);
        CreateFormatString(in_logLevel, in_namespace, in_className, in_functionName, in_format,
                           format);
        RURFileLogger::WriteFormattedLine(*m_fileHandler, format, in_args);
    }
} // namespace RUR
} // namespace Vireo
