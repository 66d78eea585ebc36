#pragma once

// The stand-in's own log lines. The stream expression is evaluated only when a
// log system is installed and keeps the level. Never stream a secret, a token,
// the Authorization header or a request or response body.

#include <aws/core/utils/logging/AWSLogging.h>

#define AWS_LOGSTREAM(level, tag, streamExpression)                                              \
    do                                                                                           \
    {                                                                                            \
        if (::Aws::Utils::Logging::WillLog(level))                                               \
        {                                                                                        \
            const auto awsLogSystem_ = ::Aws::Utils::Logging::GetLogSystem();                    \
            if (awsLogSystem_)                                                                   \
            {                                                                                    \
                ::Aws::OStringStream awsLogStream_;                                              \
                awsLogStream_ << streamExpression;                                               \
                awsLogSystem_->LogStream(level, tag, awsLogStream_);                             \
            }                                                                                    \
        }                                                                                        \
    } while (false)

#define AWS_LOGSTREAM_FATAL(tag, s) AWS_LOGSTREAM(::Aws::Utils::Logging::LogLevel::Fatal, tag, s)
#define AWS_LOGSTREAM_ERROR(tag, s) AWS_LOGSTREAM(::Aws::Utils::Logging::LogLevel::Error, tag, s)
#define AWS_LOGSTREAM_WARN(tag, s) AWS_LOGSTREAM(::Aws::Utils::Logging::LogLevel::Warn, tag, s)
#define AWS_LOGSTREAM_INFO(tag, s) AWS_LOGSTREAM(::Aws::Utils::Logging::LogLevel::Info, tag, s)
#define AWS_LOGSTREAM_DEBUG(tag, s) AWS_LOGSTREAM(::Aws::Utils::Logging::LogLevel::Debug, tag, s)
#define AWS_LOGSTREAM_TRACE(tag, s) AWS_LOGSTREAM(::Aws::Utils::Logging::LogLevel::Trace, tag, s)

#define AWS_LOGSTREAM_FLUSH()                                                                    \
    do                                                                                           \
    {                                                                                            \
        if (const auto awsLogSystem_ = ::Aws::Utils::Logging::GetLogSystem())                    \
        {                                                                                        \
            awsLogSystem_->Flush();                                                              \
        }                                                                                        \
    } while (false)
