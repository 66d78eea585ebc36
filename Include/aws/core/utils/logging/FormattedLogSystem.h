#pragma once

#include <aws/core/utils/logging/LogSystemInterface.h>

#include <atomic>

namespace Aws
{
namespace Utils
{
namespace Logging
{
    // Formats each statement that passes the level as one line
    // "[LEVEL] <UTC time> <tag> [<thread id>] <message>" and hands it to
    // ProcessFormattedStatement. Callable from any thread at once.
    class FormattedLogSystem : public LogSystemInterface
    {
    public:
        explicit FormattedLogSystem(LogLevel in_level);

        LogLevel GetLogLevel() const override;

        void Log(LogLevel in_level, const char* in_tag, const char* in_format, ...) override;

        void vaLog(LogLevel in_level, const char* in_tag, const char* in_format, va_list in_args) override;

        void LogStream(LogLevel in_level, const char* in_tag, const Aws::OStringStream& in_message) override;

        void Flush() override;

        // Called once when the stand-in shuts down; nothing is buffered here.
        virtual void Stop();

        void SetLogLevel(LogLevel in_level);

    protected:
        virtual void ProcessFormattedStatement(Aws::String&& io_statement) = 0;

    private:
        void Emit(LogLevel in_level, const char* in_tag, const char* in_message, size_t in_length);

        // Read from every thread without a lock.
        std::atomic<LogLevel> m_logLevel;
    };
}
}
}
