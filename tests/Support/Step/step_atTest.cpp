#include "Support/step_at.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Support/Step/StepTool.h"

using StepTest::Message;
using StepTest::StepTool;

namespace
{
    TEST(step_atTest, SendsPrefixAndNameAndGoesOnAfterZero)
    {
        StepTool tool("@worker:");
        ASSERT_TRUE(tool.IsOk());
        const int socket = tool.Handle()->sock;
        std::string first;
        std::string second;
        std::string afterClose;
        std::thread toolThread([&] {
            first = tool.Read();
            tool.Reply(0);
            second = tool.Read();
            tool.Reply(1);
            afterClose = tool.Read();
        });
        step_at(tool.Handle(), "GetConnectionLock_SQLExecute");
        EXPECT_EQ(socket, tool.Handle()->sock);
        step_at(tool.Handle(), "FreeConnectionLock_SQLExecute");
        EXPECT_EQ(-1, tool.Handle()->sock);
        step_at(tool.Handle(), "GetConnectionLock_SQLPrepare");
        toolThread.join();

        EXPECT_EQ(Message("@worker:GetConnectionLock_SQLExecute"), first);
        EXPECT_EQ(Message("@worker:FreeConnectionLock_SQLExecute"), second);
        // The reply 1 closed the driver's end: nothing more, then end of stream.
        EXPECT_EQ("", afterClose);
    }

    TEST(step_atTest, FailedExchangesCloseTheConnection)
    {
        enum ToolAction
        {
            GONE_BEFORE_SEND,  // the send fails (and raises no SIGPIPE)
            GONE_BEFORE_REPLY, // no reply byte comes
            REPLIES_OTHER      // a reply other than 0
        };
        const ToolAction actions[] = { GONE_BEFORE_SEND, GONE_BEFORE_REPLY, REPLIES_OTHER };
        for (ToolAction action : actions)
        {
            StepTool tool("@t:");
            ASSERT_TRUE(tool.IsOk());
            std::thread toolThread([&] {
                if (GONE_BEFORE_SEND == action)
                {
                    tool.Close();
                    return;
                }
                tool.Read();
                if (GONE_BEFORE_REPLY == action)
                {
                    tool.Close();
                }
                else
                {
                    tool.Reply('\x7F');
                }
            });
            if (GONE_BEFORE_SEND == action)
            {
                toolThread.join();
            }
            step_at(tool.Handle(), "step");
            if (toolThread.joinable())
            {
                toolThread.join();
            }
            EXPECT_EQ(-1, tool.Handle()->sock) << "action " << action;
        }
    }

    TEST(step_atTest, NullOrDeadHandleSendsNothing)
    {
        step_at(nullptr, "step");

        StepTool tool("@t:");
        ASSERT_TRUE(tool.IsOk());
        const int socket = tool.Handle()->sock;
        tool.Handle()->sock = -1;
        step_at(tool.Handle(), "step");
        EXPECT_EQ(-1, tool.Handle()->sock);
        tool.Handle()->sock = socket;
        EXPECT_TRUE(tool.NothingSent());
    }

    TEST(step_atTest, MessagesUpTo999BytesFit)
    {
        // 998 characters and the NUL.
        const std::string prefix(500, 'p');
        const std::string location(498, 'l');
        StepTool tool(prefix);
        ASSERT_TRUE(tool.IsOk());
        std::string received;
        std::thread toolThread([&] {
            received = tool.Read();
            tool.Reply(0);
        });
        step_at(tool.Handle(), location.c_str());
        toolThread.join();
        EXPECT_EQ(Message(prefix + location), received);
    }

    TEST(step_atDeathTest, LongerMessagesEndTheProcess)
    {
        const struct
        {
            size_t m_prefix;
            size_t m_location;
        } cases[] = { { 500, 499 }, { 999, 0 }, { 1200, 4 } };
        for (const auto& c : cases)
        {
            EXPECT_DEATH(
                {
                    StepTool tool(std::string(c.m_prefix, 'p'));
                    step_at(tool.Handle(), std::string(c.m_location, 'l').c_str());
                },
                "in_destSize = [0-9]+ < [0-9]+ = in_size_toCopy")
                << c.m_prefix << " + " << c.m_location;
        }
    }
}
