// Flags, child programs and raw threads.

#include "thread.h"

#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "tools.h"

namespace Vireo
{
    namespace
    {
        // The exit status of a child that could not run its program.
        constexpr int PROG_NOT_STARTED = 255;
        // A child ended by a signal reports it as a shell does.
        constexpr int SIGNAL_STATUS_BASE = 128;

        inline size_t ShortThreadId(pthread_t in_thread)
        {
            const size_t id = static_cast<size_t>(in_thread);
            return (id & 0xFFFF) ^ ((id >> 16) & 0xFFFF);
        }

        // Creates a thread with the fixed stack size: 0 or the first failing
        // pthread result.
        int DoCreateThread(void* (*in_start)(void*), void* in_argument, bool in_detached,
                           pthread_t* out_thread)
        {
            pthread_attr_t attributes;
            int result = pthread_attr_init(&attributes);
            if (result)
            {
                errno = result;
                vireo_trace(1, "DoCreateThread", __FILE__, __LINE__, "pthread_attr_init failed:");
                return result;
            }
            const int savedErrno = errno;
            result = pthread_attr_setstacksize(&attributes, THREAD_STACK_SIZE);
            if (result)
            {
                size_t current = 0;
                pthread_attr_getstacksize(&attributes, &current);
                errno = result;
                vireo_trace(1, "DoCreateThread", __FILE__, __LINE__,
                            "setstacksize %zu --> %llu failed:", current,
                            static_cast<unsigned long long>(THREAD_STACK_SIZE));
                pthread_attr_destroy(&attributes);
                errno = savedErrno;
                return result;
            }
            if (in_detached)
            {
                result = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
                if (result)
                {
                    errno = result;
                    vireo_trace(1, "DoCreateThread", __FILE__, __LINE__,
                                "pthread_attr_setdetachstate(PTHREAD_CREATE_DETACHED) failed:");
                    pthread_attr_destroy(&attributes);
                    return result;
                }
            }
            result = pthread_create(out_thread, &attributes, in_start, in_argument);
            if ((0 == result) && vireo_trace_mode.load(std::memory_order_relaxed))
            {
                vireo_trace(3, "DoCreateThread", __FILE__, __LINE__,
                            "id: %zX #%04zX stacksize:0x%llX :", static_cast<size_t>(*out_thread),
                            ShortThreadId(*out_thread),
                            static_cast<unsigned long long>(THREAD_STACK_SIZE));
            }
            pthread_attr_destroy(&attributes);
            errno = result;
            return result;
        }
    }

    flag_s* flag_create()
    {
        // All-zero is the statically initialised state of both members.
        return static_cast<flag_s*>(calloc(1, sizeof(flag_s)));
    }

    void flag_destroy(flag_s* in_flag)
    {
        if (in_flag)
        {
            pthread_cond_destroy(&in_flag->cond);
            pthread_mutex_destroy(&in_flag->mutex);
            free(in_flag);
        }
    }

    void flag_any(flag_s* in_flag)
    {
        const int result = pthread_cond_signal(&in_flag->cond);
        if (result)
        {
            VIREO_TRACE(1, "pthread_cond_signal: %d:", result);
        }
    }

    void flag_all(flag_s* in_flag)
    {
        const int result = pthread_cond_broadcast(&in_flag->cond);
        if (result)
        {
            VIREO_TRACE(1, "pthread_cond_signal: %d:", result);
        }
    }

    int flag_watch(flag_s* in_flag, double in_seconds)
    {
        struct timeval now;
        gettimeofday(&now, nullptr);
        VIREO_TRACE(3, "wait %g", in_seconds);
        const long double deadline = static_cast<long double>(now.tv_sec) +
                                     static_cast<long double>(now.tv_usec) * 1e-6L +
                                     static_cast<long double>(in_seconds);
        const long double whole = floorl(deadline);
        struct timespec until;
        until.tv_sec = static_cast<time_t>(whole);
        until.tv_nsec = static_cast<long>((deadline - whole) * 1e9L);
        VIREO_TRACE(3, "mutex_lock %p...", static_cast<void*>(&in_flag->mutex));
        pthread_mutex_lock(&in_flag->mutex);
        VIREO_TRACE(3, "cond_wait cond:%p", static_cast<void*>(&in_flag->cond));
        const int result = pthread_cond_timedwait(&in_flag->cond, &in_flag->mutex, &until);
        errno = result;
        VIREO_TRACE(3, "unlock...");
        pthread_mutex_unlock(&in_flag->mutex);
        if (0 == result)
        {
            return 0;
        }
        errno = result;
        VIREO_TRACE(1, "pthread_cond_timedwait: %d:", result);
        return (ETIMEDOUT == result) ? 1 : -result;
    }

    pid_t prog_start(const char* in_program, const char* in_argument)
    {
        const pid_t pid = fork();
        if (0 == pid)
        {
            execlp(in_program, in_program, in_argument, static_cast<char*>(nullptr));
            _exit(PROG_NOT_STARTED);
        }
        VIREO_TRACE(1, "pgm=%s arg='%s' > pid=%d", in_program, in_argument ? in_argument : "",
                    static_cast<int>(pid));
        return pid;
    }

    pid_t prog_spawn(const char* in_program, const char* in_argument)
    {
        return prog_start(in_program, in_argument);
    }

    int prog_cancel(pid_t in_pid)
    {
        // 0 and negative ids address whole process groups, -1 every process
        // the user owns: never ours to stop.
        if (in_pid <= 0)
        {
            errno = EINVAL;
            return -1;
        }
        return kill(in_pid, SIGTERM);
    }

    int prog_result(pid_t in_pid)
    {
        // As for prog_cancel: only one child of ours is waited for.
        if (in_pid <= 0)
        {
            errno = EINVAL;
            return -1;
        }
        int status = 0;
        const pid_t result = waitpid(in_pid, &status, 0);
        VIREO_TRACE(1, "pid=%zd > %d status=0x%X ", static_cast<ssize_t>(in_pid),
                    static_cast<int>(result), static_cast<unsigned>(status));
        if (result < 0)
        {
            return static_cast<int>(result);
        }
        if (WIFSIGNALED(status))
        {
            return SIGNAL_STATUS_BASE + WTERMSIG(status);
        }
        return WEXITSTATUS(status);
    }

    int thread_spawn(void* (*in_start)(void*), void* in_argument)
    {
        pthread_t thread;
        return DoCreateThread(in_start, in_argument, true, &thread);
    }

    thread_s* thread_start(void* (*in_start)(void*), void* in_argument)
    {
        thread_s* thread = static_cast<thread_s*>(malloc(sizeof(thread_s)));
        if (!thread)
        {
            return nullptr;
        }
        if (DoCreateThread(in_start, in_argument, false, &thread->tid))
        {
            const int savedErrno = errno;
            free(thread);
            errno = savedErrno;
            return nullptr;
        }
        return thread;
    }

    int thread_cancel(thread_s* in_thread)
    {
        if (!in_thread)
        {
            return EINVAL;
        }
        return pthread_cancel(in_thread->tid);
    }

    void* thread_result(thread_s* in_thread)
    {
        if (!in_thread)
        {
            errno = EINVAL;
            return nullptr;
        }
        thread_s* pth = in_thread;
        VIREO_TASSERT(!pthread_equal(pthread_self(), pth->tid));
        VIREO_TRACE(3, "id: %zX #%04zX ...", static_cast<size_t>(pth->tid),
                    ShortThreadId(pth->tid));
        void* value = nullptr;
        const int result = pthread_join(pth->tid, &value);
        errno = result;
        VIREO_TRACE(3, "id: %zX > %X ", static_cast<size_t>(pth->tid),
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(value)));
        if ((ESRCH == result) || (EDEADLK == result) || (EINVAL == result))
        {
            return nullptr;
        }
        if (result)
        {
            VIREO_TABORT("pthread_join() returned unexpected error %d", result);
        }
        free(pth);
        errno = 0;
        return value;
    }

    unsigned thread_hardware_concurrency()
    {
        const long count = sysconf(_SC_NPROCESSORS_ONLN);
        const unsigned result = (count > 0) ? static_cast<unsigned>(count) : 0;
        VIREO_TRACE(2, "%u", result);
        return result;
    }
}
