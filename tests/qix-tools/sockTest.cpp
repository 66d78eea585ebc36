/*
 * Tests the socket option, transfer, error and start-up calls from tools.h against real kernel
 * sockets. Most tests set an option through sock_setopt, then read it back through sock_getopt or
 * straight from the system, so a wrong translation shows on either side. Descriptors go into
 * m_sockets, which TearDown closes, so a test that closes one itself must also take it out of the
 * list. The last two tests use no fixture, because they check what happens before the layer is
 * initialised and after its last exit.
 */
#include "tools.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "SockLayerFixture.h"

using namespace Vireo;

namespace
{
    class SockCoreTest : public SockLayerTest
    {
    protected:
        void TearDown() override
        {
            // Descriptors are closed before the base TearDown runs, so none outlives the fixture's
            // own clean-up.
            for (int fd : m_sockets)
            {
                close(fd);
            }
            SockLayerTest::TearDown();
        }

        int Tcp()
        {
            const int fd = socket(AF_INET, SOCK_STREAM, 0);
            m_sockets.push_back(fd);
            return fd;
        }

        static int TcpInt(int in_fd, int in_option)
        {
            // If getsockopt fails, the caller gets this -1 along with a recorded failure, and the
            // test carries on.
            int value = -1;
            socklen_t length = sizeof(value);
            EXPECT_EQ(0, getsockopt(in_fd, IPPROTO_TCP, in_option, &value, &length));
            return value;
        }

        std::vector<int> m_sockets;
    };

    TEST_F(SockCoreTest, KeepAliveSplitsTheSecondsIntoDelayIntervalAndCount)
    {
        const int probe = Tcp();
        // The 700 second case below expects interval 75 and count 9 from the system, so the test
        // is skipped where a fresh socket reports other values.
        if ((75 != TcpInt(probe, TCP_KEEPINTVL)) || (9 != TcpInt(probe, TCP_KEEPCNT)))
        {
            GTEST_SKIP() << "the system's keep-alive defaults are not interval 75, count 9";
        }
        // Delay plus count times interval gives back the seconds: 25 + 9 * 75 = 700, 3 + 9 * 3 =
        // 30 and 1 + 4 * 1 = 5. The last case lowers the count because the interval cannot go
        // below one second.
        const struct
        {
            int seconds;
            int delay;
            int interval;
            int count;
        } cases[] = { { 700, 25, 75, 9 }, { 30, 3, 3, 9 }, { 5, 1, 1, 4 } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.seconds);
            const int fd = Tcp();
            ASSERT_EQ(0, sock_setopt(fd, SOCK_KEEPALIVE, c.seconds));
            EXPECT_EQ(c.delay, TcpInt(fd, TCP_KEEPIDLE));
            EXPECT_EQ(c.interval, TcpInt(fd, TCP_KEEPINTVL));
            EXPECT_EQ(c.count, TcpInt(fd, TCP_KEEPCNT));
            EXPECT_EQ(c.delay + c.count * c.interval, sock_getopt(fd, SOCK_KEEPALIVE));
        }
        // Keep-alive is switched on first, so that the 0 read back comes from switching it off and
        // not from a new socket's default.
        const int off = Tcp();
        ASSERT_EQ(0, sock_setopt(off, SOCK_KEEPALIVE, 700));
        ASSERT_EQ(0, sock_setopt(off, SOCK_KEEPALIVE, 0));
        EXPECT_EQ(0, sock_getopt(off, SOCK_KEEPALIVE));
    }

    TEST_F(SockCoreTest, OptionsOutsideTheTableAndTheUnimplementedOne)
    {
        const int fd = Tcp();
        EXPECT_EQ(0, sock_getopt(fd, SOCK_LOOPBACK_FAST_PATH));
        EXPECT_EQ(0, sock_setopt(fd, SOCK_LOOPBACK_FAST_PATH, 1));
        // No system call: even a descriptor that is not open succeeds.
        EXPECT_EQ(0, sock_setopt(-1, SOCK_LOOPBACK_FAST_PATH, 1));

        // One past the last option, since sockoptname still knows 14.
        const SOCK_OPT beyond = static_cast<SOCK_OPT>(15);
        errno = 0;
        EXPECT_EQ(-1, sock_getopt(fd, beyond));
        EXPECT_EQ(EINVAL, errno);
        errno = 0;
        EXPECT_EQ(-1, sock_setopt(fd, beyond, 1));
        EXPECT_EQ(EINVAL, errno);
        errno = 0;
        // A negative descriptor gives EINVAL here, not the EBADF that the kernel reports for a
        // descriptor that is not open.
        EXPECT_EQ(-1, sock_getopt(-1, SOCK_NODELAY));
        EXPECT_EQ(EINVAL, errno);
    }

    TEST_F(SockCoreTest, GroupOptionsTakeOneByte)
    {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        m_sockets.push_back(fd);
        errno = 0;
        // 256 and -1 lie just outside the range of one byte. They must be refused rather than cut
        // down, as 256 would turn into 0.
        EXPECT_EQ(-1, sock_setopt(fd, SOCK_MUCAST_TTL, 256));
        EXPECT_EQ(EINVAL, errno);
        errno = 0;
        EXPECT_EQ(-1, sock_setopt(fd, SOCK_MUCAST_LOOP, -1));
        EXPECT_EQ(EINVAL, errno);
        ASSERT_EQ(0, sock_setopt(fd, SOCK_MUCAST_TTL, 255));
        EXPECT_EQ(255, sock_getopt(fd, SOCK_MUCAST_TTL));
    }

    TEST_F(SockCoreTest, FlagOptionsFollowTheDescriptorFlags)
    {
        const int fd = Tcp();
        // All cases share one descriptor and run in order. Both descriptor flags are set and then
        // cleared, which the two fcntl checks after the loop rely on.
        const struct
        {
            SOCK_OPT option;
            int value;
        } cases[] = { { SOCK_NOWAIT, 1 }, { SOCK_NOWAIT, 0 }, { SOCK_EXCLOSE, 1 },
                      { SOCK_EXCLOSE, 0 }, { SOCK_NODELAY, 1 }, { SOCK_REUSEADDR, 1 },
                      { SOCK_LINGER, 7 }, { SOCK_LINGER, 0 } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(sockoptname(c.option)) + " " + std::to_string(c.value));
            ASSERT_EQ(0, sock_setopt(fd, c.option, c.value));
            EXPECT_EQ(c.value, sock_getopt(fd, c.option));
        }
        EXPECT_EQ(0, fcntl(fd, F_GETFL) & O_NONBLOCK);
        EXPECT_EQ(0, fcntl(fd, F_GETFD) & FD_CLOEXEC);
    }

    TEST_F(SockCoreTest, FlagOptionsOnAClosedDescriptorFailWithItsError)
    {
        // Not made with Tcp(), because the descriptor is closed at once and TearDown must not
        // close its number a second time.
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        close(fd);
        for (SOCK_OPT option : { SOCK_NOWAIT, SOCK_EXCLOSE })
        {
            SCOPED_TRACE(sockoptname(option));
            errno = 0;
            EXPECT_EQ(-1, sock_getopt(fd, option));
            EXPECT_EQ(EBADF, errno);
            errno = 0;
            EXPECT_EQ(-1, sock_setopt(fd, option, 1));
            EXPECT_EQ(EBADF, errno);
        }
    }

    TEST_F(SockCoreTest, TransfersOverAPair)
    {
        int pair[2];
        ASSERT_EQ(0, unpipe(pair));
        m_sockets.assign(pair, pair + 2);
        char buffer[16] = {};

        // Without this the receive on the empty pair would block for good. The result -2 means
        // "nothing yet", apart from -1 for errors and 0 for a closed peer.
        ASSERT_EQ(0, sock_setopt(pair[1], SOCK_NOWAIT, 1));
        errno = 0;
        EXPECT_EQ(-2, sock_recv(pair[1], buffer, sizeof(buffer)));
        EXPECT_EQ(EAGAIN, errno);

        // A blocking socket with nothing to read peeks nothing at once.
        EXPECT_EQ(0, sock_peek(pair[0], buffer, sizeof(buffer), 0));

        EXPECT_EQ(5, sock_send(pair[0], "hello", 5));
        EXPECT_EQ(1, sock_ready(pair[1], 0, 1));
        // The peek leaves the five bytes queued, so the receive after it still gets them and only
        // then is the socket no longer ready.
        EXPECT_EQ(5, sock_peek(pair[1], buffer, sizeof(buffer), 1));
        EXPECT_EQ(5, sock_recv(pair[1], buffer, sizeof(buffer)));
        EXPECT_EQ("hello", std::string(buffer, 5));
        EXPECT_EQ(0, sock_ready(pair[1], 0, 0));

        close(pair[0]);
        // pair[0] is the first entry and already closed, so it leaves the list before TearDown.
        m_sockets.erase(m_sockets.begin());
        EXPECT_EQ(0, sock_recv(pair[1], buffer, sizeof(buffer)));
        // MSG_NOSIGNAL: a send to a gone peer fails and this test lives on.
        errno = 0;
        EXPECT_EQ(-1, sock_send(pair[1], "x", 1));
        EXPECT_TRUE((EPIPE == errno) || (ECONNRESET == errno)) << errno;
    }

    TEST_F(SockCoreTest, ErrorCodesAndTexts)
    {
        const struct
        {
            int error;
            int code;
        } cases[] = { { 0, 0 }, { EAGAIN, -2 }, { EBADF, -1 }, { ECONNREFUSED, -1 } };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.error);
            errno = c.error;
            // Only EAGAIN maps to -2 among these cases, and errno must survive the call so that
            // callers can still report it.
            EXPECT_EQ(c.code, getSockErr());
            EXPECT_EQ(c.error, errno);
        }

        char text[SOCK_ERROR_STRING_SIZE];
        int number = 0;
        errno = ECONNREFUSED;
        sock_error(text, &number);
        EXPECT_EQ(ECONNREFUSED, number);
        EXPECT_STREQ(strerror(ECONNREFUSED), text);
        // Both outputs are optional.
        sock_error(nullptr, nullptr);

        EXPECT_STREQ("KEEPALIVE", sockoptname(0));
        EXPECT_STREQ("LOOPBACK_FAST_PATH", sockoptname(14));
        EXPECT_STREQ("invalid sock_opt", sockoptname(15));
        EXPECT_STREQ(gai_strerror(EAI_NONAME), eai_name(EAI_NONAME));
    }

    TEST_F(SockCoreTest, FlushOfAnUncorkedSocketDoesNothing)
    {
        const int fd = Tcp();
        EXPECT_EQ(0, sock_flush(fd));
        ASSERT_EQ(0, sock_setopt(fd, SOCK_CORK, 1));
        // Flushing a corked socket leaves the cork in place, as the option still reads 1
        // afterwards.
        EXPECT_EQ(0, sock_flush(fd));
        EXPECT_EQ(1, sock_getopt(fd, SOCK_CORK));
    }

    TEST(SockInitDeathTest, CallsOutsideTheLayerEndTheProcess)
    {
        // EXPECT_DEATH runs its statement in a child process, so the test program itself survives
        // and its own initialisation count stays at zero.
        EXPECT_DEATH(sock_close(-1), "sock not initialized!");
        EXPECT_DEATH(sock_exit(), "Assertion failed");
    }

    TEST(SockInitTest, InitialisationIsCounted)
    {
        // The count goes 1, 2, 1, so sock_close still works after the first exit. The second exit
        // brings it to 0 and the same call ends the process.
        sock_init();
        sock_init();
        sock_exit();
        sock_close(-1);
        sock_exit();
        EXPECT_DEATH(sock_close(-1), "sock not initialized!");
    }
}
