/*
 * Tests the socket watcher: which sockets it reports as readable, writable or failed, and how
 * often. A steady socket is reported as long as it is ready; an unsteady one is reported once for
 * each swatch_need. SetUp creates the watcher, Get polls it into the fixture's lists, and TearDown
 * closes what the watcher still lists as well as what the tests put in m_others. A descriptor must
 * therefore be known to just one of the two when a test ends.
 */
#include "tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SockLayerFixture.h"

using namespace Vireo;

namespace
{
    class SwatchTest : public SockLayerTest
    {
    protected:
        void SetUp() override
        {
            SockLayerTest::SetUp();
            m_watcher = swatch_create();
            ASSERT_NE(nullptr, m_watcher);
        }

        void TearDown() override
        {
            std::vector<int> sockets;
            // The sockets have to be listed before the watcher is destroyed, since the list comes
            // from it. They are closed after that.
            swatch_socks(m_watcher, sockets);
            swatch_destroy(m_watcher);
            for (int fd : sockets)
            {
                sock_close(fd);
            }
            for (int fd : m_others)
            {
                sock_close(fd);
            }
            SockLayerTest::TearDown();
        }

        // Each call replaces the contents of the three lists, so a test sees only what the latest
        // poll found.
        int Get(int in_wait)
        {
            return swatch_get(m_watcher, in_wait, m_readable, m_writable, &m_errors);
        }

        swatch_s* m_watcher = nullptr;
        std::vector<int> m_others;
        std::vector<int> m_readable;
        std::vector<int> m_writable;
        std::vector<sw_errors> m_errors;
    };

    TEST_F(SwatchTest, SteadyReportsEveryTimeUnsteadyOncePerNeed)
    {
        const int listener = sock_bind("127.0.0.1", 0);
        ASSERT_GE(listener, 0);
        swatch_add(m_watcher, listener, true);
        // The connection is not accepted yet, which keeps the listener readable in every poll
        // until the accept further down.
        const int client = sock_connect("127.0.0.1", BoundPort(listener), 0);
        ASSERT_GE(client, 0);
        swatch_add(m_watcher, client, false);

        // The client is registered but not armed: only the listener reports.
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(round);
            EXPECT_EQ(1, Get(1));
            EXPECT_EQ(std::vector<int> { listener }, m_readable);
            EXPECT_TRUE(m_writable.empty());
        }

        // Arms the client for one report. The next poll counts listener and client, 2 in all; the
        // one after that is back to 1 although the client is still writable.
        swatch_need(m_watcher, client, SWATCH_WRITABLE);
        EXPECT_EQ(2, Get(1));
        EXPECT_EQ(std::vector<int> { listener }, m_readable);
        EXPECT_EQ(std::vector<int> { client }, m_writable);
        EXPECT_EQ(1, Get(0));
        EXPECT_TRUE(m_writable.empty());

        // Accepting the only waiting connection empties the queue, so the steady listener falls
        // silent too.
        m_others.push_back(sock_accept(listener));
        EXPECT_EQ(0, Get(0));
        EXPECT_TRUE(m_readable.empty());
        EXPECT_TRUE(m_errors.empty());
    }

    TEST_F(SwatchTest, AHungUpSocketArmedForNothingReportsAnError)
    {
        int pair[2];
        ASSERT_EQ(0, unpipe(pair));
        int armed[2];
        ASSERT_EQ(0, unpipe(armed));
        m_others.push_back(pair[1]);
        m_others.push_back(armed[1]);
        swatch_add(m_watcher, pair[0], false);
        swatch_add(m_watcher, armed[0], false);
        swatch_need(m_watcher, armed[0], SWATCH_READABLE);
        sock_close(pair[1]);
        sock_close(armed[1]);
        // Both far ends are closed by now. Left in the list, their numbers would be closed again
        // in TearDown.
        m_others.clear();

        // The same hang-up is reported in two ways: the armed socket as readable, so that a read
        // finds the end, and the one armed for nothing as an error. Both count in the result.
        EXPECT_EQ(2, Get(1));
        EXPECT_EQ(std::vector<int> { armed[0] }, m_readable);
        ASSERT_EQ(1u, m_errors.size());
        EXPECT_EQ(pair[0], m_errors[0].socket);
        EXPECT_NE(0u, m_errors[0].events);
    }

    TEST_F(SwatchTest, ListsSteadyFirstEachInReverse)
    {
        int a[2];
        int b[2];
        ASSERT_EQ(0, unpipe(a));
        ASSERT_EQ(0, unpipe(b));
        swatch_add(m_watcher, a[0], false);
        swatch_add(m_watcher, b[0], true);
        swatch_add(m_watcher, a[1], false);
        swatch_add(m_watcher, b[1], true);
        // The second add of the same socket must not list it twice.
        swatch_add(m_watcher, b[1], true);
        std::vector<int> sockets;
        swatch_socks(m_watcher, sockets);
        EXPECT_EQ((std::vector<int> { b[1], b[0], a[1], a[0] }), sockets);

        swatch_del(m_watcher, b[0]);
        swatch_socks(m_watcher, sockets);
        EXPECT_EQ((std::vector<int> { b[1], a[1], a[0] }), sockets);
        // The watcher no longer knows this socket, so TearDown would not find it there.
        m_others.push_back(b[0]);
    }

    TEST_F(SwatchTest, ManySocketsMoveTheEventsToTheHeap)
    {
        const int count = 100;
        std::vector<int> ends;
        for (int i = 0; i < count / 2; ++i)
        {
            int pair[2];
            ASSERT_EQ(0, unpipe(pair));
            ends.push_back(pair[0]);
            ends.push_back(pair[1]);
        }
        for (int fd : ends)
        {
            // New pairs have empty buffers, so all 100 ends are writable at once and one poll must
            // return every one of them.
            swatch_add(m_watcher, fd, false);
            swatch_need(m_watcher, fd, SWATCH_WRITABLE);
        }
        EXPECT_EQ(count, Get(1));
        // The order in which ready sockets are reported is not fixed, so both lists are sorted
        // before they are compared.
        std::sort(m_writable.begin(), m_writable.end());
        std::sort(ends.begin(), ends.end());
        EXPECT_EQ(ends, m_writable);
    }

    TEST_F(SwatchTest, NoSocketsIsAnError)
    {
        EXPECT_EQ(-1, Get(0));
    }

    TEST(SwatchDeathTest, NeedOnASocketNeverAddedEndsTheProcess)
    {
        sock_init();
        swatch_s* watcher = swatch_create();
        // The failing call runs in a child process, so the watcher here is untouched and can still
        // be destroyed.
        EXPECT_DEATH(swatch_need(watcher, 0, SWATCH_READABLE), "EPOLL_CTL_MOD");
        swatch_destroy(watcher);
        sock_exit();
    }
}
