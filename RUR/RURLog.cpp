#include "RUR/RURLog.h"

#include <cstring>
#include <ctime>

#include "RUR/RURFileLogger.h"
#include "RUR/RURLogger.h"
#include "Support/CriticalSectionLock.h"
#include "Support/PlatformAbstraction/ICU/ICUUtils.h"
#include "Support/Thread.h"
#include "Support/Vireo.h"
#include "Support/VireoSettingReader.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const size_t LOG_LINE_FORMAT_RESERVE = 256;
        const char* const LOG_ENTRANCE_TEXT = "+++++ enter +++++";
    } // namespace

    RURLog::RURLog(const vireo_wstring& in_fileName) :
        m_outputStream(nullptr),
        m_level(RURLogger::ConvertStringToLogLevel(VireoSettingReader::GetLogLevel())),
        m_namespace(VireoSettingReader::GetLogNamespace()),
        m_ownsStream(false),
        m_locale(VireoSettingReader::GetDriverLocale())
    {
        VIREO_ASSERT(0 < in_fileName.GetLength());
        m_fileName = RURFileLogger::GetLogFilePath(in_fileName);
        if (LOG_OFF != m_level.load())
        {
            CriticalSectionLock lock(m_criticalSection);
            PrepareOStream();
        }
    }

    RURLog::RURLog(const std::string& in_fileName, LogLevel in_logLevel,
                   const std::string& in_namespace) :
        m_outputStream(nullptr),
        m_level(in_logLevel),
        m_namespace(in_namespace),
        m_ownsStream(false),
        m_locale(VireoSettingReader::GetDriverLocale())
    {
        VIREO_ASSERT(!in_fileName.empty());
        m_fileName = vireo_wstring::CreateFromUTF8(in_fileName);
        if (LOG_OFF != m_level.load())
        {
            CriticalSectionLock lock(m_criticalSection);
            PrepareOStream();
        }
    }

    RURLog::~RURLog()
    {
        CriticalSectionLock lock(m_criticalSection);
        ReleaseOStream();
    }

    void RURLog::PrepareOStream()
    {
        VIREO_ASSERT(LOG_OFF != m_level.load());
        if (nullptr != m_outputStream)
        {
            return;
        }
        if (!m_fileName.IsEmpty())
        {
            const std::string path = m_fileName.GetAsAnsiString(ICUUtils::GetDefaultAnsiEncoding());
            // "e": close-on-exec, like every descriptor of the driver.
            m_outputStream = fopen(path.c_str(), "a+e");
            if (nullptr != m_outputStream)
            {
                m_ownsStream = true;
                return;
            }
        }
        m_outputStream = stderr;
        m_ownsStream = false;
    }

    void RURLog::ReleaseOStream()
    {
        if ((nullptr != m_outputStream) && m_ownsStream)
        {
            fflush(m_outputStream);
            fclose(m_outputStream);
        }
        m_outputStream = nullptr;
        m_ownsStream = false;
    }

    const std::string& RURLog::GetLocale() const
    {
        return m_locale;
    }

    void RURLog::SetLocale(const std::string& in_locale)
    {
        m_locale = in_locale;
    }

    LogLevel RURLog::GetLogLevel() const
    {
        return m_level.load(std::memory_order_relaxed);
    }

    void RURLog::SetLogLevel(LogLevel in_logLevel)
    {
        CriticalSectionLock lock(m_criticalSection);
        m_level.store(in_logLevel);
        if (LOG_OFF != in_logLevel)
        {
            PrepareOStream();
        }
        else
        {
            ReleaseOStream();
        }
    }

    void RURLog::SetLogNamespace(const std::string& in_namespace)
    {
        m_namespace = in_namespace;
    }

    void RURLog::SetFilename(const vireo_wstring& in_fileName)
    {
        CriticalSectionLock lock(m_criticalSection);
        if (LOG_OFF != m_level.load())
        {
            ReleaseOStream();
            m_fileName = in_fileName;
            PrepareOStream();
        }
        else
        {
            m_fileName = in_fileName;
        }
    }

    bool RURLog::IsInLevel(LogLevel in_logLevel) const
    {
        const LogLevel level = m_level.load(std::memory_order_relaxed);
        return (LOG_OFF != level) && (in_logLevel <= level);
    }

    bool RURLog::IsInNamespace(const char* in_namespace) const
    {
        return 0 == strncmp(in_namespace, m_namespace.c_str(), m_namespace.size());
    }

    bool RURLog::Accepts(LogLevel in_logLevel, const char* in_namespace) const
    {
        return IsInLevel(in_logLevel) && IsInNamespace(in_namespace);
    }

#define RUR_LOG_METHOD(Name, Level)                                                              \
    void RURLog::Name(const char* in_namespace, const char* in_className,                       \
                      const char* in_functionName, const char* in_format, ...)                  \
    {                                                                                            \
        if (!Accepts(Level, in_namespace))                                                       \
        {                                                                                        \
            return;                                                                              \
        }                                                                                        \
        va_list args;                                                                            \
        va_start(args, in_format);                                                               \
        try                                                                                      \
        {                                                                                        \
            LogLine(Level, in_namespace, in_className, in_functionName, in_format, args);        \
        }                                                                                        \
        catch (...)                                                                              \
        {                                                                                        \
            va_end(args);                                                                        \
            throw;                                                                               \
        }                                                                                        \
        va_end(args);                                                                            \
    }

    RUR_LOG_METHOD(LogFatal, LOG_FATAL)
    RUR_LOG_METHOD(LogError, LOG_ERROR)
    RUR_LOG_METHOD(LogWarning, LOG_WARNING)
    RUR_LOG_METHOD(LogInfo, LOG_INFO)
    RUR_LOG_METHOD(LogDebug, LOG_DEBUG)
    RUR_LOG_METHOD(LogTrace, LOG_TRACE)
#undef RUR_LOG_METHOD

    void RURLog::Log(LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                     const char* in_functionName, const char* in_format, ...)
    {
        // Unlike the RUR logger, a line of level LOG_OFF is written.
        const LogLevel level = m_level.load(std::memory_order_relaxed);
        if ((LOG_OFF == level) || (level < in_logLevel) || !IsInNamespace(in_namespace))
        {
            return;
        }
        va_list args;
        va_start(args, in_format);
        try
        {
            LogLine(in_logLevel, in_namespace, in_className, in_functionName, in_format, args);
        }
        catch (...)
        {
            va_end(args);
            throw;
        }
        va_end(args);
    }

    void RURLog::LogFunctionEntrance(const char* in_namespace, const char* in_className,
                                     const char* in_functionName)
    {
        if (LOG_TRACE == m_level.load(std::memory_order_relaxed))
        {
            LogTrace(in_namespace, in_className, in_functionName, "%s", LOG_ENTRANCE_TEXT);
        }
    }

    void RURLog::LogError(const char* in_namespace, const char* in_className,
                          const char* in_functionName, const ErrorException& in_exception)
    {
        if (!Accepts(LOG_ERROR, in_namespace))
        {
            return;
        }
        LogError(in_namespace, in_className, in_functionName, "%s",
                 RURLogger::RenderException(in_exception, m_locale).c_str());
    }

    void RURLog::FormatLogLine(LogLevel in_logLevel, const char* in_namespace,
                               const char* in_className, const char* in_functionName,
                               const char* in_format, std::string& out_format)
    {
        const time_t now = time(nullptr);
        struct tm local;
        localtime_r(&now, &local);
        char timeText[64];
        const size_t timeLength = strftime(timeText, sizeof(timeText), "%b %d %H:%M:%S ", &local);
        timeText[timeLength] = '\0';
        // Names are never a format: a "%" in them prints as it is.
        RURFileLogger::AppendEscapingPercent(out_format, timeText);
        out_format.append(ConvertLogLevelToCString(in_logLevel));
        out_format.push_back(' ');
        out_format.append(std::to_string(Thread::GetThreadId()));
        out_format.push_back(' ');
        RURFileLogger::AppendEscapingPercent(out_format, in_namespace);
        out_format.append("::");
        RURFileLogger::AppendEscapingPercent(out_format, in_className);
        out_format.append("::");
        RURFileLogger::AppendEscapingPercent(out_format, in_functionName);
        out_format.append(": ");
        out_format.append(in_format);
        out_format.push_back('\n');
    }

    void RURLog::LogLine(LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                         const char* in_functionName, const char* in_format, va_list in_args)
    {
        std::string format;
        format.reserve(LOG_LINE_FORMAT_RESERVE);
        FormatLogLine(in_logLevel, in_namespace, in_className, in_functionName, in_format, format);
        CriticalSectionLock lock(m_criticalSection);
        if (nullptr != m_outputStream)
        {
            vfprintf(m_outputStream, format.c_str(), in_args);
            fflush(m_outputStream);
        }
    }

    const char* RURLog::ConvertLogLevelToCString(LogLevel in_logLevel)
    {
        return RURLogger::ConvertLogLevelToCString(in_logLevel);
    }

    std::string RURLog::ConvertLogLevelToString(LogLevel in_logLevel)
    {
        return RURLogger::ConvertLogLevelToString(in_logLevel);
    }

    LogLevel RURLog::ConvertStringToLogLevel(const std::string& in_text)
    {
        return RURLogger::ConvertStringToLogLevel(in_text);
    }
} // namespace RUR
} // namespace Vireo
