#include "RUR/RURFileLogger.h"

#include <cstdio>
#include <ctime>

#include "Support/FileHandler.h"
#include "Support/Thread.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"
#include "Support/vireo_string.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const unsigned int DEFAULT_MAX_FILE_SIZE = 20971520; // 20 MiB
        const unsigned int DEFAULT_MAX_FILE_COUNT = 50;
        const size_t LINE_FORMAT_RESERVE = 256;
        const long NANOS_PER_MILLI = 1000000;
    } // namespace

    unsigned int RURFileLogger::ReadFileSizeSetting()
    {
        return FileHandler::ConvertStringToMaxFileSize(VireoSettingReader::GetLogFileSize(),
                                                       DEFAULT_MAX_FILE_SIZE);
    }

    unsigned int RURFileLogger::ReadFileCountSetting()
    {
        return FileHandler::ConvertStringToMaxFileCount(VireoSettingReader::GetLogFileCount(),
                                                        DEFAULT_MAX_FILE_COUNT);
    }

    vireo_wstring RURFileLogger::GetLogFilePath(const vireo_wstring& in_fileName)
    {
        const std::string directory = VireoSettingReader::GetLogPath();
        VIREO_ASSERT_MSG(directory.length() <= VIREO_INT32_MAX, "%s",
                         "in_string.length() <= VIREO_INT32_MAX");
        return vireo_wstring::CreateFromUTF8(directory) + in_fileName;
    }

    void RURFileLogger::AppendEscapingPercent(std::string& io_format, const char* in_text)
    {
        for (; '\0' != *in_text; ++in_text)
        {
            if ('%' == *in_text)
            {
                io_format.push_back('%');
            }
            io_format.push_back(*in_text);
        }
    }

    RURFileLogger::RURFileLogger(const vireo_wstring& in_fileName) :
        RURLogger(),
        m_fileHandler(
            new FileHandler(GetLogFilePath(in_fileName), ReadFileSizeSetting(), ReadFileCountSetting()))
    {
    }

    RURFileLogger::RURFileLogger(const vireo_wstring& in_filePath, LogLevel in_logLevel,
                                 const std::string& in_namespace) :
        RURLogger(in_logLevel, in_namespace),
        m_fileHandler(new FileHandler(in_filePath, ReadFileSizeSetting(), ReadFileCountSetting()))
    {
    }

    RURFileLogger::RURFileLogger(const vireo_wstring& in_filePath, LogLevel in_logLevel,
                                 const std::string& in_namespace, unsigned int in_maxFileSize,
                                 unsigned int in_maxFileCount) :
        RURLogger(in_logLevel, in_namespace),
        m_fileHandler(new FileHandler(in_filePath, in_maxFileSize, in_maxFileCount))
    {
    }

    RURFileLogger::~RURFileLogger()
    {
    }

    void RURFileLogger::SetFilename(const vireo_wstring& in_filePath)
    {
        m_fileHandler->SetFilepath(in_filePath);
    }

    std::string RURFileLogger::FormatLineTime(const timespec& in_now)
    {
        struct tm local;
        const time_t seconds = in_now.tv_sec;
        localtime_r(&seconds, &local);
        char text[64];
        const size_t length = strftime(text, sizeof(text), "%b %d %H:%M:%S.000", &local);
        std::string result(text, length);
        if (3 <= length)
        {
            // The milliseconds, right-aligned over the zeros.
            const int millis = static_cast<int>(in_now.tv_nsec / NANOS_PER_MILLI);
            result[length - 3] = static_cast<char>('0' + millis / 100);
            result[length - 2] = static_cast<char>('0' + (millis / 10) % 10);
            result[length - 1] = static_cast<char>('0' + millis % 10);
        }
        return result;
    }

    void RURFileLogger::CreateFormatString(LogLevel in_logLevel, const char* in_namespace,
                                           const char* in_className, const char* in_functionName,
                                           const char* in_format, std::string& out_format)
    {
        // The realtime clock gives the seconds and milliseconds of ftime.
        timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        AppendEscapingPercent(out_format, FormatLineTime(now).c_str());
        out_format.push_back(' ');
        out_format.append(ConvertLogLevelToCString(in_logLevel));
        out_format.push_back(' ');
        out_format.append(std::to_string(Thread::GetThreadId()));
        out_format.push_back(' ');
        AppendEscapingPercent(out_format, in_namespace);
        out_format.append("::");
        AppendEscapingPercent(out_format, in_className);
        out_format.append("::");
        AppendEscapingPercent(out_format, in_functionName);
        out_format.append(": ");
        out_format.append(in_format);
    }

    void RURFileLogger::LogLine(LogLevel in_logLevel, const char* in_namespace,
                                const char* in_className, const char* in_functionName,
                                const char* in_format, va_list& in_args)
    {
        std::string format;
        format.reserve(LINE_FORMAT_RESERVE);
        CreateFormatString(in_logLevel, in_namespace, in_className, in_functionName, in_format,
                           format);
        WriteFormattedLine(format, in_args);
    }

    void RURFileLogger::WriteFormattedLine(const std::string& in_format, va_list& in_args)
    {
        WriteFormattedLine(*m_fileHandler, in_format, in_args);
    }

    void RURFileLogger::WriteFormattedLine(FileHandler& io_handler, const std::string& in_format,
                                           va_list& in_args)
    {
        try
        {
            // A copy: a write that fails half-way must leave the arguments
            // whole for standard error.
            va_list args;
            va_copy(args, in_args);
            bool written = false;
            try
            {
                written = io_handler.CanWrite() &&
                          io_handler.WriteFormattedLine(in_format.c_str(), args, false);
            }
            catch (...)
            {
                va_end(args);
                throw;
            }
            va_end(args);
            if (written)
            {
                return;
            }
        }
        catch (...)
        {
            Impl::TraceCurrentException(__func__, __FILE__, __LINE__);
        }
        // No line is lost silently.
        va_list args;
        va_copy(args, in_args);
        vfprintf(stderr, in_format.c_str(), args);
        va_end(args);
        fputc('\n', stderr);
        fflush(stderr);
    }
} // namespace RUR
} // namespace Vireo
