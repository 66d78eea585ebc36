/*
 * Starts a helper program as a child that the kernel signals when its parent goes away.
 * StartTiedChild does all the work that allocates first: it finds the program, merges the
 * environment and builds the pointer arrays. It then forks; the child goes into BecomeChild, which
 * ties it to the parent, sets up its signals and standard streams and executes the program, while
 * the parent registers the child with RunDelayLedger and returns its id. A failure after the fork
 * shows only as the child's exit status 127.
 */
#include "TiedChild.h"

#include "RunDelayLedger.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace VireoTest
{
namespace
{
    // The program's path as execv wants it: searched in PATH as the shell
    // would, before the fork, as the child may not allocate.
    std::string FindProgram(const std::string& in_program)
    {
        // A name with a folder is taken as it is, without a look at the file; if it cannot be
        // executed, the child exits with 127.
        if (std::string::npos != in_program.find('/'))
        {
            return in_program;
        }
        const char* const path = std::getenv("PATH");
        std::string folders = (nullptr != path) ? path : "/usr/bin:/bin";
        std::string::size_type start = 0;
        for (;;)
        {
            const std::string::size_type colon = folders.find(':', start);
            // For the last folder colon is npos, and substr cuts the oversized count at the end of
            // the text. With "/usr/bin:/bin" the first round takes 8 characters from 0, the second
            // starts at 9 and takes "/bin".
            std::string folder = folders.substr(start, colon - start);
            // An empty entry in PATH means the current folder.
            const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + in_program;
            if (0 == access(candidate.c_str(), X_OK))
            {
                return candidate;
            }
            if (std::string::npos == colon)
            {
                return std::string();
            }
            start = colon + 1;
        }
    }

    std::vector<std::string> Environment(const std::vector<std::string>& in_added)
    {
        std::vector<std::string> environment;
        for (char** variable = environ; nullptr != *variable; ++variable)
        {
            const std::string entry = *variable;
            // The name keeps its equals sign, so that an added "PATH=/x" replaces PATH but not a
            // variable whose name merely begins with PATH.
            const std::string name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const std::string& added : in_added)
            {
                replaced = replaced || (0 == added.compare(0, name.size(), name));
            }
            if (!replaced)
            {
                environment.push_back(entry);
            }
        }
        environment.insert(environment.end(), in_added.begin(), in_added.end());
        return environment;
    }

    // The pointers lead into the strings themselves: io_strings has to outlive the result and stay
    // unchanged. The closing null is how execve finds the end.
    std::vector<char*> Pointers(std::vector<std::string>& io_strings)
    {
        std::vector<char*> pointers;
        for (std::string& text : io_strings)
        {
            pointers.push_back(&text[0]);
        }
        pointers.push_back(nullptr);
        return pointers;
    }

    // Between fork and exec only async-signal-safe calls: the test program
    // may run threads.
    [[noreturn]] void BecomeChild(pid_t in_parent,
                                  int in_endSignal,
                                  const char* in_program,
                                  char* const* in_argv,
                                  char* const* in_envp,
                                  const char* in_stderrPath)
    {
        // A parent that ended before the signal was asked for sends none.
        if (0 != prctl(PR_SET_PDEATHSIG, in_endSignal) || getppid() != in_parent)
        {
            _exit(127);
        }
        // A signal the program ignores or blocks would stay so across exec.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        signal(in_endSignal, SIG_DFL);
        // The copies made by dup2 do not inherit close-on-exec, so they stay open in the new
        // program while these two descriptors close.
        const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int output = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (input < 0 || output < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0)
        {
            _exit(127);
        }
        if (nullptr != in_stderrPath)
        {
            const int error = open(in_stderrPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (error < 0 || dup2(error, STDERR_FILENO) < 0)
            {
                _exit(127);
            }
        }
        execve(in_program, in_argv, in_envp);
        // Reached only when execve failed. Unlike exit, _exit runs no exit handlers and does not
        // flush the stdio buffers copied from the parent.
        _exit(127);
    }
}

    pid_t StartTiedChild(const std::vector<std::string>& in_arguments,
                         const std::string& in_stderrPath,
                         int in_endSignal,
                         std::string& out_error,
                         const std::vector<std::string>& in_environment)
    {
        if (in_arguments.empty())
        {
            out_error = "no program to start";
            return -1;
        }
        const std::string program = FindProgram(in_arguments[0]);
        if (program.empty())
        {
            out_error = "cannot find " + in_arguments[0] + " in PATH";
            return -1;
        }
        std::vector<std::string> arguments = in_arguments;
        std::vector<std::string> environment = Environment(in_environment);
        const std::vector<char*> argv = Pointers(arguments);
        const std::vector<char*> envp = Pointers(environment);
        // Taken before the fork, so the child can compare it with getppid and notice a parent that
        // is already gone.
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (0 == child)
        {
            BecomeChild(parent, in_endSignal, program.c_str(), argv.data(), envp.data(),
                        in_stderrPath.empty() ? nullptr : in_stderrPath.c_str());
        }
        if (child < 0)
        {
            out_error = std::string("cannot start ") + in_arguments[0] + ": " + std::strerror(errno);
            return child;
        }
        // It works for the program: a wait on it is allowed its time too.
        RunDelayLedger::Get().Watch(child);
        return child;
    }
}
