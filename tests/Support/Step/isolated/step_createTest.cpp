// The step hook reads "STEP" from the process environment.
#include "Support/step_at.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace
{
    // A listening tool on 127.0.0.1 with a port of the kernel's choice.
    class LoopbackTool
    {
    public:
        LoopbackTool() : m_listener(socket(AF_INET, SOCK_STREAM, 0)), m_peer(-1), m_port(0)
        {
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof(address);
            if ((0 == bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address))) &&
                (0 == listen(m_listener, 4)) &&
                (0 == getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length)))
            {
                m_port = ntohs(address.sin_port);
            }
        }

        ~LoopbackTool()
        {
            if (-1 != m_peer)
            {
                close(m_peer);
            }
            close(m_listener);
        }

        int Port() const { return m_port; }

        bool Accept()
        {
            pollfd p = { m_listener, POLLIN, 0 };
            if (poll(&p, 1, 10000) <= 0)
            {
                return false;
            }
            m_peer = accept(m_listener, nullptr, nullptr);
            return -1 != m_peer;
        }

        bool Pending()
        {
            pollfd p = { m_listener, POLLIN, 0 };
            return poll(&p, 1, 50) > 0;
        }

        // One message up to and with its NUL.
        std::string Read()
        {
            std::string message;
            char c = 0;
            while (1 == recv(m_peer, &c, 1, 0))
            {
                message.push_back(c);
                if ('\0' == c)
                {
                    break;
                }
            }
            return message;
        }

        void Reply(char in_byte) { send(m_peer, &in_byte, 1, MSG_NOSIGNAL); }

    private:
        int m_listener;
        int m_peer;
        int m_port;
    };

    std::string Message(const char* in_text)
    {
        return std::string(in_text) + '\0';
    }

    class StepCreateTest : public ::testing::Test
    {
    protected:
        void TearDown() override
        {
            unsetenv("STEP");
            step_set_receive_timeout_ms(60 * 1000);
        }
    };

    TEST_F(StepCreateTest, UnsetEmptyOrTooLongIsOff)
    {
        unsetenv("STEP");
        EXPECT_EQ(nullptr, step_create("t"));
        setenv("STEP", "", 1);
        EXPECT_EQ(nullptr, step_create("t"));
        setenv("STEP", std::string(999, 'n').c_str(), 1);
        EXPECT_EQ(nullptr, step_create("t"));
    }

    TEST_F(StepCreateTest, NonLoopbackHostsAreOff)
    {
        LoopbackTool tool;
        ASSERT_NE(0, tool.Port());
        const char* const hosts[] = { "192.0.2.1", "example.invalid", "10.0.0.1" };
        for (const char* host : hosts)
        {
            SCOPED_TRACE(host);
            setenv("STEP", (std::string("n:") + host + ":" + std::to_string(tool.Port())).c_str(),
                   1);
            EXPECT_EQ(nullptr, step_create("t"));
        }
        EXPECT_FALSE(tool.Pending());
    }

    TEST_F(StepCreateTest, SendsTheExactMessageToThePortOfTheVariable)
    {
        const char* const hosts[] = { "localhost", "127.0.0.1" };
        for (const char* host : hosts)
        {
            SCOPED_TRACE(host);
            LoopbackTool tool;
            ASSERT_NE(0, tool.Port());
            setenv("STEP",
                   (std::string("def:") + host + ":" + std::to_string(tool.Port())).c_str(), 1);
            STEP* const named = step_create("caller");
            ASSERT_NE(nullptr, named);
            ASSERT_TRUE(tool.Accept());
            std::string first;
            std::string second;
            std::thread server([&] {
                first = tool.Read();
                tool.Reply(0);
                second = tool.Read();
                tool.Reply(5);
            });
            step_at(named, "SQLExecute");
            step_at(named, "SQLFetch");
            server.join();
            EXPECT_EQ(Message("@caller:SQLExecute"), first);
            EXPECT_EQ(Message("@caller:SQLFetch"), second);
            // The non-zero answer silenced the handle.
            EXPECT_EQ(-1, named->sock);
            step_at(named, "SQLFreeStmt");
            step_destroy(named);
        }
    }

    TEST_F(StepCreateTest, DefaultNameWhenTheCallerHasNone)
    {
        LoopbackTool tool;
        ASSERT_NE(0, tool.Port());
        setenv("STEP", ("def:localhost:" + std::to_string(tool.Port())).c_str(), 1);
        STEP* const handle = step_create(nullptr);
        ASSERT_NE(nullptr, handle);
        ASSERT_TRUE(tool.Accept());
        std::string message;
        std::thread server([&] {
            message = tool.Read();
            tool.Reply(0);
        });
        step_at(handle, "here");
        server.join();
        EXPECT_EQ(Message("@def:here"), message);
        EXPECT_NE(-1, handle->sock);
        step_destroy(handle);
    }

    TEST_F(StepCreateTest, ASilentToolSilencesTheHandleAfterTheTimeOut)
    {
        LoopbackTool tool;
        ASSERT_NE(0, tool.Port());
        setenv("STEP", ("def:127.0.0.1:" + std::to_string(tool.Port())).c_str(), 1);
        step_set_receive_timeout_ms(200);
        STEP* const handle = step_create("t");
        ASSERT_NE(nullptr, handle);
        ASSERT_TRUE(tool.Accept());
        step_at(handle, "waits");
        EXPECT_EQ(Message("@t:waits"), tool.Read());
        EXPECT_EQ(-1, handle->sock);
        step_destroy(handle);
    }
}
