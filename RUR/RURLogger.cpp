#include "RUR/RURLogger.h"

#include <cstring>

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/ErrorException.h"
#include "Support/VireoSettingReader.h"
#include "Support/WholeNumberSetting.h"
#include "Support/vireo_string.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        const char* const LEVEL_TAGS[] = { "OFF  ", "FATAL", "ERROR", "WARN ",
                                           "INFO ", "DEBUG", "TRACE" };
        const char* const UNKNOWN_TAG = "UNKWN";
        const char* const ENTRANCE_TEXT = "+++++ enter +++++";

        // Names and digits accepted for each level, in level order.
        const struct
        {
            const char* m_name;
            const char* m_digit;
        } LEVEL_NAMES[] = {
            { "Off", "0" },  { "Fatal", "1" }, { "Error", "2" }, { "Warning", "3" },
            { "Info", "4" }, { "Debug", "5" }, { "Trace", "6" },
        };

        const char* const LEVEL_PREFIX = "LOG_";
        const size_t LEVEL_PREFIX_LENGTH = 4;

        LogLevel CheckedLevel(LogLevel in_logLevel)
        {
            VIREO_ASSERT_MSG((in_logLevel >= LOG_MIN) && (in_logLevel <= LOG_MAX), "%s",
                             "(\"Invalid Log Level\", (in_logLevel >= LOG_MIN) && (in_logLevel <= "
                             "LOG_MAX))");
            return in_logLevel;
        }
    } // namespace

    RURLogger::RURLogger() :
        m_logLevel(ConvertStringToLogLevel(VireoSettingReader::GetLogLevel())),
        m_namespace(VireoSettingReader::GetLogNamespace()),
        m_locale(VireoSettingReader::GetDriverLocale())
    {
    }

    RURLogger::RURLogger(LogLevel in_logLevel, const std::string& in_namespace) :
        m_logLevel(CheckedLevel(in_logLevel)),
        m_namespace(in_namespace),
        m_locale(VireoSettingReader::GetDriverLocale())
    {
    }

    RURLogger::RURLogger(LogLevel in_logLevel, const std::string& in_namespace,
                         const std::string& in_locale) :
        m_logLevel(CheckedLevel(in_logLevel)),
        m_namespace(in_namespace),
        m_locale(in_locale)
    {
    }

    RURLogger::~RURLogger()
    {
    }

    const std::string& RURLogger::GetLocale() const
    {
        return m_locale;
    }

    LogLevel RURLogger::GetLogLevel() const
    {
        return m_logLevel;
    }

    void RURLogger::SetLocale(const std::string& in_locale)
    {
        m_locale = in_locale;
    }

    void RURLogger::SetLogLevel(LogLevel in_logLevel)
    {
        m_logLevel = in_logLevel;
    }

    bool RURLogger::Accepts(LogLevel in_logLevel, const char* in_namespace) const
    {
        return PassesLogLevel(m_logLevel, in_logLevel) &&
               (0 == strncmp(in_namespace, m_namespace.c_str(), m_namespace.size()));
    }

#define RUR_LOGGER_METHOD(Name, Level)                                                           \
    void RURLogger::Name(const char* in_namespace, const char* in_className,                    \
                         const char* in_functionName, const char* in_format, ...)               \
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

    RUR_LOGGER_METHOD(LogFatal, LOG_FATAL)
    RUR_LOGGER_METHOD(LogError, LOG_ERROR)
    RUR_LOGGER_METHOD(LogWarning, LOG_WARNING)
    RUR_LOGGER_METHOD(LogInfo, LOG_INFO)
    RUR_LOGGER_METHOD(LogDebug, LOG_DEBUG)
    RUR_LOGGER_METHOD(LogTrace, LOG_TRACE)
#undef RUR_LOGGER_METHOD

    void RURLogger::Log(LogLevel in_logLevel, const char* in_namespace, const char* in_className,
                        const char* in_functionName, const char* in_format, ...)
    {
        if (!Accepts(in_logLevel, in_namespace))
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

    void RURLogger::LogLineVarArgs(LogLevel in_logLevel, const char* in_namespace,
                                   const char* in_className, const char* in_functionName,
                                   const char* in_format, ...)
    {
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

    void RURLogger::LogFunctionEntrance(const char* in_namespace, const char* in_className,
                                        const char* in_functionName)
    {
        if ((LOG_TRACE == m_logLevel) && Accepts(LOG_TRACE, in_namespace))
        {
            LogLineVarArgs(LOG_TRACE, in_namespace, in_className, in_functionName, "%s",
                           ENTRANCE_TEXT);
        }
    }

    void RURLogger::LogError(const char* in_namespace, const char* in_className,
                             const char* in_functionName, const ErrorException& in_exception)
    {
        if (!Accepts(LOG_ERROR, in_namespace))
        {
            return;
        }
        LogLineVarArgs(LOG_ERROR, in_namespace, in_className, in_functionName, "%s",
                       RenderException(in_exception, m_locale).c_str());
    }

    std::string RURLogger::RenderException(const ErrorException& in_exception,
                                           const std::string& in_locale)
    {
        IDriver* driver = RURDriverSingleton::GetRURDriver();
        const vireo_wstring text = (nullptr != driver)
                                       ? in_exception.GetMessageText(driver->GetMessageSource(),
                                                                     in_locale)
                                       : in_exception.ToString();
        return text.GetAsUTF8();
    }

    const char* RURLogger::ConvertLogLevelToCString(LogLevel in_logLevel)
    {
        return ((LOG_OFF <= in_logLevel) && (in_logLevel <= LOG_TRACE)) ? LEVEL_TAGS[in_logLevel]
                                                                        : UNKNOWN_TAG;
    }

    std::string RURLogger::ConvertLogLevelToString(LogLevel in_logLevel)
    {
        return ConvertLogLevelToCString(in_logLevel);
    }

    bool RURLogger::ReadLogLevel(const std::string& in_text, LogLevel& out_level)
    {
        const bool prefixed = (in_text.size() > LEVEL_PREFIX_LENGTH) &&
                              IsEqualCI(in_text.substr(0, LEVEL_PREFIX_LENGTH), LEVEL_PREFIX);
        const std::string name = prefixed ? in_text.substr(LEVEL_PREFIX_LENGTH) : in_text;
        for (int level = LOG_OFF; level <= LOG_TRACE; ++level)
        {
            if (IsEqualCI(name, LEVEL_NAMES[level].m_name) || IsEqualCI(name, LEVEL_NAMES[level].m_digit))
            {
                out_level = static_cast<LogLevel>(level);
                return true;
            }
        }
        // A number of the range written otherwise ("06", "+6"); one out of
        // it is no level, never the nearest one.
        vireo_int64 value = 0;
        if (!WholeNumberSetting::Read(in_text, LOG_OFF, LOG_TRACE, value))
        {
            return false;
        }
        out_level = static_cast<LogLevel>(value);
        return true;
    }

    LogLevel RURLogger::ConvertStringToLogLevel(const std::string& in_text)
    {
        LogLevel level = LOG_OFF;
        return ReadLogLevel(in_text, level) ? level : LOG_OFF;
    }

    LogLevel RURLogger::ConvertStringToLogLevel(const vireo_wstring& in_text)
    {
        return ConvertStringToLogLevel(in_text.GetAsUTF8());
    }
} // namespace RUR
} // namespace Vireo
