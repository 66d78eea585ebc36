#ifndef VIREO_SUPPORT_ZUZTIME_H
#define VIREO_SUPPORT_ZUZTIME_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // A time of day with a fraction in nanoseconds. The first three members
    // have the layout of the ODBC time structure; Fraction follows.
    class ZUZTime
    {
    public:
        // 00:00:00.
        ZUZTime() : Hour(0), Minute(0), Second(0), Fraction(0) {}

        // Throws "InvalidDatetimeValue" for fields out of range.
        ZUZTime(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                vireo_uint32 in_fraction);

        bool IsValid() const
        {
            return Validate(Hour, Minute, Second, Fraction);
        }

        // Seconds up to 61 admit leap seconds.
        static bool Validate(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                             vireo_uint32 in_fraction);

        // hh:mm:ss, then "." and the first in_precision digits of the nine-digit
        // fraction (truncated) when in_precision > 0 and the fraction is not
        // zero or in_keepZeroFraction is set. An invalid time throws
        // InvalidOperationException, a precision above 9
        // InvalidArgumentException.
        std::string ToString(vireo_uint16 in_precision, bool in_keepZeroFraction) const;

        vireo_uint16 Hour;
        vireo_uint16 Minute;
        vireo_uint16 Second;
        vireo_uint32 Fraction;
    };
}
}

#endif
