#ifndef VIREO_BENCH_PROCESSMETER_H
#define VIREO_BENCH_PROCESSMETER_H

#include <sys/types.h>

#include <chrono>
#include <cstdint>

namespace VireoBench
{
    // CPU time of this process (every thread, user + system), wall time, the
    // resident set, and the CPU time of another process (the emulator).
    class ProcessMeter
    {
    public:
        static std::int64_t CpuNanos();
        static std::int64_t WallNanos();
        // Bytes resident now; 0 when /proc cannot tell.
        static std::int64_t ResidentBytes();
        // Starts a new peak at the current resident set (Linux: clear_refs 5);
        // false when the kernel refused, and PeakBytes then keeps the old peak.
        static bool ResetPeak();
        static std::int64_t PeakBytes();
        // User + system CPU of another process from /proc/<pid>/stat; -1 when unreadable.
        static std::int64_t CpuNanosOf(pid_t in_pid);
    };
}

#endif
