#ifndef VIREO_BENCH_PERFCONTROL_H
#define VIREO_BENCH_PERFCONTROL_H

#include <string>

namespace VireoBench
{
    // The control FIFOs of a `perf record --delay=-1 --control fifo:CTL,ACK`
    // that runs this program: events are counted only between Enable and
    // Disable, so that a profile holds the measured passes of a road and not
    // the setup around them. Without FIFOs every call does nothing.
    class PerfControl
    {
    public:
        // in_fifos is "CTL,ACK"; false (with errno's message in out_error)
        // when either cannot be opened.
        static bool Open(const std::string& in_fifos, std::string& out_error);
        static bool IsOpen();
        // Each waits for perf's acknowledgement (bounded); false when none came.
        static bool Enable();
        static bool Disable();

    private:
        static bool Send(const char* in_command);
    };
}

#endif
