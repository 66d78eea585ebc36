/*
 * Runs the pipe_* and udp_* calls against real sockets, with the socket files of each PipeTest
 * kept in a temporary directory of its own. PipeTest sets up the base fixture first and then makes
 * the directory; teardown removes the directory before the base fixture ends. The path tests go
 * from bind through connect and accept to transfer, then cover paths that must be refused.
 * Failures are checked by return value and often by errno, which is cleared beforehand so that an
 * old value cannot match.
 */
#include "tools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "SockLayerFixture.h"

using namespace Vireo;

namespace
{
    class PipeTest : public SockLayerTest
    {
    protected:
        void SetUp() override
        {
            SockLayerTest::SetUp();
            // mkdtemp overwrites the six X characters in place, so the pattern has to be a
            // writable array and not a string literal.
            char pattern[] = "/tmp/vireo-pipe-XXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            m_directory = pattern;
        }

        void TearDown() override
        {
            rmpath(m_directory.c_str());
            SockLayerTest::TearDown();
        }

        std::string m_directory;
    };

    TEST_F(PipeTest, BindConnectAcceptAndTransfer)
    {
        const std::string path = m_directory + "/p";
        // A stale socket file from an earlier listener is replaced.
        const int stale = pipe_bind(path.c_str());
        ASSERT_GE(stale, 0);
        pipe_close(stale);
        const int listener = pipe_bind(path.c_str());
        ASSERT_GE(listener, 0) << errno;

        const int client = pipe_connect(path.c_str());
        ASSERT_GE(client, 0) << errno;
        const int server = pipe_accept(listener);
        ASSERT_GE(server, 0);
        EXPECT_EQ(3, pipe_send(client, "abc", 3));
        // The three bytes are already queued at this point, so the server end must report ready
        // within the timeout.
        EXPECT_EQ(1, pipe_ready(server, 1));
        char buffer[8];
        EXPECT_EQ(3, pipe_recv(server, buffer, sizeof(buffer)));
        EXPECT_EQ("abc", std::string(buffer, 3));
        for (int fd : { client, server, listener })
        {
            EXPECT_EQ(0, pipe_close(fd));
        }
    }

    TEST_F(PipeTest, PathsThatCannotServe)
    {
        const std::string file = m_directory + "/regular";
        std::ofstream(file) << "data";
        errno = 0;
        EXPECT_EQ(-1, pipe_connect(file.c_str()));
        EXPECT_EQ(EINVAL, errno);
        // A file that is not a socket is the caller's data: it stays.
        EXPECT_EQ(-1, pipe_bind(file.c_str()));
        struct stat status;
        EXPECT_EQ(0, stat(file.c_str(), &status));
        EXPECT_TRUE(S_ISREG(status.st_mode));

        errno = 0;
        EXPECT_EQ(-1, pipe_connect((m_directory + "/missing").c_str()));
        EXPECT_EQ(EINVAL, errno);

        // The stem counts towards each length, so the whole path is exactly 107, 108 or 109
        // characters long. A Linux socket address has 108 bytes for the path; pipe_bind refuses
        // 107 as well, and 106 is the longest path tested that binds.
        const std::string stem = m_directory + "/";
        for (size_t length : { size_t(107), size_t(108), size_t(109) })
        {
            SCOPED_TRACE(length);
            const std::string path = stem + std::string(length - stem.size(), 'x');
            EXPECT_EQ(-1, pipe_bind(path.c_str()));
        }
        const std::string fits = stem + std::string(106 - stem.size(), 'y');
        const int listener = pipe_bind(fits.c_str());
        EXPECT_GE(listener, 0) << errno;
        pipe_close(listener);
    }

    TEST_F(PipeTest, PairsAndDescriptorPassing)
    {
        int pair[2];
        ASSERT_EQ(0, unpipe(pair));
        EXPECT_EQ(2, pipe_send(pair[1], "hi", 2));
        char buffer[4];
        EXPECT_EQ(2, pipe_recv(pair[0], buffer, sizeof(buffer)));
        EXPECT_EQ("hi", std::string(buffer, 2));
        pipe_close(pair[0]);
        pipe_close(pair[1]);

        // A null result array fails with EINVAL, while passing descriptors in either direction
        // reports ENOSYS.
        errno = 0;
        EXPECT_EQ(-1, unpipe(nullptr));
        EXPECT_EQ(EINVAL, errno);
        int fd = -1;
        errno = 0;
        EXPECT_EQ(-1, pipe_recvfd(0, &fd, buffer, sizeof(buffer)));
        EXPECT_EQ(ENOSYS, errno);
        errno = 0;
        EXPECT_EQ(-1, pipe_sendfd(0, 0, "x", 1));
        EXPECT_EQ(ENOSYS, errno);
    }

    TEST_F(PipeTest, UdpOverLoopback)
    {
        // Port 0 lets the kernel choose a free port, which BoundPort then reads back for the
        // sender to aim at.
        const int receiver = udp_bind("127.0.0.1", 0);
        ASSERT_GE(receiver, 0);
        const int port = BoundPort(receiver);
        const int sender = udp_open(UDP4);
        ASSERT_GE(sender, 0);
        int senderPort = -1;

        EXPECT_EQ(5, udp_send(sender, "hello", 5, "127.0.0.1", port));
        char buffer[16];
        char ip[SOCK_IP_SIZE] = "";
        int fromPort = 0;
        EXPECT_EQ(5, udp_recv(receiver, buffer, sizeof(buffer), ip, &fromPort));
        EXPECT_EQ("hello", std::string(buffer, 5));
        EXPECT_STREQ("127.0.0.1", ip);
        // The sender was never bound, so it has a local port only once its first datagram has gone
        // out; asking earlier would not give the number that the receiver saw.
        EXPECT_EQ(0, sock_addr(sender, nullptr, &senderPort, nullptr, 0));
        EXPECT_EQ(senderPort, fromPort);

        EXPECT_EQ(2, udp_send(sender, "hi", 2, "127.0.0.1", port));
        EXPECT_EQ(2, udp_recv(receiver, buffer, sizeof(buffer), nullptr, nullptr));

        ASSERT_EQ(0, sock_setopt(receiver, SOCK_NOWAIT, 1));
        errno = 0;
        // Both datagrams have been read, so the queue is empty: a non-blocking receive answers -2
        // here, distinct from the -1 of the failing calls below.
        EXPECT_EQ(-2, udp_recv(receiver, buffer, sizeof(buffer), nullptr, nullptr));
        EXPECT_EQ(-1, udp_send(sender, "x", 1, nullptr, port));
        EXPECT_EQ(-1, udp_bind(nullptr, 0));
        sock_close(sender);
        sock_close(receiver);
    }

    TEST(UdpDeathTest, OnlyDatagramTypesOpen)
    {
        // This test has no fixture, so it pairs sock_init and sock_exit itself. The expected text
        // is a regex, hence the escaped bars.
        sock_init();
        EXPECT_DEATH(udp_open(TCP4), "type == UDP4 \\|\\| type == UDP6");
        sock_exit();
    }
}
