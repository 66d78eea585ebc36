#include <cstring>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Support/Platform.h"

using Vireo::Support::Platform;

namespace
{
    // Every test leaves the process without a platform and with standard
    // error logging off.
    class PlatformTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_EQ(nullptr, Platform::s_platform);
        }

        void TearDown() override
        {
            Platform::SetLogToStdErr(false);
            while (nullptr != Platform::s_platform)
            {
                Platform::UninitializePlatform();
            }
        }
    };

    using PlatformDeathTest = PlatformTest;
}

TEST_F(PlatformTest, InitializationIsCounted)
{
    Platform* first = Platform::InitializePlatform();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, Platform::s_platform);
    EXPECT_EQ(first, Platform::InitializePlatform());

    Platform::UninitializePlatform();
    EXPECT_EQ(first, Platform::s_platform);
    Platform::UninitializePlatform();
    EXPECT_EQ(nullptr, Platform::s_platform);
}

TEST_F(PlatformDeathTest, UnbalancedShutdownAborts)
{
    EXPECT_DEATH(Platform::UninitializePlatform(),
                 "vireo_abort\\(\\) called from UninitializePlatform\\(\\) at .*Platform.cpp:[0-9]+ "
                 "for reason: \n\nAssertion Failed: s_initCount\n");
}

TEST_F(PlatformTest, LogToStdErrWritesOnlyWhenSwitchedOn)
{
    testing::internal::CaptureStderr();
    Platform::LogToStdErr("quiet line");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());

    Platform::SetLogToStdErr(true);
    testing::internal::CaptureStderr();
    Platform::LogToStdErr("loud line");
    EXPECT_EQ("loud line\n", testing::internal::GetCapturedStderr());
}

TEST_F(PlatformTest, ALaterStartCanSwitchStdErrLoggingOn)
{
    Platform::InitializePlatform();
    testing::internal::CaptureStderr();
    Platform::InitializePlatform(true);
    Platform::LogToStdErr("now visible");
    EXPECT_EQ("Entering Vireo::Platform::InitializePlatform(true) with s_initCount ==1.\n"
              "now visible\n",
              testing::internal::GetCapturedStderr());

    testing::internal::CaptureStderr();
    Platform::UninitializePlatform();
    EXPECT_EQ("Entering Vireo::Platform::UninitializePlatform() with s_initCount == 2.\n",
              testing::internal::GetCapturedStderr());
}

TEST_F(PlatformTest, ServerStandsAloneAmongDriverTypes)
{
    const struct
    {
        Platform::DriverType m_initial;
        Platform::DriverType m_added;
        const char* m_failure; // null when the type is accepted
    } cases[] = {
        { Platform::DRIVER, Platform::SERVER,
          "Platform DriverType::SERVER can't be combined with other driver types." },
        { Platform::SERVER, Platform::DRIVER, "Platform DriverType is already set to SERVER" },
        { Platform::SERVER, Platform::SERVER, nullptr },
        { Platform::DRIVER, Platform::DRIVER, nullptr },
    };
    for (const auto& c : cases)
    {
        Platform* platform = Platform::InitializePlatform(false, c.m_initial);
        try
        {
            platform->AddDriverType(c.m_added);
            EXPECT_EQ(nullptr, c.m_failure) << "accepted";
            EXPECT_TRUE(platform->IsDriverType(c.m_added));
        }
        catch (const std::runtime_error& e)
        {
            ASSERT_NE(nullptr, c.m_failure) << e.what();
            const std::string what = e.what();
            EXPECT_EQ(what.size() - strlen(c.m_failure), what.rfind(c.m_failure)) << what;
            EXPECT_EQ(c.m_initial, platform->GetDriverType());
        }
        Platform::UninitializePlatform();
    }

    Platform* platform = Platform::InitializePlatform(false, Platform::DRIVER);
    EXPECT_FALSE(platform->IsDriverType(static_cast<Platform::DriverType>(Platform::SERVER | Platform::DRIVER)));
}
