#ifndef VIREO_SQLENGINE_ETCLOCK_H
#define VIREO_SQLENGINE_ETCLOCK_H

#include <ctime>

#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    // The one reading of the clock that the current date-time functions
    // take when they are opened.
    namespace ETClock
    {
        // Gives the instant as whole seconds since 1970-01-01T00:00:00Z and
        // nanoseconds within the second.
        typedef void (*Source)(vireo_int64& out_seconds, vireo_int32& out_nanoseconds);

        // Reads the instant once: its seconds in the process's local time
        // into out_time (left zeroed when the platform cannot convert them)
        // and its nanoseconds cut to whole microseconds into out_fraction,
        // so the two always belong to the same instant.
        void Read(struct tm& out_time, vireo_uint32& out_fraction);

        // Replaces the system clock (a test fixes the instant so); nullptr
        // goes back to it.
        void SetSource(Source in_source);
    }
}
}

#endif
