#pragma once

#include <atomic>
#include <chrono>

namespace Aws
{
namespace Client
{
    // A moment past which the clients that share it send no request and wait
    // for none: each attempt is cut at it and no retry starts after it. Lifted
    // for good by Disarm (the owner's phase is over), from any thread.
    class CallDeadline
    {
    public:
        explicit CallDeadline(std::chrono::steady_clock::time_point in_at);

        void Disarm();

        bool IsArmed() const;

        // Said by a client that ended its call for want of time (a retry's
        // pause would not end before the moment): the call's limit ran out,
        // so it counts as reached from now on for every sharer, however far
        // the clock is from it.
        void MarkRunOut();

        // Whether a client said so, whatever the clock reads.
        bool HasRunOut() const { return m_hasRunOut; }

        // Armed, and reached or run out.
        bool HasPassed() const;

        // Milliseconds left (0 once reached or run out) while armed; -1 when
        // disarmed.
        long RemainingMs() const;

    private:
        const std::chrono::steady_clock::time_point m_at;
        std::atomic<bool> m_isArmed;
        std::atomic<bool> m_hasRunOut;
    };
}
}
