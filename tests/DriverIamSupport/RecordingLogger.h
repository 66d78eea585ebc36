#pragma once

// A logger for the tests of the browser sign-in, whose listener thread logs
// while the owner does.

#include <cstdarg>
#include <mutex>
#include <string>
#include <vector>

#include "Support/ILogger.h"
#include "Support/vireo_string.h"

namespace IamTestSupport
{
    // Records every line under a lock: the owner and the listener thread log
    // at the same time.
    class RecordingLogger : public Vireo::Support::ILogger
    {
    public:
        const std::string& GetLocale() const override { return m_locale; }
        Vireo::Support::LogLevel GetLogLevel() const override { return Vireo::Support::LOG_TRACE; }
        void SetLocale(const std::string&) override {}
        void SetLogLevel(Vireo::Support::LogLevel) override {}

#define RECORDING_LOGGER_METHOD(Name)                                                            \
    void Name(const char*, const char*, const char*, const char* in_format, ...) override       \
    {                                                                                            \
        va_list args;                                                                            \
        va_start(args, in_format);                                                               \
        Record(std::string(#Name ":") + Vireo::Support::FormatStringV(in_format, args));         \
        va_end(args);                                                                            \
    }

        RECORDING_LOGGER_METHOD(LogDebug)
        RECORDING_LOGGER_METHOD(LogError)
        RECORDING_LOGGER_METHOD(LogFatal)
        RECORDING_LOGGER_METHOD(LogInfo)
        RECORDING_LOGGER_METHOD(LogTrace)
        RECORDING_LOGGER_METHOD(LogWarning)
#undef RECORDING_LOGGER_METHOD

        void LogError(const char*, const char*, const char*, const Vireo::Support::ErrorException&) override
        {
            Record("LogError:exception");
        }

        void LogFunctionEntrance(const char*, const char*, const char*) override {}

        // Every recorded line that contains in_text.
        std::vector<std::string> Lines(const std::string& in_text) const
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            std::vector<std::string> found;
            for (const std::string& line : m_lines)
            {
                if (std::string::npos != line.find(in_text))
                {
                    found.push_back(line);
                }
            }
            return found;
        }

    private:
        void Record(const std::string& in_line)
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.push_back(in_line);
        }

        std::string m_locale = "en-US";
        mutable std::mutex m_mutex;
        std::vector<std::string> m_lines;
    };
}
