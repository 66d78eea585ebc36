#ifndef VIREO_TESTS_INTERVALTOCCASES_H
#define VIREO_TESTS_INTERVALTOCCASES_H

// SQL intervals into C text, as data: the functor tests run these rows
// directly and through the converter factory, and any later caller of the
// factory (the one-shot conversion of the typed-data core, the cursor) can
// run them again.

#include <sqlext.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZType.h"
#include "FunctorOutcome.h"

namespace IntervalToCCases
{
    using namespace Vireo::Support;
    using FunctorOutcomeTest::Outcome;
    using FunctorOutcomeTest::NONE;
    using FunctorOutcomeTest::OUT_OF_RANGE;
    using FunctorOutcomeTest::STRING_TRUNC;

    // A SQL interval value: its type and the fields of its value class in
    // their order, the fraction last.
    struct IntervalValue
    {
        ZUZType m_type;
        vireo_uint32 m_fields[5];
        bool m_isNegative;
    };

    // The unsigned fields of each type's value class.
    inline int FieldCount(ZUZType in_type)
    {
        switch (in_type)
        {
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return 5;
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return 4;
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return 3;
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
            case ZUZ_SQL_INTERVAL_SECOND:
                return 2;
            default:
                return 1;
        }
    }

    inline bool HasSeconds(ZUZType in_type)
    {
        return (ZUZ_SQL_INTERVAL_DAY_TO_SECOND == in_type) ||
               (ZUZ_SQL_INTERVAL_HOUR_TO_SECOND == in_type) ||
               (ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND == in_type) ||
               (ZUZ_SQL_INTERVAL_SECOND == in_type);
    }

    // The bytes of a value record: the fields, the negative flag and its
    // padding.
    inline std::size_t RecordSize(ZUZType in_type)
    {
        return sizeof(vireo_uint32) * (FieldCount(in_type) + 1);
    }

    // Writes the value record at out_record, which holds RecordSize bytes
    // aligned as a value record.
    inline void WriteRecord(const IntervalValue& in_value, void* out_record)
    {
        const std::size_t fieldBytes = sizeof(vireo_uint32) * FieldCount(in_value.m_type);
        std::memset(out_record, 0, RecordSize(in_value.m_type));
        std::memcpy(out_record, in_value.m_fields, fieldBytes);
        static_cast<unsigned char*>(out_record)[fieldBytes] = in_value.m_isNegative ? 1 : 0;
    }

    const ZUZType YEAR = ZUZ_SQL_INTERVAL_YEAR;
    const ZUZType MONTH = ZUZ_SQL_INTERVAL_MONTH;
    const ZUZType YEAR_TO_MONTH = ZUZ_SQL_INTERVAL_YEAR_TO_MONTH;
    const ZUZType DAY = ZUZ_SQL_INTERVAL_DAY;
    const ZUZType DAY_TO_HOUR = ZUZ_SQL_INTERVAL_DAY_TO_HOUR;
    const ZUZType DAY_TO_MINUTE = ZUZ_SQL_INTERVAL_DAY_TO_MINUTE;
    const ZUZType DAY_TO_SECOND = ZUZ_SQL_INTERVAL_DAY_TO_SECOND;
    const ZUZType HOUR = ZUZ_SQL_INTERVAL_HOUR;
    const ZUZType HOUR_TO_MINUTE = ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE;
    const ZUZType HOUR_TO_SECOND = ZUZ_SQL_INTERVAL_HOUR_TO_SECOND;
    const ZUZType MINUTE = ZUZ_SQL_INTERVAL_MINUTE;
    const ZUZType MINUTE_TO_SECOND = ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND;
    const ZUZType SECOND = ZUZ_SQL_INTERVAL_SECOND;

    // One value into C CHAR (capacity in bytes) or WCHAR (capacity in bytes
    // of m_encoding). The leading and fractional precisions are those of the
    // SQL description; m_text is what is delivered before the terminator,
    // null when the target stays untouched.
    struct TextCase
    {
        const char* m_name;
        IntervalValue m_value;
        vireo_int32 m_leadingPrecision;
        vireo_int16 m_precision;
        bool m_isPadding;
        EncodingType m_encoding;
        SQLLEN m_capacity;
        const char* m_text;
        SQLLEN m_length;
        Outcome m_outcome;
    };

    const EncodingType NARROW = ENC_UTF8; // the CHAR forms ignore it
    const EncodingType U16 = ENC_UTF16_LE;
    const EncodingType U32BE = ENC_UTF32_BE;
    const EncodingType U32 = ENC_UTF32_LE;

    const IntervalValue DAYS_12 = {DAY_TO_SECOND, {12, 10, 20, 30, 500}, false};

    const TextCase CHAR_CASES[] = {
        // The text of each type.
        {"single field", {YEAR, {15}, false}, 2, 0, false, NARROW, 3, "15", 2, NONE},
        {"negative single field", {MINUTE, {7}, true}, 2, 0, false, NARROW, 3, "-7", 2, NONE},
        {"year to month", {YEAR_TO_MONTH, {3, 6}, false}, 2, 0, false, NARROW, 5, "3-06", 4, NONE},
        {"day to hour", {DAY_TO_HOUR, {3, 4}, false}, 2, 0, false, NARROW, 5, "3 04", 4, NONE},
        {"day to minute", {DAY_TO_MINUTE, {3, 4, 5}, false}, 2, 0, false, NARROW, 8, "3 04:05", 7,
         NONE},
        {"negative day to second", {DAY_TO_SECOND, {3, 4, 5, 6, 250}, true}, 2, 3, false, NARROW,
         16, "-3 04:05:06.250", 15, NONE},
        {"hour to minute", {HOUR_TO_MINUTE, {4, 5}, false}, 2, 0, false, NARROW, 5, "4:05", 4,
         NONE},
        {"hour to second", {HOUR_TO_SECOND, {4, 5, 6, 250}, false}, 2, 3, false, NARROW, 12,
         "4:05:06.250", 11, NONE},
        {"minute to second", {MINUTE_TO_SECOND, {5, 6, 250}, false}, 2, 3, false, NARROW, 9,
         "5:06.250", 8, NONE},
        {"second", {SECOND, {6, 250}, false}, 2, 3, false, NARROW, 6, "6.250", 5, NONE},

        // The fraction as stored, in exactly the precision's digits.
        {"fraction 5 at 3", {SECOND, {6, 5}, false}, 2, 3, false, NARROW, 6, "6.005", 5, NONE},
        {"fraction 0 at 3", {SECOND, {6, 0}, false}, 2, 3, false, NARROW, 6, "6.000", 5, NONE},
        {"precision 0", {DAY_TO_SECOND, {3, 4, 5, 6, 0}, false}, 2, 0, false, NARROW, 11,
         "3 04:05:06", 10, NONE},
        {"precision 0 reads no fraction", {HOUR_TO_SECOND, {4, 5, 6, 999}, false}, 2, 0, false,
         NARROW, 8, "4:05:06", 7, NONE},
        {"precision 0 minute to second", {MINUTE_TO_SECOND, {5, 6, 0}, false}, 2, 0, false,
         NARROW, 5, "5:06", 4, NONE},
        {"precision 9", {SECOND, {0, 123456789}, false}, 2, 9, false, NARROW, 12, "0.123456789",
         11, NONE},
        {"negative zero leading", {DAY_TO_SECOND, {0, 0, 0, 1, 0}, true}, 2, 0, false, NARROW, 12,
         "-0 00:00:01", 11, NONE},

        // The pad flag fills the leading field up to the leading precision.
        {"padded", {DAY_TO_SECOND, {3, 4, 5, 6, 250}, false}, 2, 3, true, NARROW, 16,
         "03 04:05:06.250", 15, NONE},
        {"padded negative", {DAY_TO_SECOND, {3, 4, 5, 6, 250}, true}, 2, 3, true, NARROW, 17,
         "-03 04:05:06.250", 16, NONE},
        {"padded year to month", {YEAR_TO_MONTH, {3, 6}, false}, 2, 0, true, NARROW, 6, "03-06",
         5, NONE},
        {"padded to 4", {YEAR_TO_MONTH, {5, 3}, false}, 4, 0, true, NARROW, 8, "0005-03", 7, NONE},
        {"padded negative to 4", {YEAR_TO_MONTH, {5, 3}, true}, 4, 0, true, NARROW, 9,
         "-0005-03", 8, NONE},
        {"padded zero", {HOUR, {0}, false}, 3, 0, true, NARROW, 4, "000", 3, NONE},
        {"leading wider than padding", {DAY, {12345}, true}, 3, 0, true, NARROW, 7, "-12345", 6,
         NONE},
        {"one digit more than the precision", {YEAR, {123}, false}, 2, 0, false, NARROW, 4, "123",
         3, NONE},

        // The types without seconds are all or nothing.
        {"year to month at len", {YEAR_TO_MONTH, {3, 6}, false}, 2, 0, false, NARROW, 4, nullptr,
         4, OUT_OF_RANGE},
        {"single field at 0", {DAY, {3}, false}, 2, 0, false, NARROW, 0, nullptr, 1, OUT_OF_RANGE},
        {"negative capacity without seconds", {YEAR_TO_MONTH, {3, 6}, false}, 2, 0, false, NARROW,
         -20, nullptr, 4, OUT_OF_RANGE},

        // With seconds only fraction digits may be cut (len 15, W 11).
        {"cut at 16", DAYS_12, 2, 3, false, NARROW, 16, "12 10:20:30.500", 15, NONE},
        {"cut at 15", DAYS_12, 2, 3, false, NARROW, 15, "12 10:20:30.50", 15, STRING_TRUNC},
        {"cut at 14", DAYS_12, 2, 3, false, NARROW, 14, "12 10:20:30.5", 15, STRING_TRUNC},
        {"cut at 13 drops the point", DAYS_12, 2, 3, false, NARROW, 13, "12 10:20:30", 15,
         STRING_TRUNC},
        {"cut at 12", DAYS_12, 2, 3, false, NARROW, 12, "12 10:20:30", 15, STRING_TRUNC},
        {"refused at 11", DAYS_12, 2, 3, false, NARROW, 11, nullptr, 11, OUT_OF_RANGE},
        {"refused at 5", DAYS_12, 2, 3, false, NARROW, 5, nullptr, 5, OUT_OF_RANGE},
        {"refused at 0", DAYS_12, 2, 3, false, NARROW, 0, nullptr, 0, OUT_OF_RANGE},
        {"refused at -20", DAYS_12, 2, 3, false, NARROW, -20, nullptr, -20, OUT_OF_RANGE},
        {"second cut to its whole seconds", {SECOND, {6, 250}, false}, 2, 3, false, NARROW, 2, "6",
         5, STRING_TRUNC},
        {"second refused", {SECOND, {6, 250}, false}, 2, 3, false, NARROW, 1, nullptr, 1,
         OUT_OF_RANGE},
        {"negative cut", {MINUTE_TO_SECOND, {5, 6, 250}, true}, 2, 3, false, NARROW, 9,
         "-5:06.25", 9, STRING_TRUNC},
        {"nothing to cut at precision 0", {DAY_TO_SECOND, {3, 4, 5, 6, 0}, false}, 2, 0, false,
         NARROW, 10, nullptr, 10, OUT_OF_RANGE},

        // Leading values beyond the model print whole.
        {"1000 days", {DAY_TO_SECOND, {1000, 0, 0, 0, 0}, false}, 2, 3, false, NARROW, 18,
         "1000 00:00:00.000", 17, NONE},
        {"-100 days", {DAY_TO_SECOND, {100, 0, 0, 0, 0}, true}, 2, 3, false, NARROW, 18,
         "-100 00:00:00.000", 17, NONE},
        {"largest leading value", {HOUR_TO_MINUTE, {4294967295u, 59}, true}, 2, 0, true, NARROW,
         15, "-4294967295:59", 14, NONE},
    };

    const TextCase WCHAR_CASES[] = {
        // Without seconds: (len + 1) code units or nothing.
        {"year to month in 10", {YEAR_TO_MONTH, {3, 6}, false}, 2, 0, false, U16, 10, "3-06", 8,
         NONE},
        {"year to month in 9", {YEAR_TO_MONTH, {3, 6}, false}, 2, 0, false, U16, 9, nullptr, 8,
         OUT_OF_RANGE},
        {"UTF-32BE", {YEAR_TO_MONTH, {3, 6}, true}, 2, 0, true, U32BE, 28, "-03-06", 24, NONE},
        {"UTF-32LE short", {DAY, {7}, false}, 2, 0, false, U32, 7, nullptr, 4, OUT_OF_RANGE},
        {"negative capacity without seconds", {HOUR, {7}, false}, 2, 0, false, U16, -4, nullptr,
         2, OUT_OF_RANGE},

        // With seconds: K = capacity / unit characters under the cut rule.
        {"seconds in 1 byte", DAYS_12, 2, 3, false, U16, 1, nullptr, 1, OUT_OF_RANGE},
        {"whole", DAYS_12, 2, 3, false, U16, 32, "12 10:20:30.500", 30, NONE},
        {"K 15", DAYS_12, 2, 3, false, U16, 31, "12 10:20:30.50", 30, STRING_TRUNC},
        {"K 14", DAYS_12, 2, 3, false, U16, 28, "12 10:20:30.5", 30, STRING_TRUNC},
        {"K 13", DAYS_12, 2, 3, false, U16, 27, "12 10:20:30", 30, STRING_TRUNC},
        {"K 12", DAYS_12, 2, 3, false, U16, 24, "12 10:20:30", 30, STRING_TRUNC},
        {"K 11 refused", DAYS_12, 2, 3, false, U16, 23, nullptr, 23, OUT_OF_RANGE},
        {"UTF-32BE seconds", {SECOND, {6, 250}, true}, 2, 3, true, U32BE, 32, "-06.250", 28, NONE},
        {"UTF-32BE seconds cut", {SECOND, {6, 250}, true}, 2, 3, true, U32BE, 20, "-06", 28,
         STRING_TRUNC},
        {"precision 0 refused", {MINUTE_TO_SECOND, {5, 6, 0}, false}, 2, 0, false, U16, 8,
         nullptr, 8, OUT_OF_RANGE},
    };

    // The fields after the leading one, all zero, at fractional precision 3.
    inline const char* ZeroLaterFields(ZUZType in_type)
    {
        switch (in_type)
        {
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                return "-00";
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                return " 00";
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                return " 00:00";
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return " 00:00:00.000";
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                return ":00";
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return ":00:00.000";
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return ":00.000";
            case ZUZ_SQL_INTERVAL_SECOND:
                return ".000";
            default:
                return "";
        }
    }

    const ZUZType ALL_TYPES[] = {YEAR,          MONTH,          YEAR_TO_MONTH, DAY,
                                 DAY_TO_HOUR,   DAY_TO_MINUTE,  DAY_TO_SECOND, HOUR,
                                 HOUR_TO_MINUTE, HOUR_TO_SECOND, MINUTE,       MINUTE_TO_SECOND,
                                 SECOND};
}

#endif
