/*
 * Keeps one perf event descriptor in a file-wide variable that Open sets and Read polls. The count
 * is a running total that reading does not reset, so the cost of a span is the difference between
 * two reads.
 */
#include "InstructionCounter.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace VireoBench
{
    namespace
    {
        int g_counter = -1;
    }

    bool InstructionCounter::Open(std::string& out_why)
    {
        perf_event_attr attributes;
        // Zeroing also leaves the disabled bit clear, so counting starts at the open itself, with
        // no enable ioctl.
        std::memset(&attributes, 0, sizeof(attributes));
        attributes.size = sizeof(attributes);
        attributes.type = PERF_TYPE_HARDWARE;
        attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
        attributes.exclude_kernel = 1;
        attributes.exclude_hv = 1;
        // Threads, not forked processes: the emulator is a child process.
        attributes.inherit = 1;
        attributes.inherit_thread = 1;
        attributes.read_format = PERF_FORMAT_TOTAL_TIME_ENABLED | PERF_FORMAT_TOTAL_TIME_RUNNING;
        // Pid 0 with cpu -1 follows the calling thread across CPUs; the next -1 means no event
        // group.
        const long fd = syscall(SYS_perf_event_open, &attributes, 0, -1, -1, PERF_FLAG_FD_CLOEXEC);
        if (fd < 0)
        {
            out_why = std::strerror(errno);
            return false;
        }
        g_counter = static_cast<int>(fd);
        return true;
    }

    bool InstructionCounter::IsOpen() { return g_counter >= 0; }

    std::int64_t InstructionCounter::Read()
    {
        if (g_counter < 0)
        {
            return -1;
        }
        // An inherited counter reads as the sum over every thread that has it,
        // running or ended.
        std::uint64_t values[3] = {};
        // read_format makes the layout count, time enabled, time running. Enabled 100 with running
        // 60 gives -1, not a scaled count.
        if (read(g_counter, values, sizeof(values)) != static_cast<ssize_t>(sizeof(values)) ||
            values[1] != values[2])
        {
            return -1;
        }
        return static_cast<std::int64_t>(values[0]);
    }
}
