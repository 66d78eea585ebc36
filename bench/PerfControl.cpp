/*
 * Switches perf's event counting by writing a command to one FIFO and reading the reply from
 * another. The two descriptors are shared by all methods, so Open has to come before the first
 * Enable or Disable that is meant to have an effect.
 */
#include "PerfControl.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace VireoBench
{
    namespace
    {
        int g_control = -1;
        int g_ack = -1;

        // perf answers within milliseconds; a missing answer must not hang the run.
        const int ACK_TIMEOUT_MS = 10000;
    }

    bool PerfControl::Open(const std::string& in_fifos, std::string& out_error)
    {
        // Split at the first comma: "/tmp/c,/tmp/a" gives "/tmp/c" and "/tmp/a", so the control
        // path itself cannot contain one.
        const std::size_t comma = in_fifos.find(',');
        if (std::string::npos == comma)
        {
            out_error = "expected CTL,ACK";
            return false;
        }
        // Read-write: perf holds both ends already, and this never blocks on open.
        g_control = open(in_fifos.substr(0, comma).c_str(), O_RDWR | O_CLOEXEC);
        // Skipped when the first open failed, which keeps errno for the message below.
        g_ack = (g_control >= 0) ? open(in_fifos.substr(comma + 1).c_str(), O_RDWR | O_CLOEXEC) : -1;
        if (g_ack < 0)
        {
            out_error = std::strerror(errno);
            return false;
        }
        return true;
    }

    bool PerfControl::IsOpen() { return g_control >= 0; }

    bool PerfControl::Enable() { return Send("enable\n"); }

    bool PerfControl::Disable() { return Send("disable\n"); }

    bool PerfControl::Send(const char* in_command)
    {
        if (g_control < 0)
        {
            return true;
        }
        const std::size_t length = std::strlen(in_command);
        if (write(g_control, in_command, length) != static_cast<ssize_t>(length))
        {
            return false;
        }
        // perf answers "ack\n" once the events are switched.
        char answer[16] = {};
        std::size_t got = 0;
        while (got < 4)
        {
            // The reply may come in pieces, such as "ac" and then "k\n". The timeout applies to
            // each wait, not to the whole reply.
            pollfd ready = {g_ack, POLLIN, 0};
            if (poll(&ready, 1, ACK_TIMEOUT_MS) <= 0)
            {
                return false;
            }
            const ssize_t n = read(g_ack, answer + got, sizeof(answer) - 1 - got);
            if (n <= 0)
            {
                return false;
            }
            got += static_cast<std::size_t>(n);
        }
        return 0 == std::strncmp(answer, "ack\n", 4);
    }
}
