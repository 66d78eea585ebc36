// The host side of the step hook: this program exports "Vireo_GetStepKey"
// (it is linked with its symbols exported), so the hook turns on.

#include "Support/StepUtilities.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <string>
#include <thread>

#include "Support/Step/StepTool.h"
#include "tools.h"

using StepTest::Message;
using StepTest::StepTool;
using Vireo::Support::StepUtilities;

namespace
{
    pthread_key_t s_stepKey;
    pthread_once_t s_stepKeyOnce = PTHREAD_ONCE_INIT;

    void CreateStepKey()
    {
        pthread_key_create(&s_stepKey, nullptr);
    }
}

extern "C" __attribute__((visibility("default"))) pthread_key_t* Vireo_GetStepKey()
{
    pthread_once(&s_stepKeyOnce, CreateStepKey);
    return &s_stepKey;
}

namespace
{
    class StepHookEnabledTest : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            Vireo::vireo_trace_mode = 2;
            ::testing::internal::CaptureStderr();
            StepUtilities::GetStepKey();
            s_startTrace = ::testing::internal::GetCapturedStderr();
            Vireo::vireo_trace_mode = 0;
        }

        static std::string s_startTrace;
    };

    std::string StepHookEnabledTest::s_startTrace;

    TEST_F(StepHookEnabledTest, FindsTheHostFunctionQuietly)
    {
        EXPECT_EQ(std::string::npos, s_startTrace.find("can't get Vireo_stepKey")) << s_startTrace;
    }

    // Each thread talks over its own context; a reply other than 0 silences
    // that thread only.
    TEST_F(StepHookEnabledTest, EachThreadStepsOverItsOwnContext)
    {
        StepTool tool("@worker:");
        ASSERT_TRUE(tool.IsOk());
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

        std::thread worker([&] {
            pthread_setspecific(*Vireo_GetStepKey(), tool.Handle());
            StepUtilities::SendStepMessage("GetConnectionLock_SQLExecDirect");
            StepUtilities::SendStepMessage("FreeConnectionLock_SQLExecDirect");
            StepUtilities::SendStepMessage("GetConnectionLock_SQLFreeStmt");
        });
        worker.join();
        toolThread.join();

        EXPECT_EQ(Message("@worker:GetConnectionLock_SQLExecDirect"), first);
        EXPECT_EQ(Message("@worker:FreeConnectionLock_SQLExecDirect"), second);
        EXPECT_EQ("", afterClose);
        EXPECT_EQ(-1, tool.Handle()->sock);
    }

    TEST_F(StepHookEnabledTest, ThreadWithoutContextSendsNothing)
    {
        StepTool tool("@main:");
        ASSERT_TRUE(tool.IsOk());
        pthread_setspecific(*Vireo_GetStepKey(), tool.Handle());

        // Another thread's key value is null.
        std::thread other([] { StepUtilities::SendStepMessage("GetConnectionLock_SQLPrepare"); });
        other.join();
        EXPECT_TRUE(tool.NothingSent());
        pthread_setspecific(*Vireo_GetStepKey(), nullptr);
    }
}
