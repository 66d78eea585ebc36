#ifndef VIREO_SUPPORT_TIMESTAMPTZCONVERTER_H
#define VIREO_SUPPORT_TIMESTAMPTZCONVERTER_H

#include "Support/AutoValueMap.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZTimestamp.h"
#include "Support/vireo_wstring.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
class SimpleDateFormat;
class TimeZone;
U_NAMESPACE_END

namespace Vireo
{
namespace Support
{
    class ILogger;

    // Fixed offsets from GMT; 10 names no zone. The fixed underlying type
    // makes any stored number a value, so an out-of-range one reaches the
    // range check instead of being undefined.
    enum Timezone : vireo_int32
    {
        TZ_GMT_MINUS_12_00 = 0,
        TZ_GMT_MINUS_11_00 = 1,
        TZ_GMT_MINUS_10_00 = 2,
        TZ_GMT_MINUS_9_30 = 3,
        TZ_GMT_MINUS_9_00 = 4,
        TZ_GMT_MINUS_8_00 = 5,
        TZ_GMT_MINUS_7_00 = 6,
        TZ_GMT_MINUS_6_00 = 7,
        TZ_GMT_MINUS_5_00 = 8,
        TZ_GMT_MINUS_4_30 = 9,
        TZ_UNASSIGNED = 10,
        TZ_GMT_MINUS_3_30 = 11,
        TZ_GMT_MINUS_3_00 = 12,
        TZ_GMT_MINUS_2_00 = 13,
        TZ_GMT_MINUS_1_00 = 14,
        TZ_GMT = 15,
        TZ_GMT_PLUS_1_00 = 16,
        TZ_GMT_PLUS_2_00 = 17,
        TZ_GMT_PLUS_3_00 = 18,
        TZ_GMT_PLUS_3_30 = 19,
        TZ_GMT_PLUS_4_00 = 20,
        TZ_GMT_PLUS_4_30 = 21,
        TZ_GMT_PLUS_5_00 = 22,
        TZ_GMT_PLUS_5_30 = 23,
        TZ_GMT_PLUS_5_45 = 24,
        TZ_GMT_PLUS_6_00 = 25,
        TZ_GMT_PLUS_6_30 = 26,
        TZ_GMT_PLUS_7_00 = 27,
        TZ_GMT_PLUS_8_00 = 28,
        TZ_GMT_PLUS_8_30 = 29,
        TZ_GMT_PLUS_8_45 = 30,
        TZ_GMT_PLUS_9_00 = 31,
        TZ_GMT_PLUS_9_30 = 32,
        TZ_GMT_PLUS_10_00 = 33,
        TZ_GMT_PLUS_10_30 = 34,
        TZ_GMT_PLUS_11_00 = 35,
        TZ_GMT_PLUS_12_00 = 36,
        TZ_GMT_PLUS_12_45 = 37,
        TZ_GMT_PLUS_13_00 = 38,
        TZ_GMT_PLUS_14_00 = 39
    };

    // A new ICU zone for the value (the caller owns it); a value without a
    // zone throws "InvalidTimezone".
    U_ICU_NAMESPACE::TimeZone* TzEnumToTimeZone(Timezone in_zone);

    // A new Gregorian calendar on GMT, Gregorian for every date, with every
    // field from year to millisecond cleared to 0. The caller owns it.
    U_ICU_NAMESPACE::Calendar* CreateEmptyCalendar(ILogger* in_logger);

    // Reads timestamp text in one ICU date pattern (with a zone or offset
    // field) as a UTC instant, and writes a UTC instant in that pattern as
    // seen in one of the fixed zones; both directions to the millisecond.
    //
    // Not safe for concurrent use, although the operations are const: reading
    // moves the shared splitting calendar and both may add to the formatter
    // cache. Callers sharing one converter serialise the calls.
    //
    // ICU failures throw "DataConvAlgorithmError" (a bad pattern already in
    // the constructor); text that does not match the pattern throws
    // "InvalidTimestampFormat" with the text.
    class TimestampTzConverter
    {
    public:
        TimestampTzConverter(const vireo_wstring& in_pattern, ILogger* in_logger);

        ~TimestampTzConverter();

        TimestampTzConverter(const TimestampTzConverter&) = delete;
        TimestampTzConverter& operator=(const TimestampTzConverter&) = delete;

        ZUZTimestamp ConvertStringToUTCTimestamp(const vireo_wstring& in_text) const;

        // A negative Year is written as that year before Christ, the way
        // reading returns it.
        vireo_wstring ConvertTimestampToString(const ZUZTimestamp& in_timestamp,
                                               Timezone in_zone) const;

    private:
        typedef AutoValueMap<Timezone, U_ICU_NAMESPACE::SimpleDateFormat> FormatCache;

        vireo_wstring m_pattern;
        ILogger* m_logger;
        mutable FormatCache m_cache;
        U_ICU_NAMESPACE::Calendar* m_splitter;
    };
}
}

#endif
