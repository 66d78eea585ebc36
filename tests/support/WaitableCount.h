#pragma once

#include <time.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>

#include "Support/PlatformAbstraction/Futex.h"

namespace VireoTest
{
    // A count that threads move and other threads wait on, asleep until it
    // moves (a futex word, woken by the move). A thread that waits this way
    // for another's step has its core back as soon as the step is done; one
    // that spins by yields hands its core, at each yield, to whichever
    // program is next for that program's time slice, so that a hand-over
    // beside busy programs took as long as their slices, not as the work.
    //
    // ORDERED, a move releases and a read acquires, as with an atomic's
    // defaults: what the moving thread wrote before is seen by the thread
    // that reads the count. UNORDERED, the count orders nothing, for the
    // thread sanitizer too (its reads and moves are relaxed; the fences
    // below and the kernel's wake-up are none it models), so that a race
    // between the threads' other accesses is still reported.
    class WaitableCount
    {
    public:
        enum class Order
        {
            ORDERED,
            UNORDERED
        };

        explicit WaitableCount(Order in_order = Order::ORDERED) : m_isOrdered(Order::ORDERED == in_order) {}

        WaitableCount(const WaitableCount&) = delete;
        WaitableCount& operator=(const WaitableCount&) = delete;

        int Load() const { return m_count.load(m_isOrdered ? std::memory_order_acquire : std::memory_order_relaxed); }

        // Moves the count by in_step and wakes every thread waiting on it; a
        // system call only when one waits.
        void Add(int in_step = 1)
        {
            m_count.fetch_add(in_step, m_isOrdered ? std::memory_order_release : std::memory_order_relaxed);
            // Paired with the waiter's fence: either it reads the moved count
            // before it sleeps, or this reads it waiting.
            std::atomic_thread_fence(std::memory_order_seq_cst);
            if (0 != m_waiters.load(std::memory_order_relaxed))
            {
                Vireo::Support::Impl::FutexWake(m_count, INT_MAX);
            }
        }

        // Waits until in_isDone(count) holds, at most in_limit: whether it
        // holds.
        template <class IsDoneT>
        bool WaitUntil(const IsDoneT& in_isDone, std::chrono::nanoseconds in_limit)
        {
            const timespec deadline = DeadlineIn(in_limit);
            return WaitUntilDeadline(in_isDone, &deadline);
        }

        // Waits until in_isDone(count) holds, however long: for a test whose
        // watchdog ends a wait that never does.
        template <class IsDoneT>
        void WaitUntil(const IsDoneT& in_isDone)
        {
            WaitUntilDeadline(in_isDone, nullptr);
        }

        // Looks at the count without sleeping, at most in_limit: whether
        // in_isDone(count) holds. For threads that must meet, as in a race:
        // a step of a thread that runs on another core is seen the moment it
        // is done, where a sleeper goes on only once woken and given a core
        // again. It does not help a thread that waits for a core: spin
        // briefly, then wait.
        template <class IsDoneT>
        bool SpinUntil(const IsDoneT& in_isDone, std::chrono::nanoseconds in_limit) const
        {
            const std::chrono::steady_clock::time_point end = std::chrono::steady_clock::now() + in_limit;
            while (!in_isDone(Load()))
            {
                if (end <= std::chrono::steady_clock::now())
                {
                    return in_isDone(Load());
                }
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            }
            return true;
        }

        // Waits until the count is no longer in_seen, at most in_limit:
        // whether it moved.
        bool WaitPast(int in_seen, std::chrono::nanoseconds in_limit)
        {
            return WaitUntil([in_seen](int in_count) { return in_seen != in_count; }, in_limit);
        }

    private:
        // in_deadline: none for no limit.
        template <class IsDoneT>
        bool WaitUntilDeadline(const IsDoneT& in_isDone, const timespec* in_deadline)
        {
            for (;;)
            {
                int seen = Load();
                if (in_isDone(seen))
                {
                    return true;
                }
                m_waiters.fetch_add(1, std::memory_order_relaxed);
                std::atomic_thread_fence(std::memory_order_seq_cst);
                seen = Load();
                const bool isTimedOut =
                    !in_isDone(seen) && (ETIMEDOUT == Vireo::Support::Impl::FutexWait(m_count, seen, in_deadline));
                m_waiters.fetch_sub(1, std::memory_order_relaxed);
                if (isTimedOut)
                {
                    return in_isDone(Load());
                }
            }
        }

        // in_limit from now on the monotonic clock, which the futex wait
        // reads.
        static timespec DeadlineIn(std::chrono::nanoseconds in_limit)
        {
            constexpr std::int64_t NANOSECONDS_PER_SECOND = 1000000000;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const std::int64_t nanoseconds = static_cast<std::int64_t>(now.tv_nsec) + in_limit.count();
            timespec deadline{};
            deadline.tv_sec = now.tv_sec + static_cast<time_t>(nanoseconds / NANOSECONDS_PER_SECOND);
            deadline.tv_nsec = static_cast<long>(nanoseconds % NANOSECONDS_PER_SECOND);
            return deadline;
        }

        const bool m_isOrdered;
        std::atomic<int> m_count{ 0 };
        std::atomic<int> m_waiters{ 0 };
    };
}
