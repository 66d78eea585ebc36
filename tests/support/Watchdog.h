#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace VireoTest
{
    // What a loaded machine (2 cores, the sanitizers, qemu) may add to a
    // bound before a wait for it counts as lost.
    constexpr std::chrono::seconds BOUND_MARGIN(15);

    // Ends the program when the scope it guards has not ended within its
    // limit. A test that waits for a bound (a time-out, a cancel, a silence)
    // guards the wait with the bound and BOUND_MARGIN: when the bound is
    // lost, the test fails within seconds of it instead of holding its CTest
    // entry until CTest's own limit. The program's emulator ends with it.
    class Watchdog
    {
    public:
        Watchdog(const char* in_what, std::chrono::steady_clock::duration in_limit) :
            m_what(in_what),
            m_limit(std::chrono::duration_cast<std::chrono::milliseconds>(in_limit)),
            m_deadline(std::chrono::steady_clock::now() + in_limit),
            m_thread([this] { Watch(); })
        {
        }

        Watchdog(const Watchdog&) = delete;
        Watchdog& operator=(const Watchdog&) = delete;

        ~Watchdog()
        {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_ended = true;
            }
            m_endedSignal.notify_one();
            m_thread.join();
        }

    private:
        void Watch()
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_endedSignal.wait_until(lock, m_deadline, [this] { return m_ended; }))
            {
                return;
            }
            const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
            std::fprintf(stderr, "%s%s%s: %s did not end within %lld ms, so the program ends\n",
                         (nullptr != test) ? test->test_suite_name() : "", (nullptr != test) ? "." : "",
                         (nullptr != test) ? test->name() : "", m_what.c_str(),
                         static_cast<long long>(m_limit.count()));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }

        const std::string m_what;
        const std::chrono::milliseconds m_limit;
        const std::chrono::steady_clock::time_point m_deadline;
        std::mutex m_mutex;
        std::condition_variable m_endedSignal;
        bool m_ended = false;
        // Last: it starts once the rest stands.
        std::thread m_thread;
    };
}
