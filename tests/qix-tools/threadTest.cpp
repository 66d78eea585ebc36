/*
 * Tests the wrappers for flags, child processes and threads by their return values and errno. A
 * watch on a flag ends by timeout or wake-up, a child by exit status or signal, and a thread by
 * the pointer it returns or by cancellation. Two thread bodies serve the thread tests: one reports
 * its stack size, the other waits until it is cancelled.
 */
#include "tools.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

using namespace Vireo;

namespace
{
    TEST(FlagTest, WatchTimesOutOrIsWoken)
    {
        flag_s* flag = flag_create();
        ASSERT_NE(nullptr, flag);
        const double start = tick();
        EXPECT_EQ(1, flag_watch(flag, 0.3));
        // The limit is a little under the 0.3 seconds asked for, which leaves room for the clock's
        // inaccuracy.
        EXPECT_GE(tick() - start, 0.25);

        std::atomic<bool> stop(false);
        // One wake-up could come before flag_watch has begun to wait, so the thread repeats it
        // every 10 ms until told to stop.
        std::thread waker([&] {
            while (!stop)
            {
                flag_any(flag);
                usleep(10000);
            }
        });
        EXPECT_EQ(0, flag_watch(flag, 30));
        stop = true;
        waker.join();
        flag_all(flag);
        flag_destroy(flag);
        flag_destroy(nullptr);
    }

    TEST(ProgTest, ExitStatusesOfChildren)
    {
        const struct
        {
            const char* name;
            const char* program;
            const char* argument;
            int result;
        } cases[] = {
            { "exits 0", "true", nullptr, 0 },
            { "exits 1", "false", nullptr, 1 },
            { "missing program", "/nonexistent/vireo-no-such-program", "x", 255 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            const pid_t pid = prog_start(c.program, c.argument);
            ASSERT_GT(pid, 0);
            EXPECT_EQ(c.result, prog_result(pid));
        }
    }

    TEST(ProgTest, ACancelledChildReportsItsSignal)
    {
        const pid_t pid = prog_spawn("sleep", "30");
        ASSERT_GT(pid, 0);
        EXPECT_EQ(0, prog_cancel(pid));
        // SIGTERM is 15, so the result is 143. The first call collects the child, and asking for
        // it again gives a negative value.
        EXPECT_EQ(128 + SIGTERM, prog_result(pid));
        EXPECT_LT(prog_result(pid), 0);
    }

    TEST(ProgTest, ProcessGroupIdsAreRefused)
    {
        // To the system calls for signalling and waiting, 0 and -1 mean groups of processes, so
        // letting them through could hit far more than one child.
        for (pid_t pid : { 0, -1 })
        {
            SCOPED_TRACE(pid);
            errno = 0;
            EXPECT_EQ(-1, prog_cancel(pid));
            EXPECT_EQ(EINVAL, errno);
            errno = 0;
            EXPECT_EQ(-1, prog_result(pid));
            EXPECT_EQ(EINVAL, errno);
        }
    }

    // Hands the size back as the return value for a joined thread. A detached thread cannot be
    // joined, so it stores the size through the argument instead.
    void* StackSizeOfThisThread(void* in_done)
    {
        pthread_attr_t attributes;
        size_t size = 0;
        if (0 == pthread_getattr_np(pthread_self(), &attributes))
        {
            pthread_attr_getstacksize(&attributes, &size);
            pthread_attr_destroy(&attributes);
        }
        if (in_done)
        {
            static_cast<std::atomic<size_t>*>(in_done)->store(size);
        }
        return reinterpret_cast<void*>(size);
    }

    TEST(ThreadTest, ThreadsRunOnAOneMebibyteStack)
    {
        thread_s* thread = thread_start(StackSizeOfThisThread, nullptr);
        ASSERT_NE(nullptr, thread);
        // errno starts with a stale value to show that a successful join sets it to 0.
        errno = EBADF;
        EXPECT_EQ(THREAD_STACK_SIZE, reinterpret_cast<size_t>(thread_result(thread)));
        EXPECT_EQ(0, errno);

        std::atomic<size_t> detachedSize(0);
        ASSERT_EQ(0, thread_spawn(StackSizeOfThisThread, &detachedSize));
        // Zero means not stored yet. The wait lasts at least 5 seconds before giving up (1000
        // times 5 ms), and the thread writes to a local variable, so the test must not leave
        // before it has.
        for (int i = 0; (i < 1000) && (0 == detachedSize.load()); ++i)
        {
            usleep(5000);
        }
        EXPECT_EQ(THREAD_STACK_SIZE, detachedSize.load());
    }

    void* SleepForever(void*)
    {
        for (;;)
        {
            // pause is a cancellation point, so a cancelled thread ends here; a loop without one
            // could run on and block the join.
            pause();
        }
        return nullptr;
    }

    TEST(ThreadTest, CancelAndJoin)
    {
        thread_s* thread = thread_start(SleepForever, nullptr);
        ASSERT_NE(nullptr, thread);
        EXPECT_EQ(0, thread_cancel(thread));
        EXPECT_EQ(PTHREAD_CANCELED, thread_result(thread));

        errno = 0;
        EXPECT_EQ(nullptr, thread_result(nullptr));
        EXPECT_EQ(EINVAL, errno);
        EXPECT_GE(thread_hardware_concurrency(), 1u);
    }
}
