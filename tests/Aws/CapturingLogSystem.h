/*
 * Collects the SDK's formatted log output in memory, so that a test can search it afterwards.
 * ScopedLogCapture gives its log system to InitAPI and keeps a reference of its own, so Lines and
 * Count read the same object that the SDK writes to. The options stay a member because ShutdownAPI
 * has to get the ones that InitAPI got.
 */
#pragma once

#include <aws/core/utils/logging/FormattedLogSystem.h>

#include <mutex>
#include <string>
#include <vector>

namespace VireoTest
{
    // Keeps every formatted line, from any thread.
    class CapturingLogSystem : public Aws::Utils::Logging::FormattedLogSystem
    {
    public:
        using FormattedLogSystem::FormattedLogSystem;

        std::vector<std::string> Lines()
        {
            // Returns a copy made under the lock, so the caller can walk it while other threads go
            // on logging.
            std::lock_guard<std::mutex> guard(m_lock);
            return m_lines;
        }

        int Stops() const { return m_stops; }

        void Stop() override { ++m_stops; }

    protected:
        void ProcessFormattedStatement(Aws::String&& io_statement) override
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_lines.push_back(std::move(io_statement));
        }

    private:
        std::mutex m_lock;
        std::vector<std::string> m_lines;
        int m_stops = 0;
    };
}

#include <aws/core/Aws.h>

#include <memory>

namespace VireoTest
{
    // A capturing log system at Trace installed through InitAPI for the
    // scope's life.
    class ScopedLogCapture
    {
    public:
        ScopedLogCapture() : m_log(std::make_shared<CapturingLogSystem>(Aws::Utils::Logging::LogLevel::Trace))
        {
            m_options.loggingOptions.logLevel = Aws::Utils::Logging::LogLevel::Trace;
            auto log = m_log;
            // Captures the shared_ptr by value and not this, so the stored function holds its own
            // share of the log system.
            m_options.loggingOptions.logger_create_fn = [log] { return log; };
            Aws::InitAPI(m_options);
        }
        ScopedLogCapture(const ScopedLogCapture&) = delete;
        ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
        ~ScopedLogCapture() { Aws::ShutdownAPI(m_options); }

        std::vector<std::string> Lines() { return m_log->Lines(); }

        // Lines holding in_text.
        size_t Count(const std::string& in_text)
        {
            size_t count = 0;
            for (const std::string& line : Lines())
            {
                // A line adds 1 however often it holds the text.
                count += line.find(in_text) != std::string::npos ? 1 : 0;
            }
            return count;
        }

    private:
        Aws::SDKOptions m_options;
        std::shared_ptr<CapturingLogSystem> m_log;
    };
}
