#ifndef VIREO_TESTS_VOZORO_GUARDEDCALL_H
#define VIREO_TESTS_VOZORO_GUARDEDCALL_H

#include <sql.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "VozoroEmulator.h"
#include "support/Watchdog.h"

namespace VozoroTestHelpers
{
    // Far above what any guarded call needs, even on a loaded machine.
    constexpr std::chrono::seconds WATCHDOG(90);

    // Ends the program (the emulator first) for a call that has not returned
    // after in_limit (in_load: how the load grew it, if it did): a hang must
    // fail, not hold the run.
    [[noreturn]] inline void EndHungProgram(const char* in_what,
                                            std::chrono::steady_clock::duration in_limit = WATCHDOG,
                                            const std::string& in_load = std::string())
    {
        std::fprintf(stderr, "%s did not return within %.3f s%s%s%s\n", in_what,
                     std::chrono::duration<double>(in_limit).count(), in_load.empty() ? "" : " (grown by the load: ",
                     in_load.c_str(), in_load.empty() ? "" : ")");
        std::fflush(stderr);
        kill(VireoTest::VozoroEmulator::Get().ProcessId(), SIGKILL);
        std::_Exit(EXIT_FAILURE);
    }

    // Runs in_call on a thread of its own, under in_limit: WATCHDOG for a
    // call that waits for nothing in particular, a bound and
    // VireoTest::BOUND_MARGIN for one that waits for a bound; the limit grows
    // with the program's CPU time as a Watchdog's does.
    template <typename CALL>
    SQLRETURN Guarded(const char* in_what, CALL in_call, std::chrono::steady_clock::duration in_limit = WATCHDOG)
    {
        const VireoTest::BoundTimer timer;
        const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        std::packaged_task<SQLRETURN()> task(in_call);
        std::future<SQLRETURN> result = task.get_future();
        // Its run delay counts for the caller's timers once it has ended.
        std::thread runner([&task] {
            task();
            VireoTest::BoundTimer::NoteThreadEnd();
        });
        for (std::chrono::steady_clock::time_point deadline = start + in_limit;
             std::future_status::ready != result.wait_until(deadline);)
        {
            deadline = VireoTest::Watchdog::LoadedDeadline(start, in_limit, timer);
            if (deadline <= std::chrono::steady_clock::now())
            {
                EndHungProgram(in_what, in_limit, timer.Account(std::chrono::duration<double>(in_limit).count()));
            }
        }
        runner.join();
        return result.get();
    }
}

#endif
