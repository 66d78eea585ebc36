#include <aws/core/utils/logging/AWSLogging.h>

#include <atomic>

namespace Aws
{
namespace Utils
{
namespace Logging
{
    namespace
    {
        // The holder for readers that keep the system alive while they log,
        // and a level that answers "nobody listens" in one load.
        std::shared_ptr<LogSystemInterface> s_logSystem;
        std::atomic<int> s_level{static_cast<int>(LogLevel::Off)};
    }

    void InitializeAWSLogging(const std::shared_ptr<LogSystemInterface>& in_logSystem)
    {
        std::atomic_store(&s_logSystem, in_logSystem);
        // The level of the system itself still filters; this only opens the gate.
        s_level.store(in_logSystem ? static_cast<int>(LogLevel::Trace) : static_cast<int>(LogLevel::Off));
    }

    void ShutdownAWSLogging()
    {
        InitializeAWSLogging(nullptr);
    }

    std::shared_ptr<LogSystemInterface> GetLogSystem()
    {
        return std::atomic_load(&s_logSystem);
    }

    bool WillLog(LogLevel in_level)
    {
        if (static_cast<int>(in_level) > s_level.load(std::memory_order_acquire) || in_level == LogLevel::Off)
        {
            return false;
        }
        const auto system = GetLogSystem();
        return system && in_level <= system->GetLogLevel();
    }
}
}
}
