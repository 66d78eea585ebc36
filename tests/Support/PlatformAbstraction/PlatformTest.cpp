/*
 * Tests the process-wide platform object: its counted start and stop, the socket layer it holds
 * up, its locale and process answers, the shared ODBC converter, logging to standard error and the
 * driver type rules. Starting and stopping are static calls that share one pointer and one
 * counter, so the fixture insists on a clean state before each test and unwinds leftover starts
 * afterwards. Tests that alter the ICU default locale or HOME put them back themselves.
 */
#include <errno.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include "Support/IODBCStringConverter.h"
#include "Support/Platform.h"
#include "sock.h"

using Vireo::Support::Platform;

namespace
{
    // Every test leaves the process without a platform and with standard
    // error logging off.
    class PlatformTest : public testing::Test
    {
    protected:
        // A fatal failure here makes GoogleTest skip the test body, so no test counts on top of a
        // leftover platform.
        void SetUp() override
        {
            ASSERT_EQ(nullptr, Platform::s_platform);
        }

        // Stops once for each start still open, which lets a test return early or omit its last
        // stop. Logging goes off first, since a stop writes a trace line while it is on.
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
    // The second start hands back the same object and raises the count to 2, so the first stop
    // below keeps it and the second clears the pointer.
    EXPECT_EQ(first, Platform::InitializePlatform());

    Platform::UninitializePlatform();
    EXPECT_EQ(first, Platform::s_platform);
    Platform::UninitializePlatform();
    EXPECT_EQ(nullptr, Platform::s_platform);
}

TEST_F(PlatformDeathTest, AThirdShutdownAfterTwoStartsAborts)
{
    Platform::InitializePlatform();
    Platform::InitializePlatform();
    Platform::UninitializePlatform();
    Platform::UninitializePlatform();
    // The statement runs in a child process, so the abort leaves this process with its count at 0
    // and nothing for the teardown to stop.
    EXPECT_DEATH(Platform::UninitializePlatform(), "Assertion Failed: s_initCount\n");
}

// The socket layer ends the process when used outside its start and end.
TEST_F(PlatformDeathTest, ThePlatformHoldsTheSocketLayerUp)
{
    Platform::InitializePlatform();
    // Getting past this call is the check: the same call ends the process once the platform is
    // down.
    Vireo::sock_close(Vireo::INVALID_SOCKET);
    Platform::UninitializePlatform();
    EXPECT_DEATH(Vireo::sock_close(Vireo::INVALID_SOCKET), "sock not initialized!");
}

TEST_F(PlatformTest, LocaleAnswersFollowIcusDefaultLocale)
{
    const icu::Locale previous = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("en_US"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    Platform* platform = Platform::InitializePlatform();
    EXPECT_EQ("en_US", platform->GetLocaleName().GetAsUTF8());
    EXPECT_EQ("en-US", platform->GetProcessLocale());
    EXPECT_EQ("en", platform->GetLocaleLanguage().GetAsUTF8());

    // The name stays as it was at creation; the other two follow ICU.
    icu::Locale::setDefault(icu::Locale("fr"), status);
    // The form is language, hyphen, country; "fr" has no country, so the hyphen ends the text.
    EXPECT_EQ("fr-", platform->GetProcessLocale());
    EXPECT_EQ("fr", platform->GetLocaleLanguage().GetAsUTF8());
    EXPECT_EQ("en_US", platform->GetLocaleName().GetAsUTF8());
    // The default locale belongs to the whole process and the fixture does not restore it.
    icu::Locale::setDefault(previous, status);
}

TEST_F(PlatformTest, ProcessIdentityAnswers)
{
    Platform* platform = Platform::InitializePlatform();
    EXPECT_EQ(Vireo::Support::ENC_UTF16_LE, platform->GetWStringEncoding());
    EXPECT_EQ(std::to_string(getpid()), platform->GetDriverProcessId().GetAsUTF8());
    EXPECT_EQ(program_invocation_short_name, platform->GetApplicationName().GetAsUTF8());

    // A user id without a passwd entry gives null, and the platform is then expected to answer
    // with an empty name.
    const struct passwd* entry = getpwuid(getuid());
    EXPECT_EQ((nullptr == entry) ? std::string() : std::string(entry->pw_name),
              platform->GetCurrentUserName().GetAsUTF8());

    const char* home = getenv("HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    const std::string savedHome = (nullptr == home) ? std::string() : home;
    setenv("HOME", "/home/vireo-test", 1);
    // HOME is read at each request, not kept from the start: the same platform follows the change
    // and answers null once the variable is gone.
    EXPECT_EQ("/home/vireo-test", platform->GetInitialValue().GetAsUTF8());
    unsetenv("HOME");
    EXPECT_TRUE(platform->GetInitialValue().IsNull());
    if (nullptr != home)
    {
        setenv("HOME", savedHome.c_str(), 1);
    }
}

TEST_F(PlatformTest, ConcurrentFirstRequestsShareOneOdbcStringConverter)
{
    Platform* platform = Platform::InitializePlatform();
    std::vector<Vireo::Support::IODBCStringConverter*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
    {
        threads.emplace_back([platform, &seen, i]() { seen[i] = platform->GetODBCStringConverter(); });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // Checked first, as eight null pointers would also be equal to each other.
    ASSERT_NE(nullptr, seen[0]);
    for (Vireo::Support::IODBCStringConverter* converter : seen)
    {
        EXPECT_EQ(seen[0], converter);
    }
}

TEST_F(PlatformDeathTest, UnbalancedShutdownAborts)
{
    // SetUp has shown that no platform exists, so this first stop already meets a count of 0. The
    // pattern leaves the path and line number open.
    EXPECT_DEATH(Platform::UninitializePlatform(),
                 "vireo_abort\\(\\) called from UninitializePlatform\\(\\) at .*Platform.cpp:[0-9]+ "
                 "for reason: \n\nAssertion Failed: s_initCount\n");
}

TEST_F(PlatformTest, LogToStdErrWritesOnlyWhenSwitchedOn)
{
    testing::internal::CaptureStderr();
    // Switch and writer are static and work here without a started platform.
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
    // The trace gives the count on entry, so 1 for this second start and 2 for the stop below. The
    // start prints its own trace, which means the switch takes effect before that line is written.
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
        // Each case starts and stops its own platform, so that driver types do not carry over to
        // the next.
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
            // The message may have a prefix but must end with the expected text: after a prefix of
            // 12 characters, both sides are 12.
            EXPECT_EQ(what.size() - strlen(c.m_failure), what.rfind(c.m_failure)) << what;
            // A refused type leaves the earlier one untouched.
            EXPECT_EQ(c.m_initial, platform->GetDriverType());
        }
        Platform::UninitializePlatform();
    }

    Platform* platform = Platform::InitializePlatform(false, Platform::DRIVER);
    // With only DRIVER set, asking for both types at once gives false, so sharing one bit is not
    // enough. TearDown stops this platform.
    EXPECT_FALSE(platform->IsDriverType(static_cast<Platform::DriverType>(Platform::SERVER | Platform::DRIVER)));
}
