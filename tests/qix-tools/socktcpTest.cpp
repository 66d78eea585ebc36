/*
 * Exercises the TCP side of the socket layer over loopback: bind, connect, accept, socket options,
 * address queries, names and the dump. Tests pass new descriptors through Keep, which records them
 * so that TearDown can close them even when an assertion ends the test early. The parallel connect
 * tests compare the set of open descriptors before and after a call to show that no attempt leaves
 * one behind. Tests that depend on IPv6, on a second localhost address or on the hosts file skip
 * themselves when the machine lacks it.
 */
#include "tools.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "SockLayerFixture.h"

using namespace Vireo;

namespace
{
    class TcpTest : public SockLayerTest
    {
    protected:
        // The recorded sockets are closed before the base fixture is torn down, while the socket
        // layer is still up. A test must not close a kept descriptor itself, or its number would
        // be closed twice.
        void TearDown() override
        {
            for (int fd : m_sockets)
            {
                sock_close(fd);
            }
            SockLayerTest::TearDown();
        }

        // Returns its argument unchanged, so a call can be wrapped where it stands. A negative
        // result is passed on for the test to judge but not recorded, since there is nothing to
        // close.
        int Keep(int in_socket)
        {
            if (in_socket >= 0)
            {
                m_sockets.push_back(in_socket);
            }
            return in_socket;
        }

        // Sends a byte each way between the two ends of a connection.
        static void ExpectRoundTrip(int in_client, int in_server)
        {
            char byte = 0;
            // A failed ASSERT here leaves only this helper; the calling test goes on.
            ASSERT_EQ(4, sock_send(in_client, "ping", 4));
            char buffer[8];
            ASSERT_EQ(4, sock_recv(in_server, buffer, sizeof(buffer)));
            EXPECT_EQ("ping", std::string(buffer, 4));
            ASSERT_EQ(1, sock_send(in_server, "!", 1));
            ASSERT_EQ(1, sock_recv(in_client, &byte, 1));
            EXPECT_EQ('!', byte);
        }

        static bool IsCloseOnExec(int in_socket)
        {
            return 0 != (fcntl(in_socket, F_GETFD) & FD_CLOEXEC);
        }

        // Whether the machine's name is answered by the hosts file, so that
        // describing a wildcard address never asks a name server.
        static bool HostNameIsLocal()
        {
            // The array is zeroed and gethostname is told of one byte less, so the name stays
            // terminated even when it is cut off.
            char name[256] = {};
            if (gethostname(name, sizeof(name) - 1))
            {
                return false;
            }
            std::ifstream hosts("/etc/hosts");
            std::string line;
            while (std::getline(hosts, line))
            {
                std::istringstream words(line.substr(0, line.find('#')));
                std::string word;
                words >> word;
                while (words >> word)
                {
                    if (word == name)
                    {
                        return true;
                    }
                }
            }
            return false;
        }

        std::vector<int> m_sockets;
    };

    TEST_F(TcpTest, LoopbackConnectionRoundTrip)
    {
        const int listener = Keep(sock_bind("127.0.0.1", 0));
        ASSERT_GE(listener, 0);
        const int port = BoundPort(listener);
        ASSERT_GT(port, 0);
        EXPECT_EQ(TCP4, sock_type(listener));

        const int client = Keep(sock_connect("127.0.0.1", port, 0));
        ASSERT_GE(client, 0);
        const int server = Keep(sock_accept(listener));
        ASSERT_GE(server, 0);
        ExpectRoundTrip(client, server);

        for (int fd : { listener, client, server })
        {
            EXPECT_TRUE(IsCloseOnExec(fd)) << fd;
        }
        // A plain connect turns off the delay of small writes and leaves the socket blocking.
        EXPECT_EQ(1, sock_getopt(client, SOCK_NODELAY));
        EXPECT_EQ(0, sock_getopt(client, SOCK_NOWAIT));

        char ip[SOCK_IP_SIZE] = "";
        int peerPort = 0;
        char name[256] = "";
        EXPECT_EQ(0, sock_peer(server, ip, &peerPort, nullptr, 0));
        EXPECT_STREQ("127.0.0.1", ip);
        int clientPort = 0;
        // The client's own port, as the client sees it, must be the peer port that the server saw.
        EXPECT_EQ(0, sock_addr(client, nullptr, &clientPort, nullptr, 0));
        EXPECT_EQ(clientPort, peerPort);
        EXPECT_EQ(0, sock_peer(client, ip, &peerPort, name, sizeof(name)));
        EXPECT_EQ(port, peerPort);
        EXPECT_STRNE("", name);
    }

    TEST_F(TcpTest, ClosedPortIsRefused)
    {
        const int port = ClosedPort();
        errno = 0;
        EXPECT_EQ(-1, sock_connect("127.0.0.1", port, 0));
        EXPECT_EQ(ECONNREFUSED, errno);
        EXPECT_EQ(-1, sock_connect(nullptr, port, 0));
    }

    TEST_F(TcpTest, NoWaitConnectReturnsANonBlockingSocket)
    {
        const int listener = Keep(sock_bind("127.0.0.1", 0));
        const int client = Keep(sock_connect("127.0.0.1", BoundPort(listener), 1));
        ASSERT_GE(client, 0);
        EXPECT_EQ(1, sock_getopt(client, SOCK_NOWAIT));
        // A non-blocking connect may still be under way when it returns. Waiting until the socket
        // is writable ends that, and only then does a pending error of 0 mean that the connection
        // was made.
        EXPECT_EQ(1, sock_ready(client, 1, 5));
        EXPECT_EQ(0, sock_getopt(client, SOCK_ERRNO));
    }

    TEST_F(TcpTest, ParallelConnectReturnsABlockingConnection)
    {
        const int listener = Keep(sock_bind("127.0.0.1", 0));
        // Taken after the listener exists, so the one descriptor that may be added is the returned
        // client. Anything else sock_connects opened on the way must be closed again.
        const std::set<int> before = OpenDescriptors();
        const int client = Keep(sock_connects("127.0.0.1", BoundPort(listener), 0));
        ASSERT_GE(client, 0);
        EXPECT_EQ(0, sock_getopt(client, SOCK_NOWAIT));
        std::set<int> expected = before;
        expected.insert(client);
        EXPECT_EQ(expected, OpenDescriptors());
        const int server = Keep(sock_accept(listener));
        ExpectRoundTrip(client, server);
    }

    TEST_F(TcpTest, ParallelConnectToARefusedAddressFails)
    {
        const int port = ClosedPort();
        // Every attempt fails here, so the set of descriptors must come back unchanged.
        const std::set<int> before = OpenDescriptors();
        errno = 0;
        EXPECT_EQ(-1, sock_connects("127.0.0.1", port, 5));
        EXPECT_EQ(ECONNREFUSED, errno);
        EXPECT_EQ(before, OpenDescriptors());
    }

    TEST_F(TcpTest, ParallelConnectSkipsARefusedAddressForOneThatListens)
    {
        const int listener = Keep(sock_bind("127.0.0.1", 0));
        const int port = BoundPort(listener);
        char ips[256];
        if (host_ips("localhost", port, ips, sizeof(ips), 9) < 2)
        {
            GTEST_SKIP() << "the resolver gives localhost one address (" << ips
                         << "): no refused address to pass over";
        }
        const std::set<int> before = OpenDescriptors();
        const int client = Keep(sock_connects("localhost", port, 5));
        ASSERT_GE(client, 0) << errno;
        EXPECT_EQ(0, sock_getopt(client, SOCK_NOWAIT));
        char ip[SOCK_IP_SIZE];
        int peerPort = 0;
        EXPECT_EQ(0, sock_peer(client, ip, &peerPort, nullptr, 0));
        EXPECT_STREQ("127.0.0.1", ip);
        std::set<int> expected = before;
        expected.insert(client);
        EXPECT_EQ(expected, OpenDescriptors());
        // The accept runs while the arguments are evaluated, before the round trip starts. It
        // finds the connection already waiting in the listener's queue.
        ExpectRoundTrip(client, Keep(sock_accept(listener)));
    }

    TEST_F(TcpTest, BindNeedsAHost)
    {
        EXPECT_EQ(-1, sock_bind(nullptr, 0));
        EXPECT_EQ(-1, sock_bind("", 0));
    }

    TEST_F(TcpTest, TheIpv6WildcardAcceptsBothFamilies)
    {
        const int listener = Keep(sock_bind("::", 0, true));
        if (listener < 0)
        {
            GTEST_SKIP() << "no IPv6 here: " << strerror(errno);
        }
        EXPECT_EQ(TCP6, sock_type(listener));
        const int port = BoundPort(listener);
        // An IPv4 client reaches the IPv6 listener, so the listener must not be limited to IPv6.
        const int v4 = Keep(sock_connect("127.0.0.1", port, 0));
        ASSERT_GE(v4, 0);
        ExpectRoundTrip(v4, Keep(sock_accept(listener)));
        const int v6 = Keep(sock_connect("::1", port, 0));
        if (v6 < 0)
        {
            GTEST_SKIP() << "no IPv6 loopback here: " << strerror(errno);
        }
        EXPECT_EQ(TCP6, sock_type(v6));
        ExpectRoundTrip(v6, Keep(sock_accept(listener)));
    }

    TEST_F(TcpTest, AWildcardAddressDescribesTheMachine)
    {
        if (!HostNameIsLocal())
        {
            GTEST_SKIP() << "the machine's name is not in the hosts file";
        }
        const int listener = Keep(sock_bind("0.0.0.0", 0));
        ASSERT_GE(listener, 0);
        char ip[SOCK_IP_SIZE] = "";
        char name[256] = "";
        EXPECT_EQ(0, sock_addr(listener, ip, nullptr, name, sizeof(name)));
        EXPECT_STRNE("0.0.0.0", ip);
        EXPECT_STRNE("", ip);
        const std::string canonical = name;
        // The name must have at least two characters, or the two-byte buffer below would hold it
        // whole and nothing would be cut.
        ASSERT_GT(canonical.size(), 1u);

        // The third character is a guard. With a size of 2 and a name such as "box", the buffer
        // must become 'b', the terminator, 'S': cut off and terminated, with no write past the
        // given size. The call still returns 0 and reports the cut through errno alone.
        char shortName[3] = { 'S', 'S', 'S' };
        errno = 0;
        EXPECT_EQ(0, sock_addr(listener, nullptr, nullptr, shortName, 2));
        EXPECT_EQ(ENAMETOOLONG, errno);
        EXPECT_EQ(canonical.substr(0, 1), shortName);
        EXPECT_EQ('S', shortName[2]);
    }

    TEST_F(TcpTest, SocketKindsAndTheirNames)
    {
        EXPECT_EQ(SOCK_TYPE_INVALID, sock_type(-1));
        const int udp = Keep(udp_open(UDP4));
        EXPECT_EQ(UDP4, sock_type(udp));
        int pair[2];
        ASSERT_EQ(0, unpipe(pair));
        Keep(pair[0]);
        Keep(pair[1]);
        // The ends of an unpipe pair are sockets too, but neither UDP nor TCP, so they have no
        // valid type here.
        EXPECT_EQ(SOCK_TYPE_INVALID, sock_type(pair[0]));

        // The numbers are cast to the enum so that values outside the named kinds, here 5, can be
        // tried as well.
        const struct
        {
            int type;
            const char* name;
        } cases[] = { { -1, "INVALID" }, { 0, "UDP4" }, { 1, "UDP6" },
                      { 2, "TCP4" },     { 3, "TCP6" }, { 5, "UNKNOWN" } };
        for (const auto& c : cases)
        {
            EXPECT_STREQ(c.name, sock_typename(static_cast<SOCK_TYPE>(c.type))) << c.type;
        }
    }

    TEST_F(TcpTest, DumpListsTheSocketsOfARange)
    {
        const int listener = Keep(sock_bind("127.0.0.1", 0));
        const int port = BoundPort(listener);
        FILE* out = tmpfile();
        ASSERT_NE(nullptr, out);
        sock_dump(out, listener, listener);
        sock_dump(out, listener, listener - 1);
        sock_dump(out, 0, -1);
        // Going back to the start also makes the change from writing to reading that a stdio
        // stream requires.
        rewind(out);
        char line[2048] = "";
        ASSERT_NE(nullptr, fgets(line, sizeof(line), out));
        char expected[64];
        snprintf(expected, sizeof(expected), "%3u: 127.0.0.1:%d ", listener, port);
        EXPECT_EQ(0, strncmp(expected, line, strlen(expected))) << line;
        EXPECT_NE(nullptr, strstr(line, " >> ")) << line;
        // The whole-range dump shows the listener again.
        bool again = false;
        // Lines of other descriptors may come first, so the rest of the file is searched for the
        // same beginning.
        while (fgets(line, sizeof(line), out))
        {
            again = again || (0 == strncmp(expected, line, strlen(expected)));
        }
        EXPECT_TRUE(again);
        fclose(out);
    }
}
