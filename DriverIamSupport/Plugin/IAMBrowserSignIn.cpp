/*
 * Holds the steps that the browser-based credentials providers share: random state and PKCE
 * values, the wait for the local listener, the browser launch and the frame around a whole
 * sign-in. RunSignIn starts the listener, runs the provider's callback, which waits with
 * WaitForServer and then calls LaunchBrowser, and joins the listener before it returns or throws.
 * Failures surface as connection errors through IAMUtils. The functions keep no state between
 * calls; what a sign-in shares lives in the caller's WEBServer.
 */
#include "DriverIamSupport/IAMBrowserSignIn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <aws/core/utils/base64/Base64.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMUtils.h"
#include "DriverIamSupport/WEBServer.h"
#include "Support/ILogger.h"

// POSIX leaves the declaration of environ to the program; it is passed on so that the launcher
// inherits settings such as the display.
extern char** environ;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* BROWSER_SIGN_IN_CLASS = "IAMBrowserSignIn";

        constexpr std::size_t STATE_BYTES = 16;
        // 32 bytes give 43 Base64url characters, exactly the minimum length that PKCE allows for a
        // verifier; fewer bytes would make it too short.
        constexpr std::size_t CODE_VERIFIER_BYTES = 32;

        // The listener thread only binds and listens: 10 s is ample.
        constexpr auto SERVER_START_LIMIT = std::chrono::seconds(10);
        // A tenth of a second, so the 10 s start limit allows roughly 100 polls.
        constexpr long SERVER_POLL_NANOSECONDS = 100L * 1000L * 1000L;

        // The shell's status for a program it could not execute.
        constexpr int EXIT_NOT_FOUND = 127;

        constexpr const char* NULL_DEVICE = "/dev/null";

        constexpr const char* RANDOM_FAILED_TEXT = "Failed to generate a random state.";
        constexpr const char* SERVER_NOT_LISTENING_TEXT = "Server couldn't start listening.";
        constexpr const char* NO_BROWSER_TEXT = "Couldn't open a URI or some error occurred.";
        constexpr const char* TIMEOUT_TEXT = "Connection timeout. Please verify the connection settings.";

        // Throws when OpenSSL cannot deliver; otherwise the zero-filled buffer would pass for
        // random data and make state and verifier predictable.
        std::string RandomBytes(std::size_t in_count)
        {
            std::string bytes(in_count, '\0');
            if (1 != RAND_bytes(reinterpret_cast<unsigned char*>(&bytes[0]), static_cast<int>(in_count)))
            {
                IAMUtils::ThrowConnectionError(RANDOM_FAILED_TEXT);
            }
            return bytes;
        }

        // Base64 in its URL-safe form without padding, as PKCE demands. For 32 bytes the encoder
        // gives 44 characters ending in one '=', and 43 remain.
        std::string Base64Url(const std::string& in_bytes)
        {
            std::string text = Aws::Utils::Base64::Base64().Encode(
                Aws::Utils::ByteBuffer(reinterpret_cast<const unsigned char*>(in_bytes.data()), in_bytes.size()));
            while (!text.empty() && ('=' == text.back()))
            {
                text.pop_back();
            }
            for (char& c : text)
            {
                // '+' and '/' have meanings of their own in URLs; their replacements need no
                // percent-encoding.
                c = ('+' == c) ? '-' : (('/' == c) ? '_' : c);
            }
            return text;
        }

        // A missing program is no failure of the launch: the next launcher
        // may exist.
        bool IsNotFound(int in_error)
        {
            return (ENOENT == in_error) || (EACCES == in_error) || (ENOEXEC == in_error) || (ENOTDIR == in_error);
        }

        // Standard streams of the launcher: its messages never reach the
        // application's output, and it never reads the application's input.
        class NullStreams
        {
        public:
            NullStreams() : m_isReady(0 == posix_spawn_file_actions_init(&m_actions))
            {
                // Descriptors 0, 1 and 2 are stdin, stdout and stderr. The && chain stops at the
                // first failure, so m_isReady is true only if all three redirections were
                // recorded.
                m_isReady = m_isReady &&
                            (0 == posix_spawn_file_actions_addopen(&m_actions, 0, NULL_DEVICE, O_RDONLY, 0)) &&
                            (0 == posix_spawn_file_actions_addopen(&m_actions, 1, NULL_DEVICE, O_WRONLY, 0)) &&
                            (0 == posix_spawn_file_actions_addopen(&m_actions, 2, NULL_DEVICE, O_WRONLY, 0));
            }

            ~NullStreams()
            {
                posix_spawn_file_actions_destroy(&m_actions);
            }

            const posix_spawn_file_actions_t* Get() const
            {
                // posix_spawnp accepts a null pointer as "no file actions", so a failed setup does
                // not prevent the launch; the child then inherits the streams.
                return m_isReady ? &m_actions : nullptr;
            }

        private:
            // The destructor releases the file actions, so a copy would release the same resources
            // twice.
            NullStreams(const NullStreams&) = delete;
            NullStreams& operator=(const NullStreams&) = delete;

            posix_spawn_file_actions_t m_actions;
            bool m_isReady;
        };

        // The launcher's exit status; -1 when it did not exit normally.
        int WaitForChild(pid_t in_child)
        {
            int status = 0;
            pid_t result;
            do
            {
                // A signal handler may interrupt the wait while the child still runs; only EINTR
                // is retried, other errors end the loop.
                result = waitpid(in_child, &status, 0);
            } while ((-1 == result) && (EINTR == errno));
            return ((in_child == result) && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
        }
    }

    // The order is the order of the attempts, because LaunchBrowser stops at the first program
    // that succeeds. The names have no path and are searched for in PATH.
    std::vector<std::string> IAMBrowserSignIn::DefaultLaunchers()
    {
        return { "xdg-open", "sensible-browser", "x-www-browser", "gnome-open" };
    }

    // Writes 16 random bytes as 32 lowercase hex digits, which can go into a URL without encoding.
    std::string IAMBrowserSignIn::GenerateState()
    {
        static constexpr char HEX_DIGITS[] = "0123456789abcdef";
        const std::string bytes = RandomBytes(STATE_BYTES);
        std::string state;
        state.reserve(2 * STATE_BYTES);
        for (const char byte : bytes)
        {
            // Plain char may be signed: byte 0xA7 would be negative and its shift an invalid
            // index. As unsigned char it gives 'a' and then '7'.
            const unsigned char value = static_cast<unsigned char>(byte);
            state += HEX_DIGITS[value >> 4];
            state += HEX_DIGITS[value & 0x0F];
        }
        return state;
    }

    std::string IAMBrowserSignIn::GenerateCodeVerifier()
    {
        return Base64Url(RandomBytes(CODE_VERIFIER_BYTES));
    }

    // The S256 method of PKCE: the hash covers the verifier's characters as sent, not the random
    // bytes behind them. The 32-byte digest again becomes 43 characters.
    std::string IAMBrowserSignIn::CodeChallenge(const std::string& in_verifier)
    {
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char*>(in_verifier.data()), in_verifier.size(), digest);
        return Base64Url(std::string(reinterpret_cast<const char*>(digest), sizeof(digest)));
    }

    std::int32_t IAMBrowserSignIn::GenerateRandomInteger(std::int32_t in_min, std::int32_t in_max)
    {
        std::random_device device;
        std::mt19937 generator(device());
        // The range includes both ends; in_min greater than in_max is undefined behaviour.
        std::uniform_int_distribution<std::int32_t> distribution(in_min, in_max);
        return distribution(generator);
    }

    // Polls until the listener is ready, has failed or the start limit has passed. Returns
    // normally only if it is listening; a reported failure is checked first because it carries the
    // more precise text.
    void IAMBrowserSignIn::WaitForServer(const WEBServer& in_server)
    {
        const auto start = std::chrono::system_clock::now();
        while (((std::chrono::system_clock::now() - start) < SERVER_START_LIMIT) && !in_server.IsListening() &&
               !in_server.HasFailedToListen())
        {
            timespec pause = { 0, SERVER_POLL_NANOSECONDS };
            timespec rest = { 0, 0 };
            while ((0 != nanosleep(&pause, &rest)) && (EINTR == errno))
            {
                // After a signal only the unslept remainder is waited for, so frequent signals do
                // not stretch the pause.
                pause = rest;
            }
        }
        if (in_server.HasFailedToListen())
        {
            // At once: a port in use stays in use, and waiting out the start
            // limit would only hide which port the setting should change.
            IAMUtils::ThrowConnectionError(std::string(SERVER_NOT_LISTENING_TEXT) + " " +
                                           in_server.GetListenFailure() + ".");
        }
        if (!in_server.IsListening())
        {
            IAMUtils::ThrowConnectionError(SERVER_NOT_LISTENING_TEXT);
        }
    }

    // Returns as soon as one launcher exits with status 0. When the list is empty or every
    // launcher fails, it throws a text naming each attempt, such as "xdg-open (not found),
    // sensible-browser (exit status 3)".
    void IAMBrowserSignIn::LaunchBrowser(Support::ILogger* in_logger,
                                         const std::vector<std::string>& in_launchers,
                                         const std::string& in_url)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, IAM_LOG_COMPONENT, BROWSER_SIGN_IN_CLASS, "LaunchBrowser");
        const NullStreams streams;
        // What each launcher did, for the failure's text: nobody would
        // answer the listener, so waiting out its time-out helps no one.
        std::string tried;
        for (const std::string& launcher : in_launchers)
        {
            // posix_spawnp takes non-const pointers but changes nothing.
            std::string program = launcher;
            std::string url = in_url;
            // The URL is a single argument and no shell is involved here, so characters such as
            // '&' and '?' are not interpreted. The array must end with a null pointer.
            char* arguments[] = { &program[0], &url[0], nullptr };
            pid_t child = 0;
            const int error = posix_spawnp(&child, program.c_str(), streams.Get(), nullptr, arguments, environ);
            std::string outcome;
            if (0 != error)
            {
                outcome = IsNotFound(error) ? "not found" : std::string("not started: ") + std::strerror(error);
            }
            else
            {
                // Also reaps the child, so no zombie is left. It blocks until the launcher exits,
                // and the next one is tried only after that.
                const int status = WaitForChild(child);
                if (0 == status)
                {
                    return;
                }
                // posix_spawnp may report success although the program could not be executed; the
                // child then exits with 127, which is treated like an immediate "not found".
                outcome = (EXIT_NOT_FOUND == status) ? std::string("not found")
                          : (0 > status)             ? std::string("ended abnormally")
                                                     : "exit status " + std::to_string(status);
            }
            DEBUG_LOG(in_logger, IAM_LOG_COMPONENT, BROWSER_SIGN_IN_CLASS, "LaunchBrowser", "%s: %s",
                      launcher.c_str(), outcome.c_str());
            tried += (tried.empty() ? "" : ", ") + launcher + " (" + outcome + ")";
        }
        IAMUtils::ThrowConnectionError(std::string(NO_BROWSER_TEXT) + " No browser could be started; tried " +
                                       (tried.empty() ? std::string("no launcher") : tried) + ".");
    }

    // Takes the part between "://" and the first '/', '?' or '#', then drops user info and port:
    // "user@idp:8443" gives "idp". Without "://" the result is empty. Letter case stays as it is.
    std::string IAMBrowserSignIn::HostOfUrl(const std::string& in_url)
    {
        const std::string::size_type schemeEnd = in_url.find("://");
        if (std::string::npos == schemeEnd)
        {
            return std::string();
        }
        const std::string::size_type start = schemeEnd + 3;
        // If no delimiter follows, the count is computed from npos and is huge; substr limits it
        // to the end of the string.
        std::string authority = in_url.substr(start, in_url.find_first_of("/?#", start) - start);
        const std::string::size_type userEnd = authority.rfind('@');
        if (std::string::npos != userEnd)
        {
            authority.erase(0, userEnd + 1);
        }
        // An IPv6 literal contains colons itself, so it must be handled before the cut at ':'.
        // "[abc]:80" has its bracket at index 4 and gives the 3 characters "abc"; an unclosed
        // bracket gives an empty host.
        if (!authority.empty() && ('[' == authority[0]))
        {
            const std::string::size_type close = authority.find(']');
            return (std::string::npos == close) ? std::string() : authority.substr(1, close - 1);
        }
        // Without a port find returns npos, and substr then keeps the whole text.
        return authority.substr(0, authority.find(':'));
    }

    // Guarantees that the listener has been joined whichever way the function ends after the
    // launch, so the caller may destroy io_server and whatever the callback refers to.
    void IAMBrowserSignIn::RunSignIn(WEBServer& io_server, const std::function<void()>& in_whileListening)
    {
        io_server.LaunchServer();
        try
        {
            in_whileListening();
        }
        catch (...)
        {
            // Nothing will reach the listener now: it need not wait on.
            io_server.Stop();
            // Join follows Stop, as the listener may still be using io_server, which is destroyed
            // once the exception unwinds the caller.
            io_server.Join();
            throw;
        }
        // Blocks until the listener ends; only then is its time-out flag final and its result
        // ready for the caller to read.
        io_server.Join();
        if (io_server.IsTimeout())
        {
            IAMUtils::ThrowConnectionError(TIMEOUT_TEXT);
        }
    }
}
}
