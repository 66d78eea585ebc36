// Fills the descriptor table below FD_SETSIZE, which no other test of the
// same process may see: a program of its own.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <sys/select.h>

#include <vector>

#include "DriverIamSupport/WEBServer.h"
#include "support/Watchdog.h"

// A listening descriptor the read set of select cannot hold is refused rather
// than written past the set: the listener never reports itself listening.
TEST(WEBServerDescriptorTest, DescriptorAboveTheSelectSetIsRefused)
{
    rlimit limit;
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &limit));
    if (limit.rlim_max < static_cast<rlim_t>(FD_SETSIZE + 16))
    {
        GTEST_SKIP() << "the descriptor limit is below " << FD_SETSIZE;
    }
    const rlimit saved = limit;
    limit.rlim_cur = limit.rlim_max;
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &limit));

    std::vector<int> filler;
    for (;;)
    {
        const int descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);
        ASSERT_NE(-1, descriptor);
        filler.push_back(descriptor);
        if (descriptor >= FD_SETSIZE - 1)
        {
            break;
        }
    }

    // The listener's socket gets the next free descriptor, one the set cannot hold.
    const int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, FD_SETSIZE);
    close(probe);

    const VireoTest::Watchdog watchdog("a listener that cannot watch its socket",
                                       std::chrono::seconds(5) + VireoTest::BOUND_MARGIN);
    WEBServer server(nullptr, "xyz", "0", "5");
    server.LaunchServer();
    server.Join();
    EXPECT_FALSE(server.IsListening());
    EXPECT_TRUE(server.IsTimeout());

    for (const int descriptor : filler)
    {
        close(descriptor);
    }
    setrlimit(RLIMIT_NOFILE, &saved);
}
