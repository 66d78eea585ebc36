#ifndef VIREO_SUPPORT_PLATFORMABSTRACTION_FUTEX_H
#define VIREO_SUPPORT_PLATFORMABSTRACTION_FUTEX_H

#include <atomic>
#include <cerrno>
#include <climits>
#include <ctime>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Vireo
{
namespace Support
{
namespace Impl
{
    static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free,
                  "a futex word is a plain 32-bit int");

    // The futex call whose timeout has the width of this build's timespec:
    // a 32-bit build with a 64-bit time_t needs the kernel's time64 form.
    inline long FutexCall(std::atomic<int>& io_word, int in_operation, int in_value, const timespec* in_deadline,
                          int in_bitset)
    {
#if defined(SYS_futex_time64) && !defined(__LP64__)
        const long number = (sizeof(in_deadline->tv_sec) > sizeof(long)) ? SYS_futex_time64 : SYS_futex;
#else
        const long number = SYS_futex;
#endif
        return syscall(number, reinterpret_cast<int*>(&io_word), in_operation | FUTEX_PRIVATE_FLAG, in_value,
                       in_deadline, nullptr, in_bitset);
    }

    // A lock's wait leaves errno as the POSIX mutex did: untouched.
    class ErrnoKeeper
    {
    public:
        ErrnoKeeper() : m_saved(errno) {}
        ~ErrnoKeeper() { errno = m_saved; }

    private:
        const int m_saved;
    };

    // Sleeps while the word holds in_value, until woken or until the absolute
    // in_deadline (none: no limit) of the monotonic clock, or of the real-time
    // clock where in_realTime. ETIMEDOUT when the deadline passed; any other
    // answer (woken, the word changed, a signal) is 0, for the caller to look
    // again.
    inline int FutexWait(std::atomic<int>& io_word, int in_value, const timespec* in_deadline = nullptr,
                         bool in_realTime = false)
    {
        const ErrnoKeeper keeper;
        const int operation = FUTEX_WAIT_BITSET | (in_realTime ? FUTEX_CLOCK_REALTIME : 0);
        if ((0 != FutexCall(io_word, operation, in_value, in_deadline, FUTEX_BITSET_MATCH_ANY)) &&
            (ETIMEDOUT == errno))
        {
            return ETIMEDOUT;
        }
        return 0;
    }

    // Wakes up to in_count threads sleeping on the word.
    inline void FutexWake(std::atomic<int>& io_word, int in_count)
    {
        const ErrnoKeeper keeper;
        FutexCall(io_word, FUTEX_WAKE, in_count, nullptr, 0);
    }
}
}
}

#endif
