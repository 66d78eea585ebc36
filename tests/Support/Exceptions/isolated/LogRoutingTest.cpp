/*
 * Checks where a log statement ends up: in the logger, in the trace file, in both or in neither,
 * depending on two independent levels. The fixture points tracing at a file in a temporary folder
 * once for the suite, and the tests then change only the trace level. Logger calls are read from
 * the fake's m_calls right after a statement, while trace lines are read back from the file.
 * Because that file grows across tests, each statement carries a distinctive token that its lines
 * are counted by. The last test covers the conversions between logger levels, statement types and
 * trace levels.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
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
    // Fake logger with a context text, which the trace output is expected to put before the
    // message.
    class ContextLogger : public FakeLogger
    {
    public:
        ContextLogger(LogLevel in_level, const std::string& in_context) :
            FakeLogger(in_level), m_context(in_context)
        {
        }

        const std::string& GetLoggerContext() const override { return m_context; }

        std::string m_context;
    };

    // The order matters: the values index the three tables below, and K_COUNT ends the loop over
    // them.
    enum Kind
    {
        K_FATAL,
        K_ERROR,
        K_WARNING,
        K_INFO,
        K_DEBUG,
        K_TRACE,
        K_ENTRANCE,
        K_COUNT
    };

    const char* const KIND_NAMES[] = { "FATAL", "ERROR", "WARNING", "INFO",
                                       "DEBUG", "TRACE", "ENTRANCE" };
    const LogLevel KIND_LOGGER_LEVELS[] = { LOG_FATAL, LOG_ERROR, LOG_WARNING,
                                            LOG_INFO, LOG_DEBUG, LOG_TRACE, LOG_TRACE };
    // Trace levels are coarser than logger levels. At trace level 3 both INFO and DEBUG are
    // written, whereas a logger at LOG_INFO takes INFO and refuses DEBUG.
    const int KIND_TRACE_LEVELS[] = { 1, 1, 2, 3, 3, 4, 4 };

    // One statement of the kind; the counter counts evaluations of its
    // arguments.
    void RunStatement(Kind in_kind, ILogger* in_logger, const char* in_function, int& io_counter)
    {
        const char* const NS = "Vireo::Test";
        const char* const CLS = "Routing";
        switch (in_kind)
        {
            case K_FATAL:
                // The token is passed as the function name and again in the message, so it can be
                // found in the logger's record, which holds the message text.
                FATAL_LOG(in_logger, NS, CLS, in_function, "msg %s %d", in_function, ++io_counter);
                break;
            case K_ERROR:
                ERROR_LOG(in_logger, NS, CLS, in_function, "msg %s %d", in_function, ++io_counter);
                break;
            case K_WARNING:
                WARNING_LOG(in_logger, NS, CLS, in_function, "msg %s %d", in_function,
                            ++io_counter);
                break;
            case K_INFO:
                INFO_LOG(in_logger, NS, CLS, in_function, "msg %s %d", in_function, ++io_counter);
                break;
            case K_DEBUG:
                DEBUG_LOG(in_logger, NS, CLS, in_function, "msg %s %d", in_function, ++io_counter);
                break;
            case K_TRACE:
                TRACE_LOG(in_logger, NS, CLS, in_function, "msg %s %d", in_function, ++io_counter);
                break;
            default:
                // An entrance statement has no message arguments, so the counter stays at 0 for
                // it.
                ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, NS, CLS, in_function);
                break;
        }
    }

    // Counts lines, not occurrences: a line that holds the token twice still counts once.
    size_t CountContaining(const std::vector<std::string>& in_lines, const std::string& in_token)
    {
        size_t count = 0;
        for (const std::string& line : in_lines)
        {
            count += (std::string::npos != line.find(in_token)) ? 1 : 0;
        }
        return count;
    }

    class LogRouting : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            // A writable array, because mkdtemp replaces the X characters in place with the name
            // it has made.
            char pattern[] = "/tmp/vireo_routingXXXXXX";
            ASSERT_NE(nullptr, mkdtemp(pattern));
            s_tracePath = std::string(pattern) + "/trace.log";
            // The setting is level, "f", a colon and the path, for example "4f:" followed by the
            // path of trace.log.
            const std::string setting = "4f:" + s_tracePath;
            Vireo::_vireo_trace_check(setting.c_str());
        }

        static void TearDownTestSuite()
        {
            // Nothing of the run stays in /tmp: the trace file, then its folder.
            std::remove(s_tracePath.c_str());
            // The part before the last slash is the folder, which can be removed only once it is
            // empty.
            std::remove(s_tracePath.substr(0, s_tracePath.rfind('/')).c_str());
        }

        // Builds a setting without a path, such as "3f". The tests keep reading s_tracePath, so
        // the path given at set-up has to stay in force.
        static void SetTraceLevel(int in_level)
        {
            Vireo::_vireo_trace_check((std::to_string(in_level) + "f").c_str());
        }

        static std::vector<std::string> TraceLines()
        {
            // Flushes all open output streams, so that buffered trace lines are in the file before
            // it is read. The result holds the lines of earlier tests too.
            fflush(nullptr);
            std::ifstream in(s_tracePath);
            std::vector<std::string> lines;
            for (std::string line; std::getline(in, line);)
            {
                lines.push_back(line);
            }
            return lines;
        }

        // Static because GoogleTest creates a new fixture object for each test, while the path
        // serves the whole suite.
        static std::string s_tracePath;
    };

    std::string LogRouting::s_tracePath;
}

TEST_F(LogRouting, EachStatementReachesExactlyTheOutputsThatTakeIt)
{
    // What was expected and seen for one statement, kept so that the trace file can be read once
    // after all combinations have run.
    struct Run
    {
        std::string m_token;
        bool m_logged;
        bool m_traced;
        size_t m_loggerCalls;
        int m_evaluations;
    };
    std::vector<Run> runs;
    // -1 stands for a null logger; the other values are real levels.
    const int loggerLevels[] = { -1, LOG_OFF, LOG_WARNING, LOG_INFO, LOG_TRACE };
    const int traceLevels[] = { 0, 1, 3, 4 };
    int id = 0;
    for (int traceLevel : traceLevels)
    {
        SetTraceLevel(traceLevel);
        for (int loggerLevel : loggerLevels)
        {
            FakeLogger logger(static_cast<LogLevel>(loggerLevel < 0 ? 0 : loggerLevel));
            ILogger* used = (loggerLevel < 0) ? nullptr : &logger;
            for (int kind = 0; kind < K_COUNT; ++kind)
            {
                Run run;
                // The closing underscore keeps tokens apart: "F1_" is not found in "F10_".
                run.m_token = "F" + std::to_string(++id) + "_";
                // A WARNING with the logger at LOG_WARNING and trace level 1 is logged, since the
                // levels are equal, but not traced, since it needs trace level 2.
                run.m_logged = (nullptr != used) && (KIND_LOGGER_LEVELS[kind] <= loggerLevel);
                run.m_traced = KIND_TRACE_LEVELS[kind] <= traceLevel;
                run.m_evaluations = 0;
                const size_t before = logger.m_calls.size();
                // An arbitrary marker: the statement must leave errno as it found it, even when it
                // writes output.
                errno = 77;
                RunStatement(static_cast<Kind>(kind), used, run.m_token.c_str(), run.m_evaluations);
                EXPECT_EQ(77, errno);
                run.m_loggerCalls = logger.m_calls.size() - before;
                if (0 < run.m_loggerCalls)
                {
                    EXPECT_NE(std::string::npos, logger.m_calls.back().find(run.m_token))
                        << logger.m_calls.back();
                }
                SCOPED_TRACE(std::string(KIND_NAMES[kind]) + " logger " +
                             std::to_string(loggerLevel) + " trace " + std::to_string(traceLevel));
                EXPECT_EQ(run.m_logged ? 1u : 0u, run.m_loggerCalls);
                // Only the fully filtered case fixes the number of evaluations, at 0. With one
                // output or both, the count is left open.
                if (!run.m_logged && !run.m_traced)
                {
                    EXPECT_EQ(0, run.m_evaluations) << "a filtered statement ran its arguments";
                }
                runs.push_back(run);
            }
        }
    }
    SetTraceLevel(0);

    const std::vector<std::string> lines = TraceLines();
    for (const Run& run : runs)
    {
        SCOPED_TRACE(run.m_token);
        // Exactly one line per traced statement, so a duplicate fails just as a missing line does.
        EXPECT_EQ(run.m_traced ? 1u : 0u, CountContaining(lines, run.m_token));
    }
}

TEST_F(LogRouting, TheContextGoesBeforeTracedLinesOnly)
{
    SetTraceLevel(4);
    ContextLogger logger(LOG_TRACE, "[conn 7]");
    TRACE_LOG(&logger, "N", "C", "CtxFn_", "hello %d", 1);
    ENTRANCE_LOG_SWALLOW_EXCEPTIONS(&logger, "N", "C", "EntryFn_");
    SetTraceLevel(0);

    // The logger receives the bare text; the context shows up only in the trace lines checked
    // below.
    EXPECT_EQ((std::vector<std::string>{ "LogTrace:hello 1", "LogFunctionEntrance:EntryFn_" }),
              logger.m_calls);
    const std::vector<std::string> lines = TraceLines();
    ASSERT_EQ(1u, CountContaining(lines, "CtxFn_"));
    EXPECT_EQ(1u, CountContaining(lines, "[conn 7] hello 1"));
    // This is the line of the entrance statement, whose traced text is "unused" after the context.
    EXPECT_EQ(1u, CountContaining(lines, "[conn 7] unused"));
}

TEST_F(LogRouting, LongTextsAreWrittenInFull)
{
    SetTraceLevel(3);
    FakeLogger logger(LOG_INFO);
    // The "!" from the format comes after 3000 characters, so finding it shows that the end was
    // not cut off in either output.
    const std::string text(3000, 'q');
    INFO_LOG(&logger, "N", "C", "LongFn_", "%s!", text.c_str());
    SetTraceLevel(0);
    ASSERT_EQ(1u, logger.m_calls.size());
    EXPECT_EQ("LogInfo:" + text + "!", logger.m_calls[0]);
    EXPECT_EQ(1u, CountContaining(TraceLines(), text + "!"));
}

TEST_F(LogRouting, AFailingLoggerNeverEscapesTheStatement)
{
    // Its LogInfo throws without recording anything, so whatever m_calls holds afterwards came
    // from the handling of the failure.
    struct ThrowingLogger : FakeLogger
    {
        ThrowingLogger() : FakeLogger(LOG_TRACE) {}
        void LogInfo(const char*, const char*, const char*, const char*, ...) override
        {
            throw std::runtime_error("disk full");
        }
    };
    ThrowingLogger logger;
    // INFO needs trace level 3, so at 1 the statement goes to the logger alone.
    SetTraceLevel(1);
    INFO_LOG(&logger, "N", "C", "ThrowFn_", "x");
    SetTraceLevel(0);
    // The failure is logged as the exception in flight.
    ASSERT_EQ(1u, logger.m_calls.size());
    EXPECT_EQ("LogError:exception from ThrowFn_", logger.m_calls[0]);
}

TEST(LogAndTr4ceType, ConversionsFollowOneTable)
{
    for (int level = LOG_FATAL; level <= LOG_TRACE; ++level)
    {
        SCOPED_TRACE(level);
        const Impl::LogAndTr4ceType type = Impl::ToLogAndTr4ceType(static_cast<LogLevel>(level));
        // Types start one below the levels, so a level L becomes type L - 1 and converts back to
        // L.
        EXPECT_EQ(level - 1, type);
        EXPECT_EQ(level, Impl::ToLogLevel(type));
        EXPECT_EQ(KIND_TRACE_LEVELS[type], Impl::ToTR4CELevel(static_cast<LogLevel>(level)));
    }
    // Entrance converts one way only: it gives LOG_TRACE, but LOG_TRACE converts to the plain
    // trace type, as the loop shows.
    EXPECT_EQ(LOG_TRACE, Impl::ToLogLevel(Impl::LT_ENTRANCE));
    // LOG_OFF has a trace level, 0, but no statement type, so the conversion below throws.
    EXPECT_EQ(0, Impl::ToTR4CELevel(LOG_OFF));
    EXPECT_THROW(Impl::ToLogAndTr4ceType(LOG_OFF), std::runtime_error);
    EXPECT_THROW(Impl::ToTR4CELevel(static_cast<LogLevel>(7)), std::runtime_error);
    FakeLogger logger(LOG_TRACE);
    try
    {
        Impl::LogAndOrTr4ce(&logger, static_cast<Impl::LogAndTr4ceType>(7), true, "f", "n", "c",
                            "fn", 1, "x");
        FAIL() << "no assertion";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("Invalid enum value 7"));
    }
    // The invalid type is rejected before anything is passed to the logger.
    EXPECT_TRUE(logger.m_calls.empty());
}
