// Processes that exit with a connection, its statement and an answer of the
// emulator still open, through unixODBC: each case runs in many short
// processes of vozoro_exit_with_open_handles, a few at once, and every one
// must end with status 0 within a bound: no crash, no sanitizer's report and
// no hang while the exit destroys what the driver's threads still use. Each
// exit must also end well before the driver's stop would give up waiting
// for its threads: a transfer or poll left in flight makes the exit wait out
// that limit.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "DriverLibraryHelpers.h"
#include "ScratchFolder.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcRoads.h"

extern char** environ;

namespace
{
    using VozoroTestHelpers::Road;
    using VozoroTestHelpers::RoadKeys;

    constexpr int PROCESSES = 16;
    constexpr int AT_ONCE = 4;
    // Far beyond a start, a connect and an exit under the sanitizers on a
    // loaded machine; an exit that hangs waits far longer.
    constexpr std::chrono::seconds PROCESS_LIMIT(60);
    // What an exit takes at most, as the child reports it: a few
    // milliseconds under the sanitizers too, where the driver's stop ends
    // its threads; it waits up to 5 s for one it could not end.
    constexpr long long EXIT_LIMIT_MS = 2000;
    const char* const EXIT_TIME_LINE = "exit took ";
    constexpr int RESULT_ROWS = 2000;
    constexpr int PAGE_ROWS = 50;
    // A stalled answer waits far longer than a process lives; a page comes
    // late enough that the prefetching thread waits for one at the exit.
    const char* const STALL_SECONDS = "60";
    const char* const PAGE_DELAY_SECONDS = "0.3";

    std::string ChildPath()
    {
        const std::string driver = DriverLibraryHelpers::DriverPath();
        return driver.substr(0, driver.rfind('/') + 1) + "vozoro_exit_with_open_handles";
    }

    std::string ResultScript()
    {
        std::string rows;
        for (int i = 1; i <= RESULT_ROWS; ++i)
        {
            rows += (1 == i ? "[\"" : ",[\"") + std::to_string(i) + "\"]";
        }
        return R"({"text":"select n from exit_rows","columns":[{"name":"n","type":"integer"}],"pageSize":)" +
               std::to_string(PAGE_ROWS) + R"(,"rows":[)" + rows + "]}";
    }

    // One process of the child: its identifier and where its output goes.
    struct Child
    {
        pid_t m_pid = -1;
        std::string m_output;
        std::chrono::steady_clock::time_point m_start;
    };

    class UnixOdbcExitTest : public VireoTest::EmulatorTest
    {
    protected:
        std::string ConnectionText(const std::string& in_keys)
        {
            const std::string api = "127.0.0.1:" + std::to_string(Emulator().Port("api"));
            return "DRIVER={" + DriverLibraryHelpers::DriverPath() + "};AwsRegion=" + VireoTest::EmulatorRegion +
                   ";UID=" + VireoTest::EmulatorKeyId + ";PWD=" + VireoTest::EmulatorSecret +
                   ";EndpointOverride=" + api + ";GlueEndpointOverride=" + api + ";TrustedCerts=" +
                   Emulator().CaFile() + ";MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;" + in_keys;
        }

        // The emulator from its seed, with the two queries of the cases and
        // in_fault (none when empty).
        void Prepare(const std::string& in_fault)
        {
            std::string error;
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            VireoTest::PostControl(Emulator(), "/script", ResultScript());
            VireoTest::PostControl(Emulator(), "/script",
                                   R"({"text":"select n from exit_held","runningPolls":"hold",)"
                                   R"("columns":[{"name":"n","type":"integer"}],"rows":[["1"]]})");
            if (!in_fault.empty())
            {
                VireoTest::PostControl(Emulator(), "/faults", in_fault);
            }
        }

        Child Start(const std::string& in_case, const std::string& in_connection, const std::string& in_output)
        {
            Child child;
            child.m_output = in_output;
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, in_output.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
            const std::string program = ChildPath();
            char* const arguments[] = { const_cast<char*>(program.c_str()), const_cast<char*>(in_case.c_str()),
                                        const_cast<char*>(in_connection.c_str()), nullptr };
            child.m_start = std::chrono::steady_clock::now();
            if (0 != posix_spawn(&child.m_pid, program.c_str(), &actions, nullptr, arguments, environ))
            {
                child.m_pid = -1;
            }
            posix_spawn_file_actions_destroy(&actions);
            return child;
        }

        // Waits for in_child within PROCESS_LIMIT, killing it after; a
        // failure shows what it wrote. False when it failed.
        bool Finish(const Child& in_child, const std::string& in_name)
        {
            if (0 >= in_child.m_pid)
            {
                ADD_FAILURE() << "the child could not start: " << ChildPath();
                return false;
            }
            int status = 0;
            pid_t ended = 0;
            while (0 == (ended = waitpid(in_child.m_pid, &status, WNOHANG)) &&
                   (std::chrono::steady_clock::now() - in_child.m_start < PROCESS_LIMIT))
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            const bool isHung = (0 == ended);
            if (isHung)
            {
                kill(in_child.m_pid, SIGKILL);
                waitpid(in_child.m_pid, &status, 0);
            }
            std::ifstream file(in_child.m_output);
            const std::string output((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_FALSE(isHung) << in_name << ": no exit within " << PROCESS_LIMIT.count() << " s\n" << output;
            const bool isZero = !isHung && WIFEXITED(status) && (0 == WEXITSTATUS(status));
            EXPECT_TRUE(isZero) << in_name << ": "
                                << (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                        : "status " + std::to_string(WEXITSTATUS(status)))
                                << "\n"
                                << output;
            if (isHung)
            {
                return false;
            }
            const std::size_t line = output.rfind(EXIT_TIME_LINE);
            const long long exitMs = (std::string::npos == line)
                                         ? LLONG_MAX
                                         : std::atoll(output.c_str() + line + std::strlen(EXIT_TIME_LINE));
            EXPECT_GT(EXIT_LIMIT_MS, exitMs) << in_name << ": the exit's time\n" << output;
            return isZero && (EXIT_LIMIT_MS > exitMs);
        }
    };

    // The three refused statements of a script that then ends, with the
    // connection open or closed as pyodbc closes it at its end; a cursor
    // left after one row of pages read on the statement's thread, of pages
    // a thread prefetches while the emulator is slow to give the next, and
    // of a stream whose answer stalls halfway or goes on; and an
    // asynchronous query the service keeps running while the driver's
    // pooled thread polls it.
    TEST_F(UnixOdbcExitTest, EveryProcessExitsWithStatusZero)
    {
        const std::string polling =
            "MinQueryExecutionPollingInterval=1;QueryExecutionPollingIntervalMultiplier=1;"
            "MaxQueryExecutionPollingInterval=2;";
        const struct
        {
            const char* m_name;
            const char* m_case;
            std::string m_keys;
            std::string m_fault;
            // How many processes run at once; a fault that counts requests
            // must see one process's alone, after a reset.
            int m_atOnce;
        } cases[] = {
            { "three refused statements, all open", "failed-statements", RoadKeys(Road::Streamed), "", AT_ONCE },
            { "three refused statements, the connection closed", "finalized", RoadKeys(Road::Streamed), "",
              AT_ONCE },
            { "a cursor of pages", "open-cursor", RoadKeys(Road::Paged), "", AT_ONCE },
            { "a cursor of prefetched pages, each late", "open-cursor", RoadKeys(Road::Prefetched),
              std::string(R"({"operation":"Vozoro.GetQueryResults","kind":"delay","times":null,"seconds":)") +
                  PAGE_DELAY_SECONDS + "}",
              AT_ONCE },
            // The rows come once an answer is whole: the second one stalls.
            { "a cursor of a stream whose next answer stalls halfway", "open-cursor",
              RoadKeys(Road::Streamed) + "RowsToFetchPerBlock=" + std::to_string(PAGE_ROWS) + ";",
              std::string(R"({"operation":"Streaming.GetQueryResultsStream","kind":"stall","from":2,)") +
                  R"("seconds":)" + STALL_SECONDS + "}",
              1 },
            { "a cursor of a stream read on", "open-cursor",
              RoadKeys(Road::Streamed) + "StreamingResultQueueSize=1000;RowsToFetchPerBlock=" +
                  std::to_string(PAGE_ROWS) + ";",
              "", AT_ONCE },
            { "an asynchronous query held running", "async", RoadKeys(Road::Paged) + polling, "", AT_ONCE },
        };
        const VireoTest::ScratchFolder folder("vozoro-exit");
        ASSERT_FALSE(folder.Path().empty());
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            const std::string connection = ConnectionText(c.m_keys);
            // A case whose processes fail once shows its fault: the rest
            // would repeat it, each waiting out the stop's limit.
            bool isPassing = true;
            for (int started = 0; isPassing && (started < PROCESSES); started += c.m_atOnce)
            {
                ASSERT_NO_FATAL_FAILURE(Prepare(c.m_fault));
                std::vector<Child> children;
                for (int i = started; (i < PROCESSES) && (i < started + c.m_atOnce); ++i)
                {
                    children.push_back(
                        Start(c.m_case, connection, folder.Path() + "/process-" + std::to_string(i) + ".txt"));
                }
                for (std::size_t i = 0; i < children.size(); ++i)
                {
                    const std::string name = std::string(c.m_name) + ", process " + std::to_string(started + i);
                    isPassing = Finish(children[i], name) && isPassing;
                }
            }
        }
    }
}
