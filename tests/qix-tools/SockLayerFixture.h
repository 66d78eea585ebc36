#ifndef VIREO_TESTS_QIX_SOCKLAYERFIXTURE_H
#define VIREO_TESTS_QIX_SOCKLAYERFIXTURE_H

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstring>
#include <set>
#include <string>

#include "tools.h"

// Every test of the socket layer runs between a sock_init and its sock_exit,
// so that the layer is uninitialised again between tests.
class SockLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Vireo::sock_init();
    }

    void TearDown() override
    {
        Vireo::sock_exit();
    }

    // The port a socket is bound to.
    static int BoundPort(int in_socket)
    {
        int port = -1;
        EXPECT_EQ(0, Vireo::sock_addr(in_socket, nullptr, &port, nullptr, 0));
        return port;
    }

    // A loopback port that nothing listens on (bound and released again).
    static int ClosedPort()
    {
        const int listener = Vireo::sock_bind("127.0.0.1", 0);
        const int port = BoundPort(listener);
        Vireo::sock_close(listener);
        return port;
    }

    // The descriptors open in this process.
    static std::set<int> OpenDescriptors()
    {
        std::set<int> result;
        DIR* directory = opendir("/proc/self/fd");
        if (!directory)
        {
            return result;
        }
        const int own = dirfd(directory);
        while (const struct dirent* entry = readdir(directory))
        {
            if ('.' != entry->d_name[0])
            {
                const int fd = std::stoi(entry->d_name);
                if (fd != own)
                {
                    result.insert(fd);
                }
            }
        }
        closedir(directory);
        return result;
    }
};

#endif
