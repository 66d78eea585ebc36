#pragma once

// For tests: replaces the clock behind DateTime::Now for the whole process.
#include <chrono>

namespace Aws
{
namespace Utils
{
namespace Testing
{
    using ClockFunction = std::chrono::system_clock::time_point (*)();

    // Null restores the system clock.
    void SetClock(ClockFunction in_clock);
}
}
}
