/*
 * Obtains credentials by running the command that a profile names as credential_process and
 * reading the JSON it prints. GetAWSCredentials serves the cached result until it is expired or
 * empty, then has Reload find the command, split it into arguments, run it and check its answer.
 * The helpers report failure as a text, empty on success, and Reload logs that text. A shared
 * mutex guards the cache, and the command runs while it is held exclusively, so other callers wait
 * for the result.
 */
#include <aws/core/auth/AWSCredentialsProvider.h>

#include "ProfileSection.h"

#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/logging/LogMacros.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

extern char** environ;

namespace Aws
{
namespace Auth
{
    namespace
    {
        constexpr const char PROCESS_TAG[] = "ProcessCredentialsProvider";
        constexpr size_t MAX_OUTPUT_BYTES = 1024 * 1024;
        constexpr int SUPPORTED_VERSION = 1;

        // Blanks separate arguments; double quotes group blanks into one.
        Aws::Vector<Aws::String> SplitCommand(const Aws::String& in_command)
        {
            Aws::Vector<Aws::String> arguments;
            Aws::String current;
            // inArgument is kept apart from current because an argument can be empty: the input
            // tool "a b" "" gives three arguments, the last of them empty.
            bool quoted = false;
            bool inArgument = false;
            for (const char c : in_command)
            {
                if (c == '"')
                {
                    // Quotes are dropped and may open in mid-word, so a"b c"d is the single
                    // argument ab cd. There is no escape character; a backslash is kept like any
                    // other.
                    quoted = !quoted;
                    inArgument = true;
                }
                else if (!quoted && (c == ' ' || c == '\t'))
                {
                    if (inArgument)
                    {
                        arguments.push_back(current);
                        current.clear();
                        inArgument = false;
                    }
                }
                else
                {
                    current += c;
                    inArgument = true;
                }
            }
            // The last argument usually has no blank after it to end it.
            if (inArgument)
            {
                arguments.push_back(current);
            }
            return arguments;
        }

        // Closes a descriptor once, on every way out.
        class Descriptor
        {
        public:
            explicit Descriptor(int in_fd = -1) : m_fd(in_fd) {}
            // Two copies would close the same number twice, and by then it might belong to another
            // file.
            Descriptor(const Descriptor&) = delete;
            Descriptor& operator=(const Descriptor&) = delete;
            ~Descriptor() { Close(); }
            int Get() const { return m_fd; }
            void Close()
            {
                if (m_fd >= 0)
                {
                    ::close(m_fd);
                    // Marks the descriptor as closed, which makes a second Close, such as the
                    // destructor's, do nothing.
                    m_fd = -1;
                }
            }
            void Reset(int in_fd)
            {
                Close();
                m_fd = in_fd;
            }

        private:
            int m_fd;
        };

        // Runs the command without a shell; its standard output in out_output.
        // Empty on success, else why it failed (never the output itself).
        Aws::String RunCommand(const Aws::Vector<Aws::String>& in_arguments, Aws::String& out_output)
        {
            int fds[2];
            // O_CLOEXEC keeps both pipe ends out of the started program. The duplicate made on its
            // standard output doesn't inherit the flag and so stays open there.
            if (::pipe2(fds, O_CLOEXEC) != 0)
            {
                return Aws::String("no pipe: ") + std::strerror(errno);
            }
            Descriptor reader(fds[0]);
            Descriptor writer(fds[1]);

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            // The command finds an empty standard input and can't consume the host program's. Its
            // error output isn't redirected.
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_adddup2(&actions, writer.Get(), STDOUT_FILENO);
            // The pointers borrow from in_arguments, which must stay unchanged until the spawn
            // returns. The list has to end in a null pointer.
            Aws::Vector<char*> argv;
            for (const Aws::String& argument : in_arguments)
            {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            pid_t child = -1;
            // A name without a slash is looked up in PATH. The error comes back as the return
            // value and not in errno, so that value is what strerror gets below.
            const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            // Must come before the read loop: while this process holds a write end, the pipe never
            // reports its end and the loop would wait forever.
            writer.Close();
            if (spawned != 0)
            {
                return Aws::String("cannot start \"") + in_arguments[0] + "\": " + std::strerror(spawned);
            }

            Aws::String reason;
            char buffer[4096];
            for (;;)
            {
                const ssize_t count = ::read(reader.Get(), buffer, sizeof(buffer));
                // A signal interrupted the read before any data came; nothing is lost by reading
                // again.
                if (count < 0 && errno == EINTR)
                {
                    continue;
                }
                if (count < 0)
                {
                    reason = Aws::String("cannot read its output: ") + std::strerror(errno);
                    break;
                }
                if (count == 0)
                {
                    break;
                }
                // Checked before appending, so the text never grows past the limit: 1048576 bytes
                // in total pass, one more ends the command.
                if (out_output.size() + static_cast<size_t>(count) > MAX_OUTPUT_BYTES)
                {
                    reason = "its output exceeds 1 MiB";
                    ::kill(child, SIGKILL);
                    break;
                }
                out_output.append(buffer, static_cast<size_t>(count));
            }
            // Closed before the wait. A command that is still writing would otherwise block on a
            // full pipe while this process waits for it to exit.
            reader.Close();

            int status = 0;
            // Collects the child on each path after a successful start, so it doesn't remain as a
            // zombie; an interrupted wait is repeated.
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
            {
            }
            // An earlier reason is kept. A command killed for too much output would otherwise be
            // reported only as having ended abnormally.
            if (reason.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            {
                reason = WIFEXITED(status) ? "it exited with status " + std::to_string(WEXITSTATUS(status))
                                           : Aws::String("it ended abnormally");
            }
            return reason;
        }

        // Empty on success, else why the answer is refused.
        Aws::String ReadAnswer(const Aws::String& in_output, AWSCredentials& out_credentials)
        {
            const Utils::Json::JsonValue answer(in_output);
            if (!answer.WasParseSuccessful() || !answer.View().IsObject())
            {
                return "its output is not a JSON object";
            }
            const Utils::Json::JsonView view = answer.View();
            // The number 1 is required; the string "1" is refused, as is a missing Version.
            if (!view.GetObject("Version").IsIntegerType() || view.GetInt64("Version") != SUPPORTED_VERSION)
            {
                return "its output is not of Version 1";
            }
            // SessionToken and Expiration are optional, but both keys must be present as strings.
            if (!view.GetObject("AccessKeyId").IsString() || !view.GetObject("SecretAccessKey").IsString())
            {
                return "its output lacks AccessKeyId or SecretAccessKey";
            }
            AWSCredentials credentials(view.GetString("AccessKeyId"), view.GetString("SecretAccessKey"),
                                       view.GetString("SessionToken"));
            if (view.ValueExists("Expiration"))
            {
                credentials.SetExpiration(Utils::DateTime(view.GetString("Expiration"), Utils::DateFormat::ISO_8601));
            }
            if (credentials.IsEmpty())
            {
                return "its output holds an empty key";
            }
            out_credentials = credentials;
            return Aws::String();
        }

        Aws::String FindCommand(const Aws::String& in_profile)
        {
            Aws::Map<Aws::String, Aws::String> values;
            // The two files name sections differently: for the profile "dev" the config file is
            // searched for "profile dev" and the credentials file for plain "dev". The config file
            // wins if both name a command.
            ProfileSection::Read(GetConfigProfileFilename(), ProfileSection::ConfigSectionName(in_profile), values);
            if (values.count("credential_process") == 0)
            {
                values.clear();
                ProfileSection::Read(GetCredentialsProfileFilename(), in_profile, values);
            }
            // Yields an empty string when neither file has the entry, which Reload takes as
            // nothing to run.
            return values["credential_process"];
        }
    }

    // The profile is settled here; later changes to the environment variables don't affect this
    // object.
    ProcessCredentialsProvider::ProcessCredentialsProvider(const Aws::String& in_profile)
        : m_profile(ProfileSection::ProfileName(in_profile.c_str())), m_credentials("", "")
    {
    }

    AWSCredentials ProcessCredentialsProvider::GetAWSCredentials()
    {
        {
            std::shared_lock<std::shared_mutex> reading(m_reloadLock);
            if (!m_credentials.IsExpiredOrEmpty())
            {
                return m_credentials;
            }
        }
        std::unique_lock<std::shared_mutex> writing(m_reloadLock);
        // Checked again because another thread may have run the command between the two locks. An
        // empty result isn't treated as cached, so the next call searches the files again.
        if (m_credentials.IsExpiredOrEmpty())
        {
            Reload();
        }
        return m_credentials;
    }

    // The caller holds m_reloadLock exclusively. The files are read anew each time, so an edited
    // command is picked up at the next reload.
    void ProcessCredentialsProvider::Reload()
    {
        AWSCredentials loaded("", "");
        const Aws::String command = FindCommand(m_profile);
        const Aws::Vector<Aws::String> arguments = SplitCommand(command);
        Aws::String reason;
        if (arguments.empty())
        {
            // The usual case in the default chain: not worth a warning.
            AWS_LOGSTREAM_DEBUG(PROCESS_TAG, "Profile \"" << m_profile << "\" names no credential_process");
        }
        else
        {
            Aws::String output;
            reason = RunCommand(arguments, output);
            if (reason.empty())
            {
                reason = ReadAnswer(output, loaded);
            }
        }
        if (!reason.empty())
        {
            AWS_LOGSTREAM_WARN(PROCESS_TAG, "Profile \"" << m_profile << "\" gives no credentials: " << reason);
        }
        // On failure this stores empty credentials in place of the expired ones.
        m_credentials = loaded;
        AWSCredentialsProvider::Reload();
    }
}
}
