#ifndef VIREO_BENCH_INSTRUCTIONCOUNTER_H
#define VIREO_BENCH_INSTRUCTIONCOUNTER_H

#include <cstdint>
#include <string>

namespace VireoBench
{
    // The instructions this process retires in user space, over every thread
    // it has or starts, read through perf's counter interface. Opened before
    // the emulator is started: the counter follows new threads, not new
    // processes, so the servers the client talks to are never counted.
    class InstructionCounter
    {
    public:
        // False (with the reason in out_why) where perf cannot count
        // instructions: no hardware counter, or perf_event_paranoid forbids it.
        static bool Open(std::string& out_why);

        static bool IsOpen();

        // Instructions retired since Open; -1 when not open, unreadable, or
        // when the counter was not running the whole time (shared with
        // another user of the counters), which would make it an estimate.
        static std::int64_t Read();
    };
}

#endif
