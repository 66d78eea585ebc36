#include "BoundTimer.h"
#include "TiedChild.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

// What a load-aware bound allows counts the time that every thread it waited
// on spent waiting for a core, those that ended meanwhile and those of a
// process the program started included, and a wait that never ends still
// fails near its bound. The program runs on one core beside a busy loop of
// another process, so that each of its threads that wants to run waits.
namespace
{
    // How long each worker spins: a few of the ledger's sampling periods.
    constexpr double WORK_SECONDS = 0.06;

    double ThreadCpu()
    {
        timespec cpu = {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
    }

    void Spin(double in_seconds)
    {
        for (const double start = ThreadCpu(); ThreadCpu() - start < in_seconds;)
        {
        }
    }

    // The calling thread's run delay so far, in seconds; negative where the
    // kernel keeps none.
    double OwnRunDelay()
    {
        long long cpu = 0;
        long long delay = -1;
        if (FILE* const file = std::fopen("/proc/thread-self/schedstat", "r"))
        {
            if (2 != std::fscanf(file, "%lld %lld", &cpu, &delay))
            {
                delay = -1;
            }
            std::fclose(file);
        }
        return static_cast<double>(delay) / 1e9;
    }

    class BoundTimerTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            if (OwnRunDelay() < 0)
            {
                GTEST_SKIP() << "the kernel keeps no run delay of a thread";
            }
            // The first core the program may use, for it and the loop; the
            // threads started later inherit it.
            cpu_set_t allowed;
            ASSERT_EQ(0, sched_getaffinity(0, sizeof(allowed), &allowed));
            int core = 0;
            while (!CPU_ISSET(core, &allowed))
            {
                ++core;
            }
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            ASSERT_EQ(0, sched_setaffinity(0, sizeof(one), &one));
            // Not a tied child: its time is no work of the program's.
            m_loop = fork();
            ASSERT_LE(0, m_loop);
            if (0 == m_loop)
            {
                for (;;)
                {
                }
            }
        }

        void TearDown() override
        {
            if (0 < m_loop)
            {
                kill(m_loop, SIGKILL);
                waitpid(m_loop, nullptr, 0);
            }
        }

        pid_t m_loop = -1;
    };

    TEST_F(BoundTimerTest, CountsTheWaitsOfThreadsThatEnded)
    {
        const VireoTest::BoundTimer timer;
        double waited = 0;
        for (int i = 0; i < 5; ++i)
        {
            std::thread worker([&waited] {
                Spin(WORK_SECONDS);
                waited += OwnRunDelay();
            });
            worker.join();
        }
        ASSERT_LT(WORK_SECONDS, waited) << "beside the loop, each worker waited for the core";
        // All but what the ledger could not see of each worker's last
        // sampling period.
        EXPECT_LT(waited / 2, timer.RunDelay()) << timer.Account(0);
        EXPECT_LT(5 * WORK_SECONDS * 0.9, timer.Cpu()) << timer.Account(0);
    }

    TEST_F(BoundTimerTest, CountsTheTimeOfAProcessTheProgramStarted)
    {
        const VireoTest::BoundTimer timer;
        std::string error;
        const pid_t child = VireoTest::StartTiedChild(
            { "python3", "-c",
              "import time\nstart = time.process_time()\nwhile time.process_time() - start < 0.3: pass" },
            "", SIGKILL, error);
        ASSERT_LT(0, child) << error;
        // Ended but not yet reaped, its figures stay readable.
        siginfo_t ended = {};
        ASSERT_EQ(0, waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT));
        const double cpu = timer.Cpu();
        const double delay = timer.RunDelay();
        waitpid(child, nullptr, 0);
        EXPECT_LT(0.27, cpu) << timer.Account(0);
        EXPECT_LT(0.1, delay) << "beside the loop, it waited for the core: " << timer.Account(0);
    }

    TEST_F(BoundTimerTest, AWaitForBytesThatNeverComeFailsNearItsBound)
    {
        int silent[2];
        ASSERT_EQ(0, pipe(silent));
        const VireoTest::BoundTimer timer;
        pollfd reading = { silent[0], POLLIN, 0 };
        EXPECT_EQ(0, poll(&reading, 1, 1000));
        const testing::AssertionResult within = timer.Within(0.25);
        close(silent[0]);
        close(silent[1]);
        ASSERT_FALSE(within);
        // The figures, in seconds: the wait, and what was allowed of what.
        const std::string figures = within.message();
        EXPECT_EQ(0U, figures.find("took 1.")) << figures;
        EXPECT_NE(std::string::npos, figures.find(" s are allowed: the bound and its slack 0.250 s, 3 times ")) << figures;
        EXPECT_NE(std::string::npos, figures.find(" s of CPU time and ")) << figures;
        EXPECT_NE(std::string::npos, figures.find(" s waiting for a core")) << figures;
        EXPECT_GT(0.6, timer.Allowed(0.25)) << figures;
    }
}
