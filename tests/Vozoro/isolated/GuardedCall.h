#ifndef VIREO_TESTS_VOZORO_GUARDEDCALL_H
#define VIREO_TESTS_VOZORO_GUARDEDCALL_H

#include <sql.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "VozoroEmulator.h"

namespace VozoroTestHelpers
{
    // Far above what any guarded call needs, even on a loaded machine.
    constexpr std::chrono::seconds WATCHDOG(90);

    // Ends the program (the emulator first) for a call that has not returned
    // after WATCHDOG: a hang must fail, not hold the run.
    [[noreturn]] inline void EndHungProgram(const char* in_what)
    {
        std::fprintf(stderr, "%s did not return within %lld s\n", in_what,
                     static_cast<long long>(WATCHDOG.count()));
        std::fflush(stderr);
        kill(VireoTest::VozoroEmulator::Get().ProcessId(), SIGKILL);
        std::_Exit(EXIT_FAILURE);
    }

    // Runs in_call on a thread of its own, under WATCHDOG.
    template <typename CALL>
    SQLRETURN Guarded(const char* in_what, CALL in_call)
    {
        std::packaged_task<SQLRETURN()> task(in_call);
        std::future<SQLRETURN> result = task.get_future();
        std::thread runner(std::move(task));
        if (std::future_status::ready != result.wait_for(WATCHDOG))
        {
            EndHungProgram(in_what);
        }
        runner.join();
        return result.get();
    }
}

#endif
