#pragma once

#include <aws/core/utils/logging/LogSystemInterface.h>

#include <memory>

namespace Aws
{
namespace Utils
{
namespace Logging
{
    // Installs the process-wide log system; null removes it.
    void InitializeAWSLogging(const std::shared_ptr<LogSystemInterface>& in_logSystem);

    void ShutdownAWSLogging();

    // The installed log system, held for the caller's use; null when none.
    std::shared_ptr<LogSystemInterface> GetLogSystem();

    // True when a log system is installed and would keep a line of this level.
    // One atomic load when none is installed.
    bool WillLog(LogLevel in_level);
}
}
}
