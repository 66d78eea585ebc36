/*
 * Replaces the SDK's clock with one that moves only when a test calls Advance.
 */
#pragma once

#include <aws/core/utils/DateTimeTestClock.h>

#include <atomic>
#include <chrono>
#include <cstdint>

namespace VireoTest
{
    // Sets the stand-in's clock to a fixed time for the scope's life.
    class FixedClock
    {
    public:
        explicit FixedClock(std::int64_t in_millisSinceEpoch)
        {
            // The time is stored before the clock is installed, so Read can't return an older
            // value.
            Millis().store(in_millisSinceEpoch);
            Aws::Utils::Testing::SetClock(&Read);
        }
        ~FixedClock() { Aws::Utils::Testing::SetClock(nullptr); }

        void Advance(std::int64_t in_millis) { Millis() += in_millis; }

    private:
        // Read is static and has no object to ask, so the time is shared by all instances.
        static std::atomic<std::int64_t>& Millis()
        {
            static std::atomic<std::int64_t> millis{0};
            return millis;
        }

        static std::chrono::system_clock::time_point Read()
        {
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(Millis().load()));
        }
    };
}
