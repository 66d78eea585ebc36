// The clock must stay right after January 2038 on the 32-bit build as
// well; no time_t crosses an interface of this unit, so it may use the
// 64-bit one.
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif
#ifndef _TIME_BITS
#define _TIME_BITS 64
#endif

#include <atomic>
#include <cstring>
#include <ctime>

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETClock.h"

namespace
{
    // Null stands for the system clock. Atomic, so one thread may set a source while another reads
    // the time.
    std::atomic<Vireo::SQLEngine::ETClock::Source> s_etClockSource(nullptr);

    void ReadSystemClock(vireo_int64& out_seconds, vireo_int32& out_nanoseconds)
    {
        struct timespec now;
        // Cleared so that the outputs are zero if clock_gettime writes nothing.
        std::memset(&now, 0, sizeof(now));
        clock_gettime(CLOCK_REALTIME, &now);
        out_seconds = static_cast<vireo_int64>(now.tv_sec);
        out_nanoseconds = static_cast<vireo_int32>(now.tv_nsec);
    }
}

namespace Vireo
{
namespace SQLEngine
{
namespace ETClock
{
    void Read(struct tm& out_time, vireo_uint32& out_fraction)
    {
        vireo_int64 seconds = 0;
        vireo_int32 nanoseconds = 0;
        // Loaded once, so the null test and the call use the same pointer even if SetSource runs
        // in between.
        const Source source = s_etClockSource.load();
        (source ? source : &ReadSystemClock)(seconds, nanoseconds);

        std::memset(&out_time, 0, sizeof(out_time));
        const time_t instant = static_cast<time_t>(seconds);
        // Converted into a local first: if localtime_r fails, out_time stays all zero, and its day
        // 0 is then refused by ETClockFields::Day.
        struct tm local;
        if (localtime_r(&instant, &local))
        {
            out_time = local;
        }
        const vireo_uint32 nanos =
            ((nanoseconds >= 0) && (nanoseconds < 1000000000)) ? static_cast<vireo_uint32>(nanoseconds) : 0;
        // Cuts nanoseconds to whole microseconds without rounding: 123456789 becomes 123456000.
        out_fraction = (nanos / 1000) * 1000;
    }

    void SetSource(Source in_source)
    {
        s_etClockSource.store(in_source);
    }
}
}
}
