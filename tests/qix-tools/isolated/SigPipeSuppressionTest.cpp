// SIGPIPE suppression changes the signal mask and, when it fails, the signal
// kills the process: a program of its own, with a counting handler installed.

#include "tools.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

using namespace Vireo;

namespace
{
    // Atomic because the signal handler changes it while test code reads it.
    std::atomic<int> g_delivered(0);

    void CountSigPipe(int)
    {
        ++g_delivered;
    }

    // With a null set, pthread_sigmask ignores its first argument and just reports the calling
    // thread's mask, so asking changes nothing.
    bool IsBlocked()
    {
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        return 1 == sigismember(&mask, SIGPIPE);
    }

    // A raised signal shows up here only while it is blocked; once delivered or consumed it is no
    // longer pending.
    bool IsPending()
    {
        sigset_t pending;
        sigpending(&pending);
        return 1 == sigismember(&pending, SIGPIPE);
    }

    // Sends to a peer that is gone, without MSG_NOSIGNAL: the kernel raises
    // SIGPIPE.
    void RaiseSigPipeByWriting()
    {
        int fds[2];
        ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, fds));
        close(fds[0]);
        EXPECT_EQ(-1, send(fds[1], "x", 1, 0));
        EXPECT_EQ(EPIPE, errno);
        close(fds[1]);
    }

    class SigPipeTest : public ::testing::Test
    {
    protected:
        // The counting handler replaces the default action, which would end the process, so a
        // signal that slips through becomes a count the test can check. The old action is kept in
        // m_previous for TearDown.
        void SetUp() override
        {
            sock_init();
            struct sigaction action;
            memset(&action, 0, sizeof(action));
            action.sa_handler = CountSigPipe;
            sigemptyset(&action.sa_mask);
            ASSERT_EQ(0, sigaction(SIGPIPE, &action, &m_previous));
            g_delivered = 0;
        }

        void TearDown() override
        {
            sigaction(SIGPIPE, &m_previous, nullptr);
            sock_exit();
        }

        struct sigaction m_previous;
    };

    TEST_F(SigPipeTest, NestedRegionsBlockOnceAndConsumeTheSignal)
    {
        sigset_t before;
        ASSERT_EQ(0, pthread_sigmask(SIG_BLOCK, nullptr, &before));
        ASSERT_FALSE(IsBlocked());

        ASSERT_EQ(0, suppress_epipe_if_needed());
        EXPECT_TRUE(IsBlocked());
        ASSERT_EQ(0, suppress_epipe_if_needed());
        // Raised inside the inner region, so the signal has to stay pending across the inner end
        // and be dealt with by the outer one.
        RaiseSigPipeByWriting();
        EXPECT_TRUE(IsPending());
        ASSERT_EQ(0, unsuppress_epipe_if_needed());
        // The inner end changes nothing.
        EXPECT_TRUE(IsBlocked());
        EXPECT_TRUE(IsPending());
        ASSERT_EQ(0, unsuppress_epipe_if_needed());

        // The outer end has to consume the pending signal before it unblocks SIGPIPE. In the other
        // order the handler would run and the count would be 1.
        EXPECT_FALSE(IsPending());
        EXPECT_EQ(0, g_delivered.load());
        sigset_t after;
        ASSERT_EQ(0, pthread_sigmask(SIG_BLOCK, nullptr, &after));
        for (int signal = 1; signal < NSIG; ++signal)
        {
            ASSERT_EQ(sigismember(&before, signal), sigismember(&after, signal)) << signal;
        }

        // Outside a region the handler sees the signal again.
        RaiseSigPipeByWriting();
        EXPECT_EQ(1, g_delivered.load());
    }

    // The outer end must restore the caller's mask, not simply unblock, while still consuming the
    // signal raised in the region.
    TEST_F(SigPipeTest, AMaskThatAlreadyBlockedStaysBlocked)
    {
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGPIPE);
        ASSERT_EQ(0, pthread_sigmask(SIG_BLOCK, &block, nullptr));
        ASSERT_EQ(0, suppress_epipe_if_needed());
        RaiseSigPipeByWriting();
        ASSERT_EQ(0, unsuppress_epipe_if_needed());
        EXPECT_TRUE(IsBlocked());
        EXPECT_FALSE(IsPending());
        // A signal left pending would be delivered during this call, so the zero count afterwards
        // confirms it was consumed.
        ASSERT_EQ(0, pthread_sigmask(SIG_UNBLOCK, &block, nullptr));
        EXPECT_EQ(0, g_delivered.load());
    }

    TEST_F(SigPipeTest, AnUnbalancedEndEndsTheProcess)
    {
        // The call runs in a child process, and the text is a regular expression matched against
        // the child's standard error.
        EXPECT_DEATH(unsuppress_epipe_if_needed(), "succeeded && state && state->RefCount");
    }
}
