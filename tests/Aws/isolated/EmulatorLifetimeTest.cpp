#include "TiedChild.h"
#include "VozoroEmulator.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// An emulator that a test program starts ends with that program, however the
// program ends, and what they made goes with them. The tests start a holder
// (this program running the disabled test below, or the acceptance suite's
// runner), which starts an emulator, end the holder, and wait for the
// emulator: this process is the reaper of the holder's orphans, so the
// emulator becomes its child once the holder is gone. The holder's TMPDIR is
// a folder of the test's own, which must be empty once they are gone.
namespace
{
    // Set for the holder by the test that starts it.
    constexpr const char* HOLDER_FILE = "VIREO_EMULATOR_HOLDER_FILE";
    constexpr const char* HOLDER_END = "VIREO_EMULATOR_HOLDER_END";
    // A holder that is not ended by then ends itself: it never outlasts a
    // failed test by much.
    constexpr auto HOLD_LIMIT = std::chrono::seconds(120);
    // The emulator starts in a second natively, in several on a loaded machine.
    constexpr auto START_LIMIT = std::chrono::seconds(90);
    // It stops within a second of its signal.
    constexpr auto END_LIMIT = std::chrono::seconds(10);
    constexpr auto POLL_STEP = std::chrono::milliseconds(20);

    class EmulatorHolder : public VireoTest::EmulatorTest
    {
    };

    // Runs only in a holder: it names the emulator of its program, then ends
    // as the test that started it asks (or waits to be killed).
    TEST_F(EmulatorHolder, DISABLED_NamesItsEmulatorAndEndsAsAsked)
    {
        const char* const file = std::getenv(HOLDER_FILE);
        ASSERT_NE(nullptr, file) << "run by EmulatorLifetime only";
        const std::string written = std::string(file) + ".tmp";
        {
            std::ofstream out(written);
            out << Emulator().ProcessId() << "\n";
        }
        ASSERT_EQ(0, std::rename(written.c_str(), file));
        const char* const end = std::getenv(HOLDER_END);
        const std::string how = (nullptr != end) ? end : "";
        // An ending on purpose leaves no core file.
        const rlimit noCore = { 0, 0 };
        setrlimit(RLIMIT_CORE, &noCore);
        if ("abort" == how)
        {
            std::abort();
        }
        if ("crash" == how)
        {
            raise(SIGSEGV);
        }
        std::this_thread::sleep_for(HOLD_LIMIT);
        FAIL() << "the holder was not ended within " << HOLD_LIMIT.count() << " s";
    }

    std::string ThisProgram()
    {
        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        return (length > 0) ? std::string(self, static_cast<size_t>(length)) : std::string();
    }

    std::string ReadWholeFile(const std::string& in_path)
    {
        std::ifstream file(in_path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    class EmulatorLifetime : public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_EQ(0, prctl(PR_SET_CHILD_SUBREAPER, 1)) << std::strerror(errno);
            const char* const temp = std::getenv("TMPDIR");
            std::string pattern = std::string((nullptr != temp && '\0' != *temp) ? temp : "/tmp") +
                                  "/vireo-emulator-lifetime-XXXXXX";
            ASSERT_NE(nullptr, mkdtemp(&pattern[0]));
            m_folder = pattern;
        }

        void TearDown() override
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }

        // The holder's own TMPDIR.
        std::string HolderTemp() const { return m_folder + "/tmp"; }

        // What is left in the holder's TMPDIR once in_limit has passed or
        // nothing is: the emulator and the runner's watcher remove theirs as
        // they end.
        std::vector<std::string> LeftInHolderTemp(std::chrono::steady_clock::duration in_limit) const
        {
            const auto deadline = std::chrono::steady_clock::now() + in_limit;
            for (;;)
            {
                std::vector<std::string> left;
                std::error_code error;
                for (const auto& entry : std::filesystem::directory_iterator(HolderTemp(), error))
                {
                    left.push_back(entry.path().filename().string());
                }
                if (error)
                {
                    left.push_back(HolderTemp() + ": " + error.message());
                }
                if (left.empty() || std::chrono::steady_clock::now() >= deadline)
                {
                    return left;
                }
                std::this_thread::sleep_for(POLL_STEP);
            }
        }

        // Starts in_arguments as a holder and reads what it names (the
        // emulator's process id first) into out_named; false when it named
        // nothing in time.
        bool StartHolder(const std::vector<std::string>& in_arguments,
                         const std::string& in_end,
                         pid_t& out_holder,
                         std::vector<pid_t>& out_named)
        {
            const std::string file = m_folder + "/holder";
            unlink(file.c_str());
            std::error_code made;
            std::filesystem::create_directory(HolderTemp(), made);
            if (made)
            {
                ADD_FAILURE() << HolderTemp() << ": " << made.message();
                return false;
            }
            std::string error;
            out_holder = VireoTest::StartTiedChild(in_arguments, m_folder + "/stderr.txt", SIGKILL, error,
                                                   { std::string(HOLDER_FILE) + "=" + file,
                                                     std::string(HOLDER_END) + "=" + in_end,
                                                     "TMPDIR=" + HolderTemp() });
            if (out_holder < 0)
            {
                ADD_FAILURE() << error;
                return false;
            }
            const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
            struct stat info;
            while (0 != stat(file.c_str(), &info))
            {
                int status = 0;
                if (std::chrono::steady_clock::now() >= deadline || out_holder == waitpid(out_holder, &status, WNOHANG))
                {
                    ADD_FAILURE() << "the holder named no emulator:\n" << ReadWholeFile(m_folder + "/stderr.txt");
                    kill(out_holder, SIGKILL);
                    Reaped(out_holder, END_LIMIT);
                    return false;
                }
                std::this_thread::sleep_for(POLL_STEP);
            }
            std::istringstream named(ReadWholeFile(file));
            for (pid_t pid = 0; named >> pid;)
            {
                out_named.push_back(pid);
            }
            EXPECT_FALSE(out_named.empty());
            return !out_named.empty();
        }

        // Whether in_pid, a child of this process, ended within in_limit.
        static bool Reaped(pid_t in_pid, std::chrono::steady_clock::duration in_limit)
        {
            const auto deadline = std::chrono::steady_clock::now() + in_limit;
            for (;;)
            {
                int status = 0;
                const pid_t reaped = waitpid(in_pid, &status, WNOHANG);
                if (reaped == in_pid)
                {
                    return true;
                }
                if (reaped < 0)
                {
                    ADD_FAILURE() << in_pid << " is not a child of the test: " << std::strerror(errno);
                    return false;
                }
                if (std::chrono::steady_clock::now() >= deadline)
                {
                    return false;
                }
                std::this_thread::sleep_for(POLL_STEP);
            }
        }

        // After the holder ended: the emulator must end too, and is ended
        // by force when it does not.
        static void ExpectEmulatorEnds(pid_t in_holder, pid_t in_emulator)
        {
            EXPECT_TRUE(Reaped(in_holder, END_LIMIT)) << "the holder did not end";
            if (!Reaped(in_emulator, END_LIMIT))
            {
                ADD_FAILURE() << "the emulator " << in_emulator << " outlived the program that started it by "
                              << END_LIMIT.count() << " s";
                kill(in_emulator, SIGKILL);
                Reaped(in_emulator, END_LIMIT);
            }
        }

        std::string m_folder;
    };

    TEST_F(EmulatorLifetime, ATestProgramsEmulatorEndsWithItHoweverItEnds)
    {
        struct Ending
        {
            const char* name;
            const char* end;
        };
        const Ending endings[] = {
            {"killed with SIGKILL", "wait"},
            {"aborted", "abort"},
            {"crashed", "crash"},
        };
        for (const Ending& ending : endings)
        {
            SCOPED_TRACE(ending.name);
            pid_t holder = -1;
            std::vector<pid_t> named;
            if (!StartHolder({ ThisProgram(), "--gtest_brief=1", "--gtest_also_run_disabled_tests",
                               "--gtest_filter=EmulatorHolder.DISABLED_NamesItsEmulatorAndEndsAsAsked" },
                             ending.end, holder, named))
            {
                continue;
            }
            if (std::string("wait") == ending.end)
            {
                kill(holder, SIGKILL);
            }
            ExpectEmulatorEnds(holder, named[0]);
            EXPECT_EQ(std::vector<std::string>(), LeftInHolderTemp(END_LIMIT));
        }
    }

    // The acceptance suite's runner starts an emulator for its client; the
    // holder client names it and its own process, then waits. Whether the
    // runner is killed or ends when its client does, the emulator ends and
    // the runner's files go: its watcher removes them when it is killed.
    TEST_F(EmulatorLifetime, TheAcceptanceRunnersEmulatorAndFilesEndWithTheRunner)
    {
        const char* const runner = std::getenv("VIREO_ACCEPT_RUNNER");
        const char* const build = std::getenv("VIREO_BUILD_DIR");
        ASSERT_TRUE(nullptr != runner && nullptr != build) << "the CTest entry names the runner and the build";
        for (const bool isRunnerKilled : { true, false })
        {
            SCOPED_TRACE(isRunnerKilled ? "the runner killed" : "the client ended");
            pid_t holder = -1;
            std::vector<pid_t> named;
            ASSERT_TRUE(StartHolder({ runner, "holder", build }, "wait", holder, named));
            ASSERT_EQ(2U, named.size());
            if (isRunnerKilled)
            {
                kill(holder, SIGKILL);
                ExpectEmulatorEnds(holder, named[0]);
                // The client is no emulator, and waits to be ended.
                kill(named[1], SIGKILL);
                EXPECT_TRUE(Reaped(named[1], END_LIMIT));
            }
            else
            {
                // The runner stops its emulator itself and reaps it.
                kill(named[1], SIGKILL);
                EXPECT_TRUE(Reaped(holder, END_LIMIT)) << "the runner did not end";
                EXPECT_NE(0, kill(named[0], 0)) << "the emulator outlived the runner";
            }
            EXPECT_EQ(std::vector<std::string>(), LeftInHolderTemp(END_LIMIT));
        }
    }
}
