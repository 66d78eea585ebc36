#pragma once

#include <gtest/gtest.h>

#include "BoundTimer.h"

#include <algorithm>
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
    // The limit grows as a BoundTimer's allowance does, by the CPU time and
    // the waits for a core of every thread of the program and of the
    // processes it works with (an emulator), up to twice the limit: the
    // program's work on a busy machine is no hang, and a call that waits for
    // what never comes still ends near its limit.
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

        // When a scope of in_limit that began at in_start and took in_timer's
        // CPU time is lost: its limit, grown as the class says.
        static std::chrono::steady_clock::time_point LoadedDeadline(std::chrono::steady_clock::time_point in_start,
                                                                    std::chrono::steady_clock::duration in_limit,
                                                                    const BoundTimer& in_timer)
        {
            return in_start + std::min(in_timer.Allowed(in_limit), in_limit + in_limit);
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
            const std::chrono::steady_clock::time_point start = m_deadline - m_limit;
            for (std::chrono::steady_clock::time_point deadline = m_deadline;;)
            {
                if (m_endedSignal.wait_until(lock, deadline, [this] { return m_ended; }))
                {
                    return;
                }
                const std::chrono::steady_clock::time_point loaded = LoadedDeadline(start, m_limit, m_timer);
                if (loaded <= std::chrono::steady_clock::now())
                {
                    break;
                }
                deadline = loaded;
            }
            const testing::TestInfo* const test = testing::UnitTest::GetInstance()->current_test_info();
            const double limit = std::chrono::duration<double>(m_limit).count();
            std::fprintf(stderr,
                         "%s%s%s: %s did not end within %.3f s (its limit %.3f s, grown by the load to at most twice "
                         "it: %s), so the program ends\n",
                         (nullptr != test) ? test->test_suite_name() : "", (nullptr != test) ? "." : "",
                         (nullptr != test) ? test->name() : "", m_what.c_str(),
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), limit,
                         m_timer.Account(limit).c_str());
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }

        const std::string m_what;
        const BoundTimer m_timer;
        const std::chrono::milliseconds m_limit;
        const std::chrono::steady_clock::time_point m_deadline;
        std::mutex m_mutex;
        std::condition_variable m_endedSignal;
        bool m_ended = false;
        // Last: it starts once the rest stands.
        std::thread m_thread;
    };
}
