#ifndef VIREO_QIX_THREAD_H
#define VIREO_QIX_THREAD_H

// Flags (a bare condition variable to signal and wait on), child programs and
// raw threads with a fixed stack size.

#include <pthread.h>
#include <sys/types.h>

namespace Vireo
{
    // A condition and its mutex; a flag keeps no memory of a signal.
    struct flag_s
    {
        pthread_cond_t cond;
        pthread_mutex_t mutex;
    };

    // A joinable thread from thread_start, freed by a successful thread_result.
    struct thread_s
    {
        pthread_t tid;
    };

    // The stack size of every thread started here.
    constexpr size_t THREAD_STACK_SIZE = 1048576;

    // A new flag, or null.
    flag_s* flag_create();

    // Null is ignored.
    void flag_destroy(flag_s* in_flag);

    // Wakes one waiter / all waiters; a signal without a waiter is lost.
    void flag_any(flag_s* in_flag);
    void flag_all(flag_s* in_flag);

    // Waits once for a signal: 0 when woken (also without a signal), 1 on
    // time-out, minus the error number on another failure.
    int flag_watch(flag_s* in_flag, double in_seconds);

    // Starts the program (looked up in PATH) with one argument, or none for
    // null. The child's process id, or -1. A child that cannot run the
    // program exits with 255.
    pid_t prog_start(const char* in_program, const char* in_argument);
    pid_t prog_spawn(const char* in_program, const char* in_argument);

    // Sends SIGTERM to the child: the result of kill.
    int prog_cancel(pid_t in_pid);

    // Waits for the child: its exit status, 128 plus the signal number for a
    // child ended by a signal, or the negative waitpid result.
    int prog_result(pid_t in_pid);

    // A detached thread: 0 or the pthread error number.
    int thread_spawn(void* (*in_start)(void*), void* in_argument);

    // A joinable thread, or null.
    thread_s* thread_start(void* (*in_start)(void*), void* in_argument);

    // pthread_cancel of the thread: 0 or the error number.
    int thread_cancel(thread_s* in_thread);

    // Joins the thread and frees its block: the thread's result. Null (errno
    // set, block kept) when it cannot be joined; null with EINVAL for null.
    void* thread_result(thread_s* in_thread);

    // The number of processors online; 0 when the system cannot tell.
    unsigned thread_hardware_concurrency();
}

#endif
