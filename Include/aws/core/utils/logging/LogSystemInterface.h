#pragma once

#include <aws/core/utils/logging/LogLevel.h>
#include <aws/core/utils/memory/stl/AWSString.h>

#include <cstdarg>

namespace Aws
{
namespace Utils
{
namespace Logging
{
    // A log system. Subclasses outside the stand-in rely on the order of the
    // virtual operations: destructor, GetLogLevel, Log, vaLog, LogStream, Flush.
    class LogSystemInterface
    {
    public:
        virtual ~LogSystemInterface() = default;

        virtual LogLevel GetLogLevel() const = 0;

        virtual void Log(LogLevel in_level, const char* in_tag, const char* in_format, ...) = 0;

        virtual void vaLog(LogLevel in_level, const char* in_tag, const char* in_format, va_list in_args) = 0;

        virtual void LogStream(LogLevel in_level, const char* in_tag, const Aws::OStringStream& in_message) = 0;

        virtual void Flush() = 0;
    };
}
}
}
