#include <aws/core/utils/logging/FormattedLogSystem.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

namespace Aws
{
namespace Utils
{
namespace Logging
{
    namespace
    {
        // "2026-12-16 12:00:00.123"
        void AppendUtcTime(Aws::String& io_line)
        {
            const auto now = std::chrono::system_clock::now();
            const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
            const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    now.time_since_epoch()).count() % 1000;
            std::tm parts{};
            gmtime_r(&seconds, &parts);
            char text[40];
            const size_t length = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &parts);
            io_line.append(text, length);
            std::snprintf(text, sizeof(text), ".%03d", static_cast<int>(millis));
            io_line.append(text);
        }
    }

    FormattedLogSystem::FormattedLogSystem(LogLevel in_level) : m_logLevel(in_level)
    {
    }

    LogLevel FormattedLogSystem::GetLogLevel() const
    {
        return m_logLevel.load(std::memory_order_relaxed);
    }

    void FormattedLogSystem::SetLogLevel(LogLevel in_level)
    {
        m_logLevel.store(in_level, std::memory_order_relaxed);
    }

    void FormattedLogSystem::Log(LogLevel in_level, const char* in_tag, const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        vaLog(in_level, in_tag, in_format, args);
        va_end(args);
    }

    void FormattedLogSystem::vaLog(LogLevel in_level, const char* in_tag, const char* in_format, va_list in_args)
    {
        if (in_level == LogLevel::Off || in_level > GetLogLevel() || in_format == nullptr)
        {
            return;
        }
        va_list measure;
        va_copy(measure, in_args);
        const int needed = std::vsnprintf(nullptr, 0, in_format, measure);
        va_end(measure);
        if (needed < 0)
        {
            return;
        }
        std::vector<char> message(static_cast<size_t>(needed) + 1);
        std::vsnprintf(message.data(), message.size(), in_format, in_args);
        Emit(in_level, in_tag, message.data(), static_cast<size_t>(needed));
    }

    void FormattedLogSystem::LogStream(LogLevel in_level, const char* in_tag, const Aws::OStringStream& in_message)
    {
        if (in_level == LogLevel::Off || in_level > GetLogLevel())
        {
            return;
        }
        const Aws::String message = in_message.str();
        Emit(in_level, in_tag, message.data(), message.size());
    }

    void FormattedLogSystem::Flush()
    {
    }

    void FormattedLogSystem::Stop()
    {
    }

    void FormattedLogSystem::Emit(LogLevel in_level, const char* in_tag, const char* in_message, size_t in_length)
    {
        Aws::String line;
        line.reserve(in_length + 96);
        line += '[';
        line += GetLogLevelName(in_level);
        line += "] ";
        AppendUtcTime(line);
        line += ' ';
        line += in_tag != nullptr ? in_tag : "";
        line += " [";
        Aws::OStringStream thread;
        thread << std::this_thread::get_id();
        line += thread.str();
        line += "] ";
        line.append(in_message, in_length);
        ProcessFormattedStatement(std::move(line));
    }
}
}
}
