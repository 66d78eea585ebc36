#ifndef VIREO_SUPPORT_CRITICALSECTION_H
#define VIREO_SUPPORT_CRITICALSECTION_H

#include <atomic>
#include <ctime>
#include <pthread.h>

namespace Vireo
{
namespace Support
{
    // The mutex of the driver, recursive: the holder may enter again and
    // leaves as often as it entered. A leave by a thread that does not hold
    // it, or the destruction of a held one, is a broken invariant and ends
    // the process.
    //
    // A futex word with its holder beside it, where it was a recursive POSIX
    // mutex: a call on a handle enters several of these, and the POSIX one
    // cost three times the instructions on its uncontended road (type
    // dispatch, lock elision, user counts).
    class CriticalSection
    {
    public:
        CriticalSection();

        virtual ~CriticalSection();

        void Enter() const
        {
            const pthread_t self = pthread_self();
            if (IsHeldBy(self))
            {
                ++m_depth;
                return;
            }
            if (__builtin_expect(!TryTake(), 0))
            {
                WaitToEnter(nullptr);
            }
            TakeOver(self);
        }

        // Enters without waiting: false while another thread holds the
        // section. The holder enters again, as with Enter.
        bool TryEnter() const
        {
            const pthread_t self = pthread_self();
            if (IsHeldBy(self))
            {
                ++m_depth;
                return true;
            }
            if (!TryTake())
            {
                return false;
            }
            TakeOver(self);
            return true;
        }

        // Enters, waiting at most in_milliseconds while another thread holds
        // the section: false when the time ran out. The holder enters again,
        // as with Enter.
        bool TryEnterFor(unsigned int in_milliseconds) const;

        void Leave() const
        {
            if (__builtin_expect(!IsHeldBy(pthread_self()), 0))
            {
                AbortLeave(__FILE__, __LINE__);
            }
            if (0 == --m_depth)
            {
                Release();
            }
        }

    protected:
        // A condition variable's wait leaves the section whole and takes it
        // back at the same depth: the entry count it held.
        unsigned int LeaveForWait() const;

        void ReturnFromWait(unsigned int in_depth) const;

    private:
        CriticalSection(const CriticalSection&) = delete;
        CriticalSection& operator=(const CriticalSection&) = delete;

        // The futex word's states.
        static constexpr int FREE = 0;
        static constexpr int HELD = 1;
        static constexpr int HELD_WITH_WAITERS = 2;

        // No thread holds the section; pthread_self() is never 0.
        static constexpr pthread_t NO_HOLDER = 0;

        // Only the holder itself can find its own identity here: it writes
        // it after entering and clears it before leaving.
        bool IsHeldBy(pthread_t in_self) const
        {
            return 0 != pthread_equal(m_holder.load(std::memory_order_relaxed), in_self);
        }

        // The word taken from free, without waiting.
        bool TryTake() const
        {
            int expected = FREE;
            return m_state.compare_exchange_strong(expected, HELD, std::memory_order_acquire,
                                                   std::memory_order_relaxed);
        }

        void TakeOver(pthread_t in_self) const
        {
            m_holder.store(in_self, std::memory_order_relaxed);
            m_depth = 1;
        }

        // The word given back by its holder, and a sleeper woken if one
        // marked it.
        void Release() const
        {
            m_holder.store(NO_HOLDER, std::memory_order_relaxed);
            if (HELD_WITH_WAITERS == m_state.exchange(FREE, std::memory_order_release))
            {
                WakeOneWaiter();
            }
        }

        // Out of line so that the inline fast path stays a compare-exchange.
        // Sleeps until the word is taken, or until the absolute monotonic
        // in_deadline (none: no limit): false once it passed.
        bool WaitToEnter(const timespec* in_deadline) const;
        void WakeOneWaiter() const;

        [[noreturn]] static void AbortLeave(const char* in_file, int in_line);

        mutable std::atomic<int> m_state;
        mutable std::atomic<pthread_t> m_holder;
        // Written by the holder alone.
        mutable unsigned int m_depth;
    };
}
}

#endif
