/*
 * Exercises the process-wide logger that forwards each call to the registered sinks. Registration
 * is global state that outlives a single test, so most tests register through a helper whose
 * destructor removes whatever is still listed. The helper is declared after the loggers, which
 * means it is destroyed first and unregisters them while they still exist. The tests then log
 * through the global logger and compare what the fakes recorded.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ILogger.h"
#include "Support/Exceptions/ExceptionTestFakes.h"

using namespace Vireo::Support;
using ExceptionTestFakes::FakeLogger;

namespace
{
    // Unregisters its sinks however the test ends.
    class Sinks
    {
    public:
        void Add(ILogger& in_logger)
        {
            // Registration comes first: if it throws, the sink is not listed and the destructor
            // will not try to unregister it a second time.
            ILogger::RegisterGlobalLoggerSink(in_logger);
            m_sinks.push_back(&in_logger);
        }

        void Remove(ILogger& in_logger)
        {
            ILogger::UnregisterGlobalLoggerSink(in_logger);
            // The entry must leave the list as well, since unregistering an unknown logger aborts
            // the process and the destructor would otherwise do just that.
            m_sinks.erase(std::find(m_sinks.begin(), m_sinks.end(), &in_logger));
        }

        ~Sinks()
        {
            for (ILogger* sink : m_sinks)
            {
                ILogger::UnregisterGlobalLoggerSink(*sink);
            }
        }

    private:
        std::vector<ILogger*> m_sinks;
    };
}

// Depends on no other test leaving a sink behind. The global logger exists even then, and the same
// pointer comes back on each request.
TEST(GlobalLogger, WithoutSinksItIsOffAndSpeaksEnUs)
{
    ILogger* global = ILogger::GetGlobalLogger();
    ASSERT_NE(nullptr, global);
    EXPECT_EQ(global, ILogger::GetGlobalLogger());
    EXPECT_EQ(LOG_OFF, global->GetLogLevel());
    EXPECT_EQ("en-US", global->GetLocale());
    global->LogFatal("N", "C", "F", "nobody hears %d", 1);
}

TEST(GlobalLogger, EverySinkGetsTheTextOnceFormattedUnderPercentS)
{
    FakeLogger errors(LOG_ERROR);
    FakeLogger debug(LOG_DEBUG);
    errors.SetLocale("de-DE");
    Sinks sinks;
    sinks.Add(errors);
    sinks.Add(debug);

    ILogger* global = ILogger::GetGlobalLogger();
    // The global level is the most detailed one among the sinks, here LOG_DEBUG over LOG_ERROR.
    // The locale is that of the first sink registered, as the second one still has "en-US".
    EXPECT_EQ(LOG_DEBUG, global->GetLogLevel());
    EXPECT_EQ("de-DE", global->GetLocale());

    // The argument "%s%n" contains conversions on purpose. The finished text "50% %s%n" must reach
    // the sinks as data; used as a format again, it would read arguments that do not exist.
    global->LogInfo("N", "C", "F", "%d%% %s", 50, "%s%n");
    global->LogFunctionEntrance("N", "C", "Entered");
    const std::vector<std::string> expected = { "LogInfo:50% %s%n", "LogFunctionEntrance:Entered" };
    // The LOG_ERROR sink gets the info message too: a direct LogInfo is forwarded to both sinks
    // without a check of their own levels.
    EXPECT_EQ(expected, errors.m_calls);
    EXPECT_EQ(expected, debug.m_calls);

    // Log filters by the highest sink level before it formats.
    global->Log(LOG_TRACE, "N", "C", "F", "too detailed");
    global->Log(LOG_OFF, "N", "C", "F", "off");
    EXPECT_EQ(2u, debug.m_calls.size());
}

TEST(GlobalLogger, RegisteringTwiceFailsAndKeepsOneEntry)
{
    FakeLogger logger(LOG_INFO);
    Sinks sinks;
    sinks.Add(logger);
    try
    {
        ILogger::RegisterGlobalLoggerSink(logger);
        FAIL() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos,
                  std::string(e.what()).find("Attempted to register the same logger twice!"));
    }
    // One entry in the record shows that the failed second registration did not add the sink
    // again, which would have delivered the text twice.
    ILogger::GetGlobalLogger()->LogWarning("N", "C", "F", "once");
    EXPECT_EQ(std::vector<std::string>{ "LogWarning:once" }, logger.m_calls);
}

TEST(GlobalLogger, UnregisteringTheMiddleSinkKeepsTheOrder)
{
    std::vector<std::string> order;
    // Writes its name to a list shared by the three loggers, so the list shows the order of
    // delivery. The override does not call the base, so m_calls stays empty.
    struct OrderLogger : FakeLogger
    {
        OrderLogger(const char* in_name, std::vector<std::string>& io_order) :
            FakeLogger(LOG_TRACE), m_name(in_name), m_order(io_order)
        {
        }
        void LogFunctionEntrance(const char*, const char*, const char*) override
        {
            m_order.push_back(m_name);
        }
        std::string m_name;
        std::vector<std::string>& m_order;
    };
    OrderLogger first("first", order);
    OrderLogger middle("middle", order);
    OrderLogger last("last", order);
    Sinks sinks;
    sinks.Add(first);
    sinks.Add(middle);
    sinks.Add(last);
    sinks.Remove(middle);
    ILogger::GetGlobalLogger()->LogFunctionEntrance("N", "C", "F");
    EXPECT_EQ((std::vector<std::string>{ "first", "last" }), order);
}

TEST(GlobalLoggerDeathTest, UnregisteringAnUnknownLoggerAborts)
{
    // Not registered, and not handed to Sinks either. The abort happens in the child process that
    // EXPECT_DEATH starts, so the test process goes on.
    FakeLogger logger(LOG_INFO);
    EXPECT_DEATH(ILogger::UnregisterGlobalLoggerSink(logger),
                 "Attempted to unregister logger which wasn't registered!");
}
