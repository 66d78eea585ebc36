/*
 * Checks the level filter and the generic Log call, which filters by level, formats the text and
 * hands it to the operation for that level. The recording fake shows both which operation ran and
 * what text it received. A message that is filtered out leaves the record empty.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ILogger.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

using namespace Vireo::Support;
using ExceptionTestFakes::FakeLogger;

// Levels grow with detail, from LOG_OFF as the lowest to LOG_TRACE as the highest. Comparing
// numbers alone would let a LOG_OFF message through any logger, so the row LOG_INFO with LOG_OFF
// pins that it is rejected.
TEST(LogLevel, ALoggerPassesItsLevelAndBelowButNeverOff)
{
    const struct
    {
        LogLevel m_logger;
        LogLevel m_message;
        bool m_passes;
    } cases[] = {
        { LOG_INFO, LOG_INFO, true },   { LOG_INFO, LOG_FATAL, true },
        { LOG_INFO, LOG_DEBUG, false }, { LOG_INFO, LOG_OFF, false },
        { LOG_OFF, LOG_FATAL, false },  { LOG_TRACE, LOG_TRACE, true },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.m_passes, PassesLogLevel(c.m_logger, c.m_message))
            << c.m_logger << " " << c.m_message;
    }
    EXPECT_EQ(LOG_OFF, LOG_MIN);
    EXPECT_EQ(LOG_TRACE, LOG_MAX);
}

TEST(ILogger, LogDispatchesToThePerLevelOperation)
{
    const struct
    {
        LogLevel m_level;
        const char* m_call;
    } cases[] = {
        { LOG_FATAL, "LogFatal:5% done" },  { LOG_ERROR, "LogError:5% done" },
        { LOG_WARNING, "LogWarning:5% done" }, { LOG_INFO, "LogInfo:5% done" },
        { LOG_DEBUG, "LogDebug:5% done" },  { LOG_TRACE, "LogTrace:5% done" },
    };
    for (const auto& c : cases)
    {
        // A new logger for each row keeps the record at exactly one call, and LOG_TRACE lets each
        // of the six levels through the filter.
        FakeLogger logger(LOG_TRACE);
        logger.Log(c.m_level, "Vireo::Support", "Cls", "Fn", "%d%% %s", 5, "done");
        EXPECT_EQ(std::vector<std::string>{ c.m_call }, logger.m_calls);
    }
}

TEST(ILogger, LogFiltersBeforeItFormats)
{
    FakeLogger logger(LOG_WARNING);
    logger.Log(LOG_OFF, "N", "C", "F", "off");
    logger.Log(LOG_INFO, "N", "C", "F", "too detailed");
    EXPECT_TRUE(logger.m_calls.empty());

    // A text longer than the stack block arrives whole.
    const std::string longText(5000, 'x');
    logger.Log(LOG_ERROR, "N", "C", "F", "%s", longText.c_str());
    ASSERT_EQ(1u, logger.m_calls.size());
    EXPECT_EQ("LogError:" + longText, logger.m_calls[0]);
    // The fake does not override GetLoggerContext, so this checks the default of the interface.
    EXPECT_EQ("", logger.GetLoggerContext());
}

TEST(ILogger, ALevelAboveTraceFailsTheAssertion)
{
    // The logger's own level is 7 as well, so the filter does not drop the message before the
    // level is dispatched on.
    FakeLogger logger(static_cast<LogLevel>(7));
    try
    {
        logger.Log(static_cast<LogLevel>(7), "N", "C", "F", "text");
        FAIL() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        const std::string what = e.what();
        const std::string reason = "Invalid enum value 7";
        // The reason must be the very end of the text; what comes before it is left open.
        EXPECT_EQ(what.size() - reason.size(), what.rfind(reason)) << what;
    }
    EXPECT_TRUE(logger.m_calls.empty());
}
