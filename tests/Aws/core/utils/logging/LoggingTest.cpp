/*
 * Runs the SDK's start and shutdown around a capturing log system, then inspects the lines it
 * collected. Started ties both calls to a scope, so a test logs while the object lives and can
 * check the effects of shutdown once it is gone.
 */
#include "Aws/CapturingLogSystem.h"

#include <aws/core/Aws.h>
#include <aws/core/AwsApiCounters.h>
#include <aws/core/utils/logging/LogMacros.h>

#include <gtest/gtest.h>

#include <regex>
#include <thread>

namespace
{
    using Aws::Utils::Logging::LogLevel;
    using VireoTest::CapturingLogSystem;

    struct Started
    {
        Aws::SDKOptions options;
        // Shared with the SDK, so captured lines stay readable after shutdown for whoever holds a
        // copy.
        std::shared_ptr<CapturingLogSystem> log;

        explicit Started(LogLevel in_level, bool in_withFactory = true)
        {
            log = std::make_shared<CapturingLogSystem>(in_level);
            options.loggingOptions.logLevel = in_level;
            if (in_withFactory)
            {
                // A local copy is captured so that the factory owns its own reference; naming the
                // member would capture this instead.
                auto created = log;
                options.loggingOptions.logger_create_fn = [created] { return created; };
            }
            // Comes last, since the options must be complete when the SDK reads them.
            Aws::InitAPI(options);
        }

        ~Started() { Aws::ShutdownAPI(options); }
    };

    TEST(AwsLogging, LinesCarryLevelUtcTimeTagThreadAndMessage)
    {
        Started sdk(LogLevel::Debug);
        AWS_LOGSTREAM_DEBUG("Tag::One", "value " << 42);
        AWS_LOGSTREAM_TRACE("Tag::One", "below the level");
        // Joined at once, which fixes this line as the second of the three.
        std::thread([] { AWS_LOGSTREAM_ERROR("Tag::Two", "from a thread"); }).join();
        // Goes to the log system directly with a printf-style format, without the macros.
        sdk.log->Log(LogLevel::Warn, "Tag::Three", "%s=%d", "n", 7);

        const std::vector<std::string> lines = sdk.log->Lines();
        ASSERT_EQ(3U, lines.size());
        // The groups capture level, tag and message; time and thread id are checked for shape
        // alone, as their values vary.
        const std::regex shape(R"(\[(DEBUG|ERROR|WARN)\] \d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (\S+) \[\d+\] (.*))");
        const char* expected[][3] = {{"DEBUG", "Tag::One", "value 42"},
                                     {"ERROR", "Tag::Two", "from a thread"},
                                     {"WARN", "Tag::Three", "n=7"}};
        for (size_t i = 0; i < lines.size(); ++i)
        {
            SCOPED_TRACE(lines[i]);
            std::smatch match;
            ASSERT_TRUE(std::regex_match(lines[i], match, shape));
            EXPECT_EQ(expected[i][0], match[1].str());
            EXPECT_EQ(expected[i][1], match[2].str());
            EXPECT_EQ(expected[i][2], match[3].str());
        }
    }

    TEST(AwsLogging, NothingIsInstalledWhenOffOrWithoutFactory)
    {
        for (bool factory : {false, true})
        {
            SCOPED_TRACE(factory);
            // Each pass lacks one condition: first a level of Trace without a factory, then a
            // factory with the level Off.
            Started sdk(factory ? LogLevel::Off : LogLevel::Trace, factory);
            bool evaluated = false;
            // The assignment sits inside the message to show that a disabled macro does not even
            // evaluate its arguments.
            AWS_LOGSTREAM_FATAL("Tag", (evaluated = true));
            EXPECT_FALSE(evaluated);
            EXPECT_FALSE(Aws::Utils::Logging::GetLogSystem());
            EXPECT_TRUE(sdk.log->Lines().empty());
        }
    }

    TEST(AwsLogging, InitShutdownCyclesAreCountedAndStopTheLogSystem)
    {
        // Other tests in the same process also start the SDK, so the counts are compared with
        // these starting values.
        const std::uint64_t inits = Aws::Testing::InitApiCalls();
        const std::uint64_t shutdowns = Aws::Testing::ShutdownApiCalls();
        for (int cycle = 0; cycle < 3; ++cycle)
        {
            // Declared outside the inner block to outlive Started, whose destructor performs the
            // shutdown being checked.
            std::shared_ptr<CapturingLogSystem> log;
            {
                Started sdk(LogLevel::Info);
                log = sdk.log;
                AWS_LOGSTREAM_INFO("Cycle", cycle);
            }
            EXPECT_EQ(1, log->Stops());
            ASSERT_EQ(1U, log->Lines().size());
            EXPECT_FALSE(Aws::Utils::Logging::GetLogSystem());
        }
        EXPECT_EQ(inits + 3, Aws::Testing::InitApiCalls());
        EXPECT_EQ(shutdowns + 3, Aws::Testing::ShutdownApiCalls());
    }
}
