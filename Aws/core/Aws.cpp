/*
 * Starts and stops libcurl and logging for the process, under one mutex, so that concurrent starts
 * and stops run one after the other. InitAPI and ShutdownAPI calls must pair up, because libcurl
 * is torn down only when its stops match its starts. The call counters are read without the mutex,
 * which is why they are atomic.
 */
#include <aws/core/Aws.h>

#include <aws/core/AwsApiCounters.h>
#include <aws/core/utils/logging/AWSLogging.h>
#include <aws/core/utils/logging/FormattedLogSystem.h>

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace Aws
{
    namespace
    {
        // libcurl's global start is not safe to race with itself.
        std::mutex s_apiLock;
        std::atomic<std::uint64_t> s_initCalls{0};
        std::atomic<std::uint64_t> s_shutdownCalls{0};
    }

    void InitAPI(const SDKOptions& in_options)
    {
        std::lock_guard<std::mutex> guard(s_apiLock);
        ++s_initCalls;
        // libcurl counts its own starts and stops.
        curl_global_init(CURL_GLOBAL_ALL);
        const LoggingOptions& logging = in_options.loggingOptions;
        // Without a factory, or with the level Off, the current log system stays as it is.
        if (logging.logLevel != Utils::Logging::LogLevel::Off && logging.logger_create_fn)
        {
            Utils::Logging::InitializeAWSLogging(logging.logger_create_fn());
        }
    }

    void ShutdownAPI(const SDKOptions&)
    {
        std::lock_guard<std::mutex> guard(s_apiLock);
        ++s_shutdownCalls;
        if (const auto system = Utils::Logging::GetLogSystem())
        {
            // Pending entries go out first, then a FormattedLogSystem is stopped, and only then is
            // the system uninstalled.
            system->Flush();
            if (auto* formatted = dynamic_cast<Utils::Logging::FormattedLogSystem*>(system.get()))
            {
                formatted->Stop();
            }
            Utils::Logging::ShutdownAWSLogging();
        }
        curl_global_cleanup();
    }

    namespace Testing
    {
        std::uint64_t InitApiCalls()
        {
            return s_initCalls.load();
        }

        std::uint64_t ShutdownApiCalls()
        {
            return s_shutdownCalls.load();
        }
    }
}
