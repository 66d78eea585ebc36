#ifndef VIREO_SUPPORT_ZUZTIME_H
#define VIREO_SUPPORT_ZUZTIME_H

#include <string>

#include "Support/VireoTypes.h"
#include "Support/ZUZHourSecondInterval.h"

namespace Vireo
{
namespace Support
{
    class vireo_wstring;

    // A time of day with a fraction in nanoseconds. The first three members
    // have the layout of the ODBC time structure; Fraction follows. The hash
    // reads only those first 6 bytes, so times that differ only in the
    // fraction collide, while equal times always hash alike.
    //
    // Text readers take a throw flag: set, bad text raises "InvalidTimeFormat"
    // (length outside 8..18, missing colons) or "InvalidTimeValue" (a
    // non-digit, a bad fraction; in the constructors also fields out of
    // range) with the text; clear, Set leaves the never-valid value with
    // every field at its maximum.
    class ZUZTime
    {
    public:
        static constexpr vireo_uint32 SORTKEY_LENGTH = 10;

        // 00:00:00.
        ZUZTime() : Hour(0), Minute(0), Second(0), Fraction(0) {}

        // Throws "InvalidDatetimeValue" for fields out of range.
        ZUZTime(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                vireo_uint32 in_fraction);

        // Reads a sort key back; with in_check an invalid time throws
        // "InvalidTimeValue" with the key bytes.
        ZUZTime(const unsigned char* in_sortkeyBuffer, vireo_uint32 in_length, bool in_check);

        // hh:mm:ss with an optional "." and 1 to 9 digits; a null text counts
        // as length 0.
        ZUZTime(const char* in_text, bool in_throwOnError);
        ZUZTime(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        ZUZTime(const std::string& in_text, bool in_throwOnError);
        ZUZTime(const vireo_wstring& in_text, bool in_throwOnError);

        // Checks the shape of the text only: 25:61:99 is stored as read.
        void Set(const char* in_text, vireo_uint32 in_length, bool in_throwOnError);
        void Set(const char* in_text, bool in_throwOnError);
        void Set(const std::string& in_text, bool in_throwOnError);
        void Set(const vireo_wstring& in_text, bool in_throwOnError);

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

        vireo_uint32 GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const;

        // The hash of the 6 bytes at in_bytes (the engine passes the value's
        // own address); the seed for null.
        vireo_uint64 Hash(const unsigned char* in_bytes, vireo_uint32 in_seed) const;

        // Compare the fields in turn; validity is not checked.
        bool operator==(const ZUZTime& in_other) const;
        bool operator!=(const ZUZTime& in_other) const;
        bool operator<(const ZUZTime& in_other) const;
        bool operator<=(const ZUZTime& in_other) const;
        bool operator>(const ZUZTime& in_other) const;
        bool operator>=(const ZUZTime& in_other) const;

        // The distance to in_other, negative when this time is earlier, with
        // the fraction in nanoseconds (fractional precision 9). Leap seconds
        // count as ordinary seconds; the result is not validated.
        ZUZHourSecondInterval operator-(const ZUZTime& in_other) const;

        // The amount is (in_seconds, in_fraction nanoseconds), the fraction
        // counting in the direction of the sign of in_seconds, 0 counting as
        // positive: (-2, 500000000) moves back 2.5 s, (0, 500000000) forward
        // half a second. out_days receives the midnights crossed (negative
        // backwards). The time must be valid ("InvalidTimeValue") and the
        // fraction below 10^9 ("FractionalPrecisionExceeded").
        ZUZTime AddSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction,
                           vireo_int64& out_days) const;

        // Wraps around midnight.
        ZUZTime AddSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction) const;

        // Exactly AddSeconds(-in_seconds, in_fraction): with 0 seconds the
        // fraction moves forward.
        ZUZTime SubtractSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction) const;
        ZUZTime SubtractSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction,
                                vireo_int64& out_days) const;

        vireo_uint16 Hour;
        vireo_uint16 Minute;
        vireo_uint16 Second;
        vireo_uint32 Fraction;

    private:
        // The whole days and the rest of the seconds are given apart, so no
        // count of seconds can overflow.
        ZUZTime Move(vireo_int64 in_days, vireo_int64 in_seconds, bool in_forward,
                     vireo_uint32 in_fraction, vireo_int64& out_days) const;
    };
}
}

#endif
