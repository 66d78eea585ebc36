// The socket layer's core: the counted initialisation, transfers, options,
// error texts and the per-thread suppression of SIGPIPE.

#include "sock.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "ThreadVar.h"
#include "sockimpl.h"
#include "tools.h"

namespace Vireo
{
    namespace
    {
        std::atomic<vireo_uint32> g_initCount(0);

        // Kernel defaults for keep-alive probes when a socket reports none.
        constexpr int KEEPALIVE_DEFAULT_COUNT = 9;
        constexpr int KEEPALIVE_DEFAULT_INTERVAL = 75;

        constexpr unsigned MUCAST_MAX = 255;

        // Options answered through fcntl or not at all instead of getsockopt.
        constexpr int LEVEL_FCNTL_FL = -1;
        constexpr int LEVEL_FCNTL_FD = -2;
        constexpr int LEVEL_NONE = -3;

        struct SockOptEntry
        {
            const char* name;
            int level;
            int option; // the flag bit for the fcntl options
        };

        const SockOptEntry SOCK_OPTS[] = {
            { "KEEPALIVE", SOL_SOCKET, SO_KEEPALIVE },
            { "NODELAY", IPPROTO_TCP, TCP_NODELAY },
            { "CORK", IPPROTO_TCP, TCP_CORK },
            { "NOWAIT", LEVEL_FCNTL_FL, O_NONBLOCK },
            { "EXCLOSE", LEVEL_FCNTL_FD, FD_CLOEXEC },
            { "RCVSIZE", SOL_SOCKET, SO_RCVBUF },
            { "SNDSIZE", SOL_SOCKET, SO_SNDBUF },
            { "ERRNO", SOL_SOCKET, SO_ERROR },
            { "LINGER", SOL_SOCKET, SO_LINGER },
            { "QUACK", IPPROTO_TCP, TCP_QUICKACK },
            { "REUSEADDR", SOL_SOCKET, SO_REUSEADDR },
            { "IPV6ONLY", IPPROTO_IPV6, IPV6_V6ONLY },
            { "MUCAST_LOOP", IPPROTO_IP, IP_MULTICAST_LOOP },
            { "MUCAST_TTL", IPPROTO_IP, IP_MULTICAST_TTL },
            { "LOOPBACK_FAST_PATH", LEVEL_NONE, 0 },
        };
        constexpr unsigned SOCK_OPT_COUNT = sizeof(SOCK_OPTS) / sizeof(SOCK_OPTS[0]);
        static_assert(SOCK_LOOPBACK_FAST_PATH + 1 == SOCK_OPT_COUNT, "one entry per option");

        // This thread's SIGPIPE suppression.
        struct SuppressionState
        {
            vireo_uint32 RefCount;
            bool pendingAtStart;
            bool blockedAtStart;
        };

        void SigPipeSuppressionStateDestructor(void* in_state)
        {
            delete static_cast<SuppressionState*>(in_state);
        }

        ThreadVar g_suppressionState(SigPipeSuppressionStateDestructor);

        // The trace levels of a transfer: each attempt, the dump of the bytes
        // moved, and the end.
        struct TransferTrace
        {
            const char* function;
            int attemptLevel;
            int dumpLevel;
            int endLevel;
        };

        // One recv or send, repeated while interrupted, with its trace lines:
        // the count or the error code.
        template <typename Call>
        int TracedTransfer(const TransferTrace& in_trace, int in_socket, unsigned in_size,
                           const void* in_data, Call in_call)
        {
            const bool tracing = 0 != vireo_trace_mode.load(std::memory_order_relaxed);
            const ssize_t result = SockImpl::RepeatWhileInterrupted([&] {
                const ssize_t attempt = in_call();
                if (tracing)
                {
                    vireo_trace(in_trace.attemptLevel, in_trace.function, __FILE__, __LINE__,
                                "skt=%d size = %d: %d ", in_socket, static_cast<int>(in_size),
                                static_cast<int>(attempt));
                }
                return attempt;
            });
            if (result < 0)
            {
                return getSockErr();
            }
            if (tracing)
            {
                vireo_tdump(in_trace.dumpLevel, in_trace.function, __FILE__, __LINE__, in_data,
                            static_cast<unsigned>(result), "buf");
                vireo_trace(in_trace.endLevel, in_trace.function, __FILE__, __LINE__,
                            "skt=%d size = %d > %d ", in_socket, static_cast<int>(in_size),
                            static_cast<int>(result));
            }
            return static_cast<int>(result);
        }

        inline int GetInt(int in_socket, int in_level, int in_option, int* out_value)
        {
            socklen_t length = sizeof(*out_value);
            return getsockopt(in_socket, in_level, in_option, out_value, &length);
        }

        inline int SetInt(int in_socket, int in_level, int in_option, int in_value)
        {
            return setsockopt(in_socket, in_level, in_option, &in_value, sizeof(in_value));
        }

        int GetKeepAlive(int in_socket)
        {
            int on = 0;
            if (GetInt(in_socket, SOL_SOCKET, SO_KEEPALIVE, &on))
            {
                return getSockErr();
            }
            if (!on)
            {
                return 0;
            }
            int delay = 0;
            int count = 0;
            int interval = 0;
            if (GetInt(in_socket, IPPROTO_TCP, TCP_KEEPIDLE, &delay) ||
                GetInt(in_socket, IPPROTO_TCP, TCP_KEEPCNT, &count) ||
                GetInt(in_socket, IPPROTO_TCP, TCP_KEEPINTVL, &interval))
            {
                return getSockErr();
            }
            VIREO_TRACE(1, "KEEPALIVE delay:%d count:%d retry:%d", delay, count, interval);
            return delay + count * interval;
        }

        // Splits the seconds until a dead peer is reported into idle delay,
        // probe interval and probe count, keeping the socket's count and
        // interval when they leave room for a delay. Non-zero on failure.
        int SetKeepAliveTiming(int in_socket, int in_seconds)
        {
            int interval = 0;
            int count = 0;
            GetInt(in_socket, IPPROTO_TCP, TCP_KEEPINTVL, &interval);
            const int countRead = GetInt(in_socket, IPPROTO_TCP, TCP_KEEPCNT, &count);
            if (0 == count)
            {
                count = KEEPALIVE_DEFAULT_COUNT;
            }
            if (0 == interval)
            {
                interval = KEEPALIVE_DEFAULT_INTERVAL;
            }
            VIREO_TRACE(2, "KEEPALIVE delay:%d count:%d retry:%d", 0, count, interval);
            VIREO_TRACE(2, "< delay=%d retry=%d count=%d", 0, interval, count);
            // In 64 bits: the socket's own count and interval are not ours to trust.
            const long long longDelay =
                static_cast<long long>(in_seconds) - static_cast<long long>(interval) * count;
            int delay = static_cast<int>(longDelay);
            if (longDelay < 1)
            {
                interval = in_seconds / (count + 1);
                delay = interval;
                if (0 == interval)
                {
                    delay = 1;
                    interval = 1;
                    count = in_seconds - 1;
                }
            }
            VIREO_TRACE(2, "KEEPALIVE %d => delay=%d count=%d retry=%d", in_seconds, delay, count,
                        interval);
            const int idleSet = SetInt(in_socket, IPPROTO_TCP, TCP_KEEPIDLE, delay);
            const int intervalSet = SetInt(in_socket, IPPROTO_TCP, TCP_KEEPINTVL, interval);
            const int countSet = SetInt(in_socket, IPPROTO_TCP, TCP_KEEPCNT, count);
            return countRead || idleSet || intervalSet || countSet;
        }

        // The flag word that an fcntl option lives in; -1 on failure.
        int GetFcntlFlags(int in_socket, int in_level)
        {
            return fcntl(in_socket, (LEVEL_FCNTL_FL == in_level) ? F_GETFL : F_GETFD);
        }

        int SetFcntlFlags(int in_socket, int in_level, int in_flags)
        {
            return fcntl(in_socket, (LEVEL_FCNTL_FL == in_level) ? F_SETFL : F_SETFD, in_flags);
        }

        bool IsPending(int in_signal)
        {
            sigset_t pending;
            sigemptyset(&pending);
            return (0 == sigpending(&pending)) && (1 == sigismember(&pending, in_signal));
        }

        SuppressionState* GetOrCreateSuppressionState()
        {
            SuppressionState* state = static_cast<SuppressionState*>(g_suppressionState.Get());
            if (state)
            {
                return state;
            }
            state = new (std::nothrow) SuppressionState();
            if (!state)
            {
                VIREO_TRACE(1, "Failed to allocate suppresion state.");
                errno = ENOMEM;
                return nullptr;
            }
            if (g_suppressionState.Set(state, 0))
            {
                delete state;
                errno = ENOMEM;
                return nullptr;
            }
            return state;
        }
    }

    namespace SockImpl
    {
        void CheckInit()
        {
            if (0 == g_initCount.load(std::memory_order_relaxed))
            {
                VIREO_TABORT("sock not initialized!");
            }
        }

        int CloseKeepingErrno(int in_socket)
        {
            const int savedErrno = errno;
            sock_close(in_socket);
            errno = savedErrno;
            return -1;
        }
    }

    using SockImpl::CheckInit;
    using SockImpl::CutTransfer;

    void sock_init()
    {
        VIREO_TASSERT(g_initCount.fetch_add(1u, std::memory_order_relaxed) != UINT_MAX);
    }

    void sock_exit()
    {
        VIREO_TASSERT(g_initCount.fetch_sub(1u, std::memory_order_relaxed));
    }

    void sock_close(int in_socket)
    {
        CheckInit();
        if (INVALID_SOCKET == in_socket)
        {
            return;
        }
        VIREO_TRACE(2, "skt=%d", in_socket);
        if (close(in_socket))
        {
            VIREO_TRACE(1, "close(%d) failed:", in_socket);
        }
    }

    int sock_ready(int in_socket, int in_write, int in_waitSeconds)
    {
        CheckInit();
        struct pollfd entry;
        entry.fd = in_socket;
        entry.events = in_write ? POLLOUT : POLLIN;
        entry.revents = 0;
        int timeout = -1;
        if (in_waitSeconds >= 0)
        {
            timeout = (in_waitSeconds > INT_MAX / 1000) ? INT_MAX : in_waitSeconds * 1000;
        }
        const int result = poll(&entry, 1, timeout);
        const char mode = in_write ? 'w' : 'r';
        if ((result < 0) || (entry.revents & (POLLERR | POLLHUP | POLLNVAL)))
        {
            VIREO_TRACE(2, "< skt=%d mode=%c wait=%d > error %s%s%s", in_socket, mode,
                        in_waitSeconds, (entry.revents & POLLERR) ? " POLLERR" : "",
                        (entry.revents & POLLHUP) ? " POLLHUP" : "",
                        (entry.revents & POLLNVAL) ? " POLLNVAL" : "");
        }
        VIREO_TRACE(2, "< skt=%d mode=%c wait=%d > %d ", in_socket, mode, in_waitSeconds, result);
        return result;
    }

    int sock_recv(int in_socket, void* out_buffer, unsigned in_size)
    {
        CheckInit();
        const unsigned size = CutTransfer(in_size);
        static const TransferTrace TRACE = { "sock_recv", 3, 3, 2 };
        return TracedTransfer(TRACE, in_socket, size, out_buffer,
                              [&] { return recv(in_socket, out_buffer, size, 0); });
    }

    int sock_send(int in_socket, const void* in_data, unsigned in_size)
    {
        CheckInit();
        const unsigned size = CutTransfer(in_size);
        static const TransferTrace TRACE = { "sock_send", 4, 4, 3 };
        return TracedTransfer(TRACE, in_socket, size, in_data,
                              [&] { return send(in_socket, in_data, size, MSG_NOSIGNAL); });
    }

    int sock_peek(int in_socket, void* out_buffer, unsigned in_size, int in_nowait)
    {
        CheckInit();
        if ((0 == sock_getopt(in_socket, SOCK_NOWAIT)) && (0 == sock_ready(in_socket, 0, 0)))
        {
            return 0;
        }
        const unsigned size = CutTransfer(in_size);
        const ssize_t result = SockImpl::RepeatWhileInterrupted([&] {
            const ssize_t attempt = recv(in_socket, out_buffer, size, MSG_PEEK);
            if (vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(3, "sock_peek", __FILE__, __LINE__,
                            "recv skt=%d size = %d nowait = %c > %d ", in_socket,
                            static_cast<int>(size), in_nowait ? 'y' : 'n',
                            static_cast<int>(attempt));
            }
            return attempt;
        });
        if (result < 0)
        {
            return getSockErr();
        }
        VIREO_TDUMP(4, out_buffer, static_cast<unsigned>(result), "buf");
        VIREO_TRACE(2, "< skt=%d size = %d > %d ", in_socket, static_cast<int>(size),
                    static_cast<int>(result));
        return static_cast<int>(result);
    }

    int sock_getopt(int in_socket, SOCK_OPT in_option)
    {
        CheckInit();
        const unsigned option = static_cast<unsigned>(in_option);
        if ((INVALID_SOCKET == in_socket) || (option >= SOCK_OPT_COUNT))
        {
            errno = EINVAL;
            return getSockErr();
        }
        const SockOptEntry& entry = SOCK_OPTS[option];
        switch (entry.level)
        {
            case LEVEL_NONE:
                VIREO_TRACE(2, "%s: unimplemented", entry.name);
                return 0;
            case LEVEL_FCNTL_FL:
            case LEVEL_FCNTL_FD:
            {
                // A failing fcntl is an error, not a set flag.
                const int flags = GetFcntlFlags(in_socket, entry.level);
                return (-1 == flags) ? getSockErr() : ((flags & entry.option) ? 1 : 0);
            }
            default:
                break;
        }
        if (SOCK_KEEPALIVE == in_option)
        {
            return GetKeepAlive(in_socket);
        }
        if (SOCK_LINGER == in_option)
        {
            struct linger value;
            socklen_t length = sizeof(value);
            if (getsockopt(in_socket, SOL_SOCKET, SO_LINGER, &value, &length))
            {
                VIREO_TRACE(1, "LINGER:");
                return getSockErr();
            }
            return value.l_onoff ? value.l_linger : 0;
        }
        int value = 0;
        if (GetInt(in_socket, entry.level, entry.option, &value))
        {
            return getSockErr();
        }
        return value;
    }

    int sock_setopt(int in_socket, SOCK_OPT in_option, int in_value)
    {
        CheckInit();
        const unsigned option = static_cast<unsigned>(in_option);
        if (option >= SOCK_OPT_COUNT)
        {
            errno = EINVAL;
            return getSockErr();
        }
        const SockOptEntry& entry = SOCK_OPTS[option];
        int result = 0;
        if ((SOCK_MUCAST_LOOP == in_option) || (SOCK_MUCAST_TTL == in_option))
        {
            if (static_cast<unsigned>(in_value) > MUCAST_MAX)
            {
                errno = EINVAL;
                return getSockErr();
            }
            const unsigned char byte = static_cast<unsigned char>(in_value);
            result = setsockopt(in_socket, entry.level, entry.option, &byte, sizeof(byte));
        }
        else if (LEVEL_NONE == entry.level)
        {
            VIREO_TRACE(2, "%s(%d): unimpl", entry.name, in_value);
            return 0;
        }
        else if (SOCK_LINGER == in_option)
        {
            struct linger value;
            value.l_onoff = (in_value > 0) ? 1 : 0;
            value.l_linger = in_value;
            result = setsockopt(in_socket, SOL_SOCKET, SO_LINGER, &value, sizeof(value));
        }
        else if ((LEVEL_FCNTL_FL == entry.level) || (LEVEL_FCNTL_FD == entry.level))
        {
            // Nothing is written back over flags that could not be read.
            const int flags = GetFcntlFlags(in_socket, entry.level);
            if (-1 == flags)
            {
                return getSockErr();
            }
            result = SetFcntlFlags(in_socket, entry.level,
                                   in_value ? (flags | entry.option) : (flags & ~entry.option));
        }
        else
        {
            result = SetInt(in_socket, entry.level, entry.option, in_value);
            if ((0 == result) && (SOCK_KEEPALIVE == in_option) && (in_value >= 1))
            {
                result = SetKeepAliveTiming(in_socket, in_value) ? -1 : 0;
            }
        }
        VIREO_TRACE(4, "skt=%d opt=%s val=%d > %d ", in_socket, entry.name, in_value, result);
        return result ? getSockErr() : 0;
    }

    int sock_flush(int in_socket)
    {
        CheckInit();
        const int corked = sock_getopt(in_socket, SOCK_CORK);
        if (corked <= 0)
        {
            return corked;
        }
        const int result = sock_setopt(in_socket, SOCK_CORK, 0);
        if (result)
        {
            return result;
        }
        return sock_setopt(in_socket, SOCK_CORK, 1);
    }

    void sock_error_string(int in_errno, char* out_errorString)
    {
        VIREO_TASSERT(out_errorString);
        vireo_strcpy(out_errorString, SOCK_ERROR_STRING_SIZE, vireo_strerror(in_errno).c_str());
    }

    void sock_error(char* out_errorString, int* out_errno)
    {
        const int error = errno;
        if (out_errno)
        {
            *out_errno = error;
        }
        if (out_errorString)
        {
            sock_error_string(error, out_errorString);
        }
    }

    int getSockErr()
    {
        const int error = errno;
        VIREO_TRACE(4, "err = %d ", error);
        if (EAGAIN == error)
        {
            return -2;
        }
        return error ? -1 : 0;
    }

    const char* eai_name(int in_code)
    {
        return gai_strerror(in_code);
    }

    const char* sockoptname(unsigned in_option)
    {
        return (in_option < SOCK_OPT_COUNT) ? SOCK_OPTS[in_option].name : "invalid sock_opt";
    }

    int suppress_epipe_if_needed()
    {
        CheckInit();
        SuppressionState* state = GetOrCreateSuppressionState();
        if (!state)
        {
            return 1;
        }
        VIREO_TRACE(3, "count=%zu", static_cast<size_t>(state->RefCount));
        if (0 == state->RefCount)
        {
            const bool pending = IsPending(SIGPIPE);
            bool blocked = false;
            if (!pending)
            {
                sigset_t block;
                sigset_t previous;
                sigemptyset(&block);
                sigaddset(&block, SIGPIPE);
                const int result = pthread_sigmask(SIG_BLOCK, &block, &previous);
                if (result)
                {
                    errno = result;
                    VIREO_TRACE(1, "pthread_sigmask(SIG_BLOCK) failed:");
                    return 1;
                }
                blocked = (1 == sigismember(&previous, SIGPIPE));
            }
            state->pendingAtStart = pending;
            state->blockedAtStart = blocked;
        }
        VIREO_TASSERT_AS(state->RefCount != UINT32_MAX, "++RefCount");
        ++state->RefCount;
        return 0;
    }

    int unsuppress_epipe_if_needed()
    {
        CheckInit();
        SuppressionState* state = static_cast<SuppressionState*>(g_suppressionState.Get());
        VIREO_TASSERT_AS(state && state->RefCount, "succeeded && state && state->RefCount");
        if ((1 == state->RefCount) && !state->pendingAtStart)
        {
            if (IsPending(SIGPIPE))
            {
                sigset_t wanted;
                sigemptyset(&wanted);
                sigaddset(&wanted, SIGPIPE);
                int received = 0;
                int result;
                do
                {
                    result = sigwait(&wanted, &received);
                } while (EINTR == result);
                if (result)
                {
                    errno = result;
                    VIREO_TRACE(1, "sigwait() failed:");
                    return 1;
                }
            }
            if (!state->blockedAtStart)
            {
                sigset_t unblock;
                sigemptyset(&unblock);
                sigaddset(&unblock, SIGPIPE);
                pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
            }
        }
        --state->RefCount;
        return 0;
    }
}
