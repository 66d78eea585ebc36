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
