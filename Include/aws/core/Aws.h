#pragma once

#include <aws/core/utils/logging/LogSystemInterface.h>

#include <functional>
#include <memory>

namespace Aws
{
    struct LoggingOptions
    {
        Utils::Logging::LogLevel logLevel = Utils::Logging::LogLevel::Off;
        // Without a factory nothing is logged anywhere.
        std::function<std::shared_ptr<Utils::Logging::LogSystemInterface>()> logger_create_fn;
        const char* defaultLogPrefix = "aws_sdk_";
    };

    struct SDKOptions
    {
        LoggingOptions loggingOptions;
    };

    // Starts libcurl and, when the level is not Off and a factory is given,
    // installs the factory's log system. Each call is matched by ShutdownAPI.
    void InitAPI(const SDKOptions& in_options);

    // Flushes and stops the log system and releases libcurl.
    void ShutdownAPI(const SDKOptions& in_options);
}
