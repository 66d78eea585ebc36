#ifndef VIREO_SUPPORT_ZUZTIMESTAMP_H
#define VIREO_SUPPORT_ZUZTIMESTAMP_H

#include <string>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // A date and time of day; the members have the order and widths of the
    // ODBC timestamp structure (fraction in nanoseconds).
    class ZUZTimestamp
    {
    public:
        // 1900-01-01 00:00:00.
        ZUZTimestamp()
            : Year(1900), Month(1), Day(1), Hour(0), Minute(0), Second(0), Fraction(0)
        {
        }

        // Throws "InvalidDatetimeValue" for fields that form no timestamp.
        ZUZTimestamp(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                     vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                     vireo_uint32 in_fraction);

        bool IsValid() const
        {
            return Validate(*this);
        }

        static bool Validate(const ZUZTimestamp& in_value);

        static bool Validate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                             vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                             vireo_uint32 in_fraction);

        // Writes the NUL-terminated text into a buffer of at least
        // min(in_precision, 9) + 23 bytes: YYYY-MM-DD hh:mm:ss, then "." and
        // the first min(in_precision, 9) fraction digits (truncated) when
        // that is above 0 and the fraction is not zero or
        // in_keepZeroFraction is set. An invalid timestamp throws
        // InvalidOperationException.
        void ToCharArray(char* out_buffer, vireo_uint16 in_precision,
                         bool in_keepZeroFraction) const;

        std::string ToString(vireo_uint16 in_precision, bool in_keepZeroFraction) const;

        vireo_int16 Year;
        vireo_uint16 Month;
        vireo_uint16 Day;
        vireo_uint16 Hour;
        vireo_uint16 Minute;
        vireo_uint16 Second;
        vireo_uint32 Fraction;
    };
}
}

#endif
