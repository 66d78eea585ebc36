/*
 * Runs one emulator process for a whole test program and gives the tests its ports, its control
 * interface and its error output. A global GoogleTest environment, registered during static
 * initialisation, starts the process, waits for its ready file, reads ports and CA file from it,
 * and stops the process at the end. In between, EmulatorTest resets the emulator before each of
 * its tests and asks for its fault count afterwards, both as HTTP requests through
 * VozoroEmulator::Control. Faults fail the test they occur in and are also added up for a last
 * check over the run.
 */
#include "VozoroEmulator.h"

#include "TiedChild.h"

#include <curl/curl.h>
#include <rapidjson/document.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace VireoTest
{
namespace
{
    // The emulator's entry, found from the folder of the running test program
    // (under qemu-i386 the link names the emulated program, not qemu).
    std::string EmulatorScript()
    {
        char self[4096];
        // readlink does not terminate the text, so the path is built from the returned length.
        const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
        if (length <= 0)
        {
            return VIREO_EMULATOR_SCRIPT_FROM_TESTS;
        }
        std::string path(self, static_cast<size_t>(length));
        // The slash is kept: "/build/tests/run" gives "/build/tests/" followed by the script's
        // relative path. When the link cannot be read, the bare relative path above depends on the
        // working directory instead.
        return path.substr(0, path.rfind('/') + 1) + VIREO_EMULATOR_SCRIPT_FROM_TESTS;
    }

    // The emulator makes a CA and a certificate at start: a few hundred
    // milliseconds natively, but several seconds when four test shards start
    // theirs at once on a loaded machine.
    constexpr auto START_LIMIT = std::chrono::seconds(60);
    // Applied once after SIGTERM and once more after SIGKILL, so a stop can take twice as long.
    constexpr auto STOP_LIMIT = std::chrono::seconds(10);
    // Enough of the emulator's standard error for a few tracebacks.
    constexpr std::size_t STDERR_SHOWN = 16 * 1024;
    constexpr auto POLL_STEP = std::chrono::milliseconds(20);
    constexpr long CONTROL_TIMEOUT_SECONDS = 30;

    // A file that cannot be opened gives an empty string, not an error.
    std::string ReadWholeFile(const std::string& in_path)
    {
        std::ifstream file(in_path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Called by curl for each piece of a reply, hence the append. Returning anything but the
    // number of bytes offered would make curl abort the transfer.
    size_t AppendBody(char* in_data, size_t in_size, size_t in_count, void* io_target)
    {
        static_cast<std::string*>(io_target)->append(in_data, in_size * in_count);
        return in_size * in_count;
    }

    // Waits for the child for at most in_limit; true when it was reaped.
    bool ReapWithin(pid_t in_pid, std::chrono::steady_clock::duration in_limit, int& out_status)
    {
        const auto deadline = std::chrono::steady_clock::now() + in_limit;
        for (;;)
        {
            const pid_t reaped = waitpid(in_pid, &out_status, WNOHANG);
            // A failure other than EINTR, such as ECHILD, means there is no child left to wait for
            // and counts as reaped; out_status then keeps the caller's value. A result of 0 means
            // the child still runs.
            if (reaped == in_pid || (reaped < 0 && errno != EINTR))
            {
                return true;
            }
            // Tested after the wait, so a child that ended during the last sleep is still reaped,
            // and even a limit of zero looks once.
            if (std::chrono::steady_clock::now() >= deadline)
            {
                return false;
            }
            std::this_thread::sleep_for(POLL_STEP);
        }
    }
}

    // The program's single owner of the emulator process. GoogleTest calls SetUp before the first
    // test and TearDown after the last one, and EmulatorTest reaches the object through Instance.
    class VozoroEmulatorEnvironment : public testing::Environment
    {
    public:
        static VozoroEmulatorEnvironment* Instance;

        void SetUp() override;
        void TearDown() override;

        void NoteFaults(std::int64_t in_count) { m_faults += in_count; }

        // Where a test's share of the emulator's standard error begins.
        void MarkStderr() { m_stderrMark = StderrSize(); }

        // What the emulator wrote to its standard error since the mark (its
        // faults' tracebacks), the last STDERR_SHOWN bytes of it.
        std::string StderrSinceMark() const;

        VozoroEmulator m_emulator;
        // True from the successful start until the process is reaped or Stop begins. It guards
        // every use of the process id, which the system may give to another process after the
        // reaping.
        bool m_running = false;

    private:
        void Start();
        void ReadReadyFile(const std::string& in_path);
        void RemoveFolder();
        void Stop();

        off_t StderrSize() const;

        std::string m_stderrPath;
        std::string m_readyPath;
        // The emulator's standard error, read through a descriptor kept open
        // once its file is removed: nothing stays behind a program that is
        // killed, and a failure can still show what the emulator wrote.
        int m_stderrDescriptor = -1;
        // An offset in bytes into the error output; what lies before it has been reported or
        // belongs to earlier tests.
        off_t m_stderrMark = 0;
        std::int64_t m_faults = 0;
    };

    // A constant initialiser, so it takes effect before the registration below runs and cannot
    // overwrite the pointer set there.
    VozoroEmulatorEnvironment* VozoroEmulatorEnvironment::Instance = nullptr;

    namespace
    {
        // Registered when the first EmulatorTest is linked into a program:
        // programs without one start no emulator.
        const bool s_registered = []
        {
            // Runs before main. GoogleTest takes ownership of a registered environment and deletes
            // it, so nothing here may do so.
            VozoroEmulatorEnvironment::Instance = new VozoroEmulatorEnvironment();
            testing::AddGlobalTestEnvironment(VozoroEmulatorEnvironment::Instance);
            return true;
        }();
    }

    void VozoroEmulatorEnvironment::SetUp()
    {
        // A failed assertion returns from SetUp, so no emulator is started without a working curl.
        ASSERT_EQ(CURLE_OK, curl_global_init(CURL_GLOBAL_DEFAULT));
        Start();
    }

    void VozoroEmulatorEnvironment::Start()
    {
        // An empty TMPDIR is treated like an unset one; otherwise the folder would be made in the
        // root.
        const char* temp = std::getenv("TMPDIR");
        std::string pattern = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") +
                              "/vireo-emulator-XXXXXX";
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer
        // with its own terminator.
        std::vector<char> directory(pattern.begin(), pattern.end());
        directory.push_back('\0');
        ASSERT_NE(nullptr, mkdtemp(directory.data())) << "cannot make " << pattern;
        m_emulator.m_directory = directory.data();
        m_readyPath = m_emulator.m_directory + "/ready.json";
        m_stderrPath = m_emulator.m_directory + "/stderr.txt";

        const std::string key = std::string(EmulatorKeyId) + "=" + EmulatorSecret;
        // The interpreter is the host's: under qemu-i386 only the test program
        // is emulated, and the exec'd python3 runs natively.
        std::vector<std::string> arguments = {
            "python3", "-B", EmulatorScript(),
            "--ready-file", m_readyPath,
            "--key", key,
            "--region", EmulatorRegion};
        std::string error;
        // Told to stop (SIGTERM, on which it removes its files) when this
        // program ends, however it ends.
        const pid_t pid = StartTiedChild(arguments, m_stderrPath, SIGTERM, error);
        if (pid <= 0)
        {
            RemoveFolder();
            FAIL() << "cannot start the emulator: " << error;
        }
        m_emulator.m_pid = pid;
        // From here on every way out has to leave the process either reaped or to be stopped by
        // TearDown.
        m_running = true;

        const auto deadline = std::chrono::steady_clock::now() + START_LIMIT;
        struct stat info;
        // The file's existence is the only sign of readiness, and it is parsed right afterwards,
        // so it has to appear with its content complete.
        while (stat(m_readyPath.c_str(), &info) != 0)
        {
            int status = 0;
            // This call also reaps the child, so m_running is cleared and Stop is not called:
            // there is no process left to signal.
            if (waitpid(pid, &status, WNOHANG) == pid)
            {
                m_running = false;
                const std::string stderrText = ReadWholeFile(m_stderrPath);
                RemoveFolder();
                FAIL() << "the emulator stopped before it was ready (status " << status << "):\n" << stderrText;
            }
            if (std::chrono::steady_clock::now() >= deadline)
            {
                // Read before Stop, which removes the file.
                const std::string stderrText = ReadWholeFile(m_stderrPath);
                Stop();
                FAIL() << "the emulator was not ready within " << START_LIMIT.count() << " s:\n" << stderrText;
            }
            std::this_thread::sleep_for(POLL_STEP);
        }
        // A failed assertion in there returns from that method only; the steps below still run,
        // and TearDown still stops the emulator.
        ReadReadyFile(m_readyPath);
        // Nothing reads them by name once the emulator is ready, and a
        // program that is killed or crashes later would leave them behind.
        m_stderrDescriptor = open(m_stderrPath.c_str(), O_RDONLY | O_CLOEXEC);
        RemoveFolder();
    }

    off_t VozoroEmulatorEnvironment::StderrSize() const
    {
        struct stat info;
        // Asked of the descriptor because the file no longer has a name. Without a descriptor the
        // size is 0, and StderrSinceMark answers "(nothing)".
        return ((m_stderrDescriptor >= 0) && (0 == fstat(m_stderrDescriptor, &info))) ? info.st_size : 0;
    }

    std::string VozoroEmulatorEnvironment::StderrSinceMark() const
    {
        const off_t end = StderrSize();
        // Starts at the mark unless that would show more than 16384 bytes. With the mark at 1000,
        // an end of 5000 shows 4000 bytes from 1000 on; an end of 20000 shows the last 16384, from
        // 3616 on.
        const off_t begin = std::max(m_stderrMark, end - static_cast<off_t>(STDERR_SHOWN));
        std::string text(static_cast<std::size_t>(std::max<off_t>(end - begin, 0)), '\0');
        // pread takes the offset as an argument and moves no file position, so the same stretch
        // can be read again. A short or failed read shortens the text below.
        const ssize_t read = text.empty() ? 0 : pread(m_stderrDescriptor, &text[0], text.size(), begin);
        text.resize(static_cast<std::size_t>(std::max<ssize_t>(read, 0)));
        return text.empty() ? std::string("(nothing)") : text;
    }

    // The files go first, as rmdir removes only an empty folder. Results are ignored: Stop calls
    // this again after Start has already removed everything.
    void VozoroEmulatorEnvironment::RemoveFolder()
    {
        unlink(m_readyPath.c_str());
        unlink(m_stderrPath.c_str());
        rmdir(m_emulator.m_directory.c_str());
    }

    void VozoroEmulatorEnvironment::ReadReadyFile(const std::string& in_path)
    {
        const std::string text = ReadWholeFile(in_path);
        rapidjson::Document ready;
        ready.Parse(text.data(), text.size());
        ASSERT_FALSE(ready.HasParseError()) << "unreadable ready file: " << text;
        // The order matters: RapidJSON allows HasMember only on an object, and a member may be
        // looked up only once it is known to exist.
        ASSERT_TRUE(ready.IsObject() && ready.HasMember("ports") && ready["ports"].IsObject() &&
                    ready.HasMember("caFile") && ready["caFile"].IsString())
            << "unexpected ready file: " << text;
        for (const auto& port : ready["ports"].GetObject())
        {
            // Checked before the cast, which would silently cut a larger number down to 16 bits.
            ASSERT_TRUE(port.value.IsUint() && port.value.GetUint() <= 65535U) << text;
            m_emulator.m_ports[port.name.GetString()] = static_cast<std::uint16_t>(port.value.GetUint());
        }
        m_emulator.m_caFile = ready["caFile"].GetString();
    }

    void VozoroEmulatorEnvironment::TearDown()
    {
        std::string unreported;
        if (m_running)
        {
            // Asked before Stop, since the answer comes from the running emulator. An unreadable
            // count is -1 and adds nothing here.
            const std::int64_t faults = m_emulator.FaultsSinceReset();
            if (faults > 0)
            {
                m_faults += faults;
                unreported = StderrSinceMark();
            }
            Stop();
        }
        // An expectation, not an assertion, so that the curl cleanup below runs even when it
        // fails.
        EXPECT_EQ(0, m_faults) << "the emulator recorded faults of its own during this run"
                               << (unreported.empty() ? std::string()
                                                      : "; its standard error since the last report:\n" + unreported);
        curl_global_cleanup();
    }

    void VozoroEmulatorEnvironment::Stop()
    {
        m_running = false;
        int status = 0;
        // By its own process id: other emulators may run beside this one.
        kill(m_emulator.m_pid, SIGTERM);
        if (!ReapWithin(m_emulator.m_pid, STOP_LIMIT, status))
        {
            kill(m_emulator.m_pid, SIGKILL);
            // SIGKILL cannot be caught or ignored. The second wait collects the exit status, so
            // that no zombie is left.
            ReapWithin(m_emulator.m_pid, STOP_LIMIT, status);
            ADD_FAILURE() << "the emulator did not stop on SIGTERM";
        }
        RemoveFolder();
        // After this the error output is gone, which is why TearDown takes its text before it
        // calls Stop.
        if (m_stderrDescriptor >= 0)
        {
            close(m_stderrDescriptor);
            m_stderrDescriptor = -1;
        }
    }

    VozoroEmulator& VozoroEmulator::Get()
    {
        // Instance is set during static initialisation, so other static initialisers must not
        // count on this call.
        return VozoroEmulatorEnvironment::Instance->m_emulator;
    }

    std::uint16_t VozoroEmulator::Port(const std::string& in_listener) const
    {
        const auto found = m_ports.find(in_listener);
        // An unknown listener gives port 0, which no server listens on, so a misspelt name shows
        // up as a failed connection.
        return found == m_ports.end() ? 0 : found->second;
    }

    std::string VozoroEmulator::Url(const std::string& in_listener) const
    {
        // Three listeners speak plain HTTP; every other name gets https, also one that is not in
        // the port table.
        const bool plain = in_listener == "imds" || in_listener == "proxy" || in_listener == "control";
        return std::string(plain ? "http" : "https") + "://127.0.0.1:" + std::to_string(Port(in_listener));
    }

    ControlReply VozoroEmulator::Control(const std::string& in_method,
                                         const std::string& in_path,
                                         const std::string& in_body) const
    {
        ControlReply reply;
        CURL* curl = curl_easy_init();
        if (curl == nullptr)
        {
            reply.error = "curl_easy_init failed";
            return reply;
        }
        char errorText[CURL_ERROR_SIZE] = {};
        const std::string url = Url("control") + in_path;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Ignores proxy settings in the environment, which would otherwise send a request for this
        // machine elsewhere.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        // Keeps curl from using signals for its timeouts, which would disturb a program with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, CONTROL_TIMEOUT_SECONDS);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
        curl_slist* headers = nullptr;
        // Any other method is sent as a plain GET, and in_body is then ignored.
        if (in_method == "POST")
        {
            headers = curl_slist_append(headers, "Content-Type: application/json");
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
            // curl keeps only the pointer, so in_body has to stay alive until the transfer ends.
            // The size is given separately, so the body may contain zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, in_body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(in_body.size()));
        }
        const CURLcode code = curl_easy_perform(curl);
        // CURLE_OK only means that a reply arrived: a 404 or 500 ends up here too, with its text
        // in the body, so callers have to look at the status.
        if (code == CURLE_OK)
        {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
        }
        else
        {
            reply.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        }
        // The request uses the list during the transfer, so it is freed only afterwards; for a GET
        // it is null, which curl accepts.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return reply;
    }

    std::int64_t VozoroEmulator::FaultsSinceReset() const
    {
        const ControlReply reply = Control("GET", "/stats");
        rapidjson::Document stats;
        stats.Parse(reply.body.data(), reply.body.size());
        if (reply.status != 200 || stats.HasParseError() || !stats.IsObject() ||
            !stats.HasMember("listeners") || !stats["listeners"].IsObject())
        {
            // Keeps "could not be read" apart from "no faults"; callers have to test for a
            // negative count.
            return -1;
        }
        std::int64_t faults = 0;
        for (const auto& listener : stats["listeners"].GetObject())
        {
            // A listener without a whole number of faults is passed over. Counts of 1, 0 and 2 add
            // up to 3.
            if (listener.value.IsObject() && listener.value.HasMember("faults") &&
                listener.value["faults"].IsInt64())
            {
                faults += listener.value["faults"].GetInt64();
            }
        }
        return faults;
    }

    bool VozoroEmulator::Reset(std::string& out_error) const
    {
        const ControlReply reply = Control("POST", "/reset", "{}");
        if (reply.status != 200)
        {
            // Either the curl error or the reply's body explains the failure, so both are joined.
            // On success out_error is left alone.
            out_error = "reset failed: " + std::to_string(reply.status) + " " + reply.error + reply.body;
            return false;
        }
        return true;
    }

    void EmulatorTest::SetUp()
    {
        // When this fails the test body is skipped, but GoogleTest still calls TearDown, which
        // therefore checks the same condition again.
        ASSERT_TRUE(VozoroEmulatorEnvironment::Instance != nullptr &&
                    VozoroEmulatorEnvironment::Instance->m_running)
            << "the emulator is not running";
        std::string error;
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        // Set after the reset, so that whatever the emulator wrote up to then is not blamed on
        // this test.
        VozoroEmulatorEnvironment::Instance->MarkStderr();
    }

    void EmulatorTest::TearDown()
    {
        if (VozoroEmulatorEnvironment::Instance == nullptr || !VozoroEmulatorEnvironment::Instance->m_running)
        {
            return;
        }
        // The next reset clears the statistics: read them now.
        const std::int64_t faults = Emulator().FaultsSinceReset();
        // Fails only for the -1 of an unreadable count; real faults are reported below with the
        // error output.
        EXPECT_LE(0, faults) << "the emulator's statistics could not be read";
        if (faults > 0)
        {
            VozoroEmulatorEnvironment::Instance->NoteFaults(faults);
            // The next test resets the journal; what the emulator wrote stays.
            ADD_FAILURE() << faults << " emulator fault(s) during this test; its standard error:\n"
                          << VozoroEmulatorEnvironment::Instance->StderrSinceMark();
            // Moves past the text just shown, so that the check at the end of the run does not
            // print it a second time.
            VozoroEmulatorEnvironment::Instance->MarkStderr();
        }
    }
}
