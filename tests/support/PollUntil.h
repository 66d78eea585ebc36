#pragma once

#include <chrono>
#include <thread>

namespace VireoTest
{
    // How long a poll sleeps between looks.
    constexpr std::chrono::microseconds POLL_STEP{ 200 };

    // Looks at in_isDone until it holds, at most in_limit, asleep between
    // looks: for another thread's step that wakes nobody (a state inside the
    // system under test). Whether it holds. A sleeper has its core back once
    // its step is over; a look by yields instead hands the core, at each
    // look, to whichever program is next for that program's time slice.
    template <class IsDoneT>
    bool PollUntil(const IsDoneT& in_isDone, std::chrono::steady_clock::duration in_limit)
    {
        const std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + in_limit;
        while (!in_isDone())
        {
            if (deadline <= std::chrono::steady_clock::now())
            {
                return in_isDone();
            }
            std::this_thread::sleep_for(POLL_STEP);
        }
        return true;
    }
}
