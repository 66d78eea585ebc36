/*
 * Turns interval text, narrow or wide, into ODBC interval structures or SQL interval records. Each
 * entry point picks one of three routes by kind: year-month, day-time with seconds, or day-time
 * without. A route reads the text as a quoted literal if it can and as a plain value otherwise,
 * folds the fields into the kind asked for, checks limits and precisions, then writes the result.
 * Status codes link the steps, and problems reach the caller only through the listener. Explicit
 * instantiations supply both directions for the thirteen interval types.
 */
#include "Support/TypedDataWrapper/CharToIntervalTypesConversion.h"

#include <sqlext.h>

#include <cstring>
#include <string_view>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/IntervalParserFacade.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/CIntervalTypesConversion.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/UnicodeStringTypesConversion.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"
#include "Support/vireo_pow.h"

namespace Vireo
{
namespace Support
{
namespace
{
    const char INTERVAL_TEXT_BLANK = ' ';
    const char INTERVAL_LITERAL_QUOTE = '\'';

    // The largest leading field an interval carries, and the deepest
    // fraction its 32 bits hold.
    const vireo_uint64 MAX_INTERVAL_LEADING_FIELD = 999999999ULL;
    const vireo_int16 MAX_INTERVAL_FRACTION_DIGITS = 9;

    // Nine digits end at 999999999, below 4294967296, so a 32-bit sum never wraps while digits are
    // read. Two digits let a later field reach 99, beyond its unit, so plain text such as "1 25"
    // still has to be folded: as DAY TO HOUR it becomes 2 days and 1 hour.
    const vireo_int32 LEADING_FIELD_DIGITS = 9;
    const vireo_int32 LATER_FIELD_DIGITS = 2;

    const vireo_uint32 MONTHS_PER_YEAR = 12;
    const vireo_uint32 LARGEST_MONTH = 11;
    const vireo_uint64 HOURS_PER_DAY = 24;
    const vireo_uint64 MINUTES_PER_HOUR = 60;
    const vireo_uint64 SECONDS_PER_MINUTE = 60;
    // These come to 1440 minutes per day, 3600 seconds per hour and 86400 seconds per day. They
    // are 64-bit so that products with a field are computed in 64 bits too.
    const vireo_uint64 MINUTES_PER_DAY = HOURS_PER_DAY * MINUTES_PER_HOUR;
    const vireo_uint64 SECONDS_PER_HOUR = MINUTES_PER_HOUR * SECONDS_PER_MINUTE;
    const vireo_uint64 SECONDS_PER_DAY = HOURS_PER_DAY * SECONDS_PER_HOUR;

    // The day-time fields in text order, their mask bits and the separator
    // that follows each.
    enum DayTimeField
    {
        // The values are array indexes into the bits, the separators and the folded fields, and
        // the parser moves to the next field by adding one. They must stay consecutive and in text
        // order.
        DAYS_FIELD = 0,
        HOURS_FIELD = 1,
        MINUTES_FIELD = 2,
        SECONDS_FIELD = 3
    };
    const vireo_uint32 DAY_TIME_BITS[] = {1, 2, 4, 8};
    const char DAY_TIME_SEPARATORS[] = {' ', ':', ':', '.'};
    // These reuse the values of the day and hour bits, so a mask means something only together
    // with its kind: 3 is years and months for YEAR TO MONTH, but days and hours for DAY TO HOUR.
    const vireo_uint32 YEARS_BIT = 1;
    const vireo_uint32 MONTHS_BIT = 2;

    // The fields each interval kind carries, by IntervalType.
    const vireo_uint32 KIND_FIELD_MASKS[] = {2, 1, 3, 1, 2, 4, 8, 3, 7, 15, 6, 14, 12};

    bool IsIntervalDigit(char in_char)
    {
        return ('0' <= in_char) && (in_char <= '9');
    }

    // Leading blanks and at most one sign; blanks after the sign stay.
    void SkipBlanksAndSign(const char*& io_cursor, const char* in_end, bool& out_isNegative)
    {
        // A blank after the sign is left for the digit reader, which refuses it: "- 5" is invalid
        // text.
        while ((io_cursor < in_end) && (INTERVAL_TEXT_BLANK == *io_cursor))
        {
            ++io_cursor;
        }
        if ((io_cursor < in_end) && (('+' == *io_cursor) || ('-' == *io_cursor)))
        {
            // Written only when a sign is present; without one the flag keeps the value the
            // caller's struct started with.
            out_isNegative = ('-' == *io_cursor);
            ++io_cursor;
        }
    }

    const char* DropTrailingBlanks(const char* in_begin, const char* in_end)
    {
        // The test against in_begin comes first, so text made up of blanks stops at its start and
        // in_end[-1] is never read before the buffer.
        while ((in_begin < in_end) && (INTERVAL_TEXT_BLANK == in_end[-1]))
        {
            --in_end;
        }
        return in_end;
    }

    ConversionStatus OverflowStatus(bool in_isNegative)
    {
        return in_isNegative ? CONV_STATUS_NEGATIVE_OVERFLOW : CONV_STATUS_POSITIVE_OVERFLOW;
    }

    ConversionStatus TruncationStatus(bool in_isNegative)
    {
        return in_isNegative ? CONV_STATUS_NEGATIVE_TRUNCATION : CONV_STATUS_POSITIVE_TRUNCATION;
    }

    // Brings a precision into 0 to 9: -1 becomes 0 and 12 becomes 9. Later scaling by powers of
    // ten relies on this, since nine digits are the most that fit the 32-bit fraction.
    vireo_int16 ClampFractionDigits(vireo_int16 in_precision)
    {
        return (in_precision < 0) ? 0
               : (in_precision > MAX_INTERVAL_FRACTION_DIGITS) ? MAX_INTERVAL_FRACTION_DIGITS
                                                               : in_precision;
    }

    // Digits of a leading field already known to be at most 999999999.
    vireo_int64 LeadingDigits(vireo_uint64 in_leadingField)
    {
        // The narrowing cast is why callers compare with 999999999 first; a larger value would
        // lose its high bits and be counted wrongly.
        return NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(
            static_cast<vireo_uint32>(in_leadingField));
    }

    // What each C interval type reads and writes.
    template <ZUZType C>
    struct CIntervalTarget;

// KIND steers parsing and folding, CODE goes into the structure's interval_type. The primary
// template is declared but not defined, so using a type without a line below fails to compile.
#define VIREO_C_INTERVAL_TARGET(C, KIND_, CODE_)                                                   \
    template <>                                                                                  \
    struct CIntervalTarget<C>                                                                    \
    {                                                                                            \
        static constexpr IntervalType KIND = KIND_;                                              \
        static constexpr SQLINTERVAL CODE = CODE_;                                               \
    };
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_YEAR, INTERVAL_TYPE_YEAR, SQL_IS_YEAR)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_MONTH, INTERVAL_TYPE_MONTH, SQL_IS_MONTH)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_DAY, INTERVAL_TYPE_DAY, SQL_IS_DAY)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_HOUR, INTERVAL_TYPE_HOUR, SQL_IS_HOUR)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_MINUTE, INTERVAL_TYPE_MINUTE, SQL_IS_MINUTE)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_SECOND, INTERVAL_TYPE_SECOND, SQL_IS_SECOND)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_YEAR_TO_MONTH, INTERVAL_TYPE_YEAR_TO_MONTH,
                            SQL_IS_YEAR_TO_MONTH)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_DAY_TO_HOUR, INTERVAL_TYPE_DAY_TO_HOUR, SQL_IS_DAY_TO_HOUR)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_DAY_TO_MINUTE, INTERVAL_TYPE_DAY_TO_MINUTE,
                            SQL_IS_DAY_TO_MINUTE)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_DAY_TO_SECOND, INTERVAL_TYPE_DAY_TO_SECOND,
                            SQL_IS_DAY_TO_SECOND)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_HOUR_TO_MINUTE, INTERVAL_TYPE_HOUR_TO_MINUTE,
                            SQL_IS_HOUR_TO_MINUTE)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_HOUR_TO_SECOND, INTERVAL_TYPE_HOUR_TO_SECOND,
                            SQL_IS_HOUR_TO_SECOND)
    VIREO_C_INTERVAL_TARGET(ZUZ_C_INTERVAL_MINUTE_TO_SECOND, INTERVAL_TYPE_MINUTE_TO_SECOND,
                            SQL_IS_MINUTE_TO_SECOND)
#undef VIREO_C_INTERVAL_TARGET

    constexpr bool IsYearMonthKind(IntervalType in_kind)
    {
        // A constexpr function because the entry points test it in "if constexpr", where the kind
        // selects which route is compiled.
        return (INTERVAL_TYPE_MONTH == in_kind) || (INTERVAL_TYPE_YEAR == in_kind) ||
               (INTERVAL_TYPE_YEAR_TO_MONTH == in_kind);
    }

    constexpr bool HasSecondsField(IntervalType in_kind)
    {
        return (INTERVAL_TYPE_SECOND == in_kind) || (INTERVAL_TYPE_DAY_TO_SECOND == in_kind) ||
               (INTERVAL_TYPE_HOUR_TO_SECOND == in_kind) ||
               (INTERVAL_TYPE_MINUTE_TO_SECOND == in_kind);
    }

    // Four bytes of type, two of sign, two of padding and five 32-bit fields make 28. The entry
    // point reports this size to the application and clears that many bytes, so a different layout
    // must stop the build.
    static_assert(28 == sizeof(SQL_INTERVAL_STRUCT), "the ODBC interval structure is 28 bytes");

    // A day-time value folded into the fields of one C interval type, in 64
    // bits so that no sum wraps.
    struct FoldedDayTime
    {
        vireo_uint64 m_fields[4] = {0, 0, 0, 0}; // days, hours, minutes, seconds
        // Copy of the highest field of the kind, so that limit and precision checks need not know
        // which field it is.
        vireo_uint64 m_leading = 0;
        bool m_isLost = false;                    // a lower field or the fraction was dropped
    };

    // Surplus lower fields carry into higher ones; a target without seconds
    // drops what it cannot carry.
    FoldedDayTime FoldDayTime(IntervalType in_kind, const DaySecondValueStruct& in_value)
    {
        // Widened before any arithmetic: 999999999 days in seconds is about 86 trillion, far past
        // 32 bits but well within 64.
        const vireo_uint64 d = in_value.m_days;
        const vireo_uint64 h = in_value.m_hours;
        const vireo_uint64 m = in_value.m_minutes;
        const vireo_uint64 s = in_value.m_seconds;
        const bool hasFraction = (0 != in_value.m_fraction);
        FoldedDayTime folded;
        vireo_uint64* f = folded.m_fields;
        switch (in_kind)
        {
            case INTERVAL_TYPE_DAY:
                // "3 30" as DAY gives 3 + 30 / 24 = 4 days; the 6 hours left over set the lost
                // flag.
                f[DAYS_FIELD] = d + h / HOURS_PER_DAY + m / MINUTES_PER_DAY + s / SECONDS_PER_DAY;
                folded.m_isLost = (0 != h % HOURS_PER_DAY) || (0 != m % MINUTES_PER_DAY) ||
                                  (0 != s % SECONDS_PER_DAY) || hasFraction;
                folded.m_leading = f[DAYS_FIELD];
                break;
            case INTERVAL_TYPE_HOUR:
                // "1 02:30" as HOUR gives 24 + 2 = 26 hours, and the 30 minutes are lost.
                f[HOURS_FIELD] = HOURS_PER_DAY * d + h + m / MINUTES_PER_HOUR + s / SECONDS_PER_HOUR;
                folded.m_isLost =
                    (0 != m % MINUTES_PER_HOUR) || (0 != s % SECONDS_PER_HOUR) || hasFraction;
                folded.m_leading = f[HOURS_FIELD];
                break;
            case INTERVAL_TYPE_MINUTE:
                // "1 02:03" as MINUTE gives 1440 + 120 + 3 = 1563 minutes with nothing lost.
                f[MINUTES_FIELD] = MINUTES_PER_DAY * d + MINUTES_PER_HOUR * h + m + s / SECONDS_PER_MINUTE;
                folded.m_isLost = (0 != s % SECONDS_PER_MINUTE) || hasFraction;
                folded.m_leading = f[MINUTES_FIELD];
                break;
            case INTERVAL_TYPE_DAY_TO_HOUR:
            {
                // Hours are totalled before they are split, so carried minutes can complete a day:
                // "0 23:60" gives a total of 24, hence 1 day and 0 hours, with nothing lost.
                const vireo_uint64 t = h + m / MINUTES_PER_HOUR + s / SECONDS_PER_HOUR;
                f[DAYS_FIELD] = d + t / HOURS_PER_DAY;
                f[HOURS_FIELD] = t % HOURS_PER_DAY;
                folded.m_isLost =
                    (0 != m % MINUTES_PER_HOUR) || (0 != s % SECONDS_PER_HOUR) || hasFraction;
                folded.m_leading = f[DAYS_FIELD];
                break;
            }
            case INTERVAL_TYPE_DAY_TO_MINUTE:
            case INTERVAL_TYPE_DAY_TO_SECOND:
            {
                // Carries run upward from the lowest field, each sum including the carry below it.
                // "0 23:59:60" gives 60 minutes, then 24 hours, and ends as 1 day and zeros.
                const vireo_uint64 u = m + s / SECONDS_PER_MINUTE;
                const vireo_uint64 t = h + u / MINUTES_PER_HOUR;
                f[DAYS_FIELD] = d + t / HOURS_PER_DAY;
                f[HOURS_FIELD] = t % HOURS_PER_DAY;
                f[MINUTES_FIELD] = u % MINUTES_PER_HOUR;
                f[SECONDS_FIELD] = s % SECONDS_PER_MINUTE;
                // Matters to DAY TO MINUTE only: the routes for kinds with seconds keep the
                // remainder and the fraction and do not read this flag.
                folded.m_isLost = (0 != s % SECONDS_PER_MINUTE) || hasFraction;
                folded.m_leading = f[DAYS_FIELD];
                break;
            }
            case INTERVAL_TYPE_HOUR_TO_MINUTE:
            case INTERVAL_TYPE_HOUR_TO_SECOND:
            {
                // Days have no field here and go into the hours. "2 05:90" gives 90 minutes, so 48
                // + 5 + 1 = 54 hours and 30 minutes.
                const vireo_uint64 u = m + s / SECONDS_PER_MINUTE;
                f[HOURS_FIELD] = HOURS_PER_DAY * d + h + u / MINUTES_PER_HOUR;
                f[MINUTES_FIELD] = u % MINUTES_PER_HOUR;
                f[SECONDS_FIELD] = s % SECONDS_PER_MINUTE;
                folded.m_isLost = (0 != s % SECONDS_PER_MINUTE) || hasFraction;
                folded.m_leading = f[HOURS_FIELD];
                break;
            }
            case INTERVAL_TYPE_MINUTE_TO_SECOND:
                // "1:02:03" gives 60 + 2 = 62 minutes and 3 seconds. Nothing can be lost in this
                // kind or the next, because seconds are kept, so the flag stays false.
                f[MINUTES_FIELD] =
                    MINUTES_PER_DAY * d + MINUTES_PER_HOUR * h + m + s / SECONDS_PER_MINUTE;
                f[SECONDS_FIELD] = s % SECONDS_PER_MINUTE;
                folded.m_leading = f[MINUTES_FIELD];
                break;
            case INTERVAL_TYPE_SECOND:
                // All fields end in one number: "1:01:01" gives 3600 + 60 + 1 = 3661 seconds.
                f[SECONDS_FIELD] = SECONDS_PER_DAY * d + SECONDS_PER_HOUR * h + SECONDS_PER_MINUTE * m + s;
                folded.m_leading = f[SECONDS_FIELD];
                break;
            default:
                // Year-month kinds have their own route and are not folded here.
                VIREO_ASSERT(false);
        }
        return folded;
    }

    // The interval's own validity rule; the leading field is at most
    // 999999999 when this is asked.
    bool IsValidDayTime(IntervalType in_kind, const FoldedDayTime& in_folded, vireo_uint32 in_fraction)
    {
        // The casts keep the value only because the leading field was limited beforehand and the
        // lower fields are remainders below 60 or 24.
        const vireo_uint32 d = static_cast<vireo_uint32>(in_folded.m_fields[DAYS_FIELD]);
        const vireo_uint32 h = static_cast<vireo_uint32>(in_folded.m_fields[HOURS_FIELD]);
        const vireo_uint32 m = static_cast<vireo_uint32>(in_folded.m_fields[MINUTES_FIELD]);
        const vireo_uint32 s = static_cast<vireo_uint32>(in_folded.m_fields[SECONDS_FIELD]);
        switch (in_kind)
        {
            case INTERVAL_TYPE_DAY:
            case INTERVAL_TYPE_HOUR:
            case INTERVAL_TYPE_MINUTE:
                return ZUZSingleFieldInterval::Validate(static_cast<vireo_uint32>(in_folded.m_leading));
            case INTERVAL_TYPE_SECOND:
                return ZUZSecondInterval::Validate(s, in_fraction);
            case INTERVAL_TYPE_DAY_TO_HOUR:
                return ZUZDayHourInterval::Validate(d, h);
            case INTERVAL_TYPE_DAY_TO_MINUTE:
                return ZUZDayMinuteInterval::Validate(d, h, m);
            case INTERVAL_TYPE_DAY_TO_SECOND:
                return ZUZDaySecondInterval::Validate(d, h, m, s, in_fraction);
            case INTERVAL_TYPE_HOUR_TO_MINUTE:
                return ZUZHourMinuteInterval::Validate(h, m);
            case INTERVAL_TYPE_HOUR_TO_SECOND:
                return ZUZHourSecondInterval::Validate(h, m, s, in_fraction);
            case INTERVAL_TYPE_MINUTE_TO_SECOND:
                return ZUZMinuteSecondInterval::Validate(m, s, in_fraction);
            default:
                return false;
        }
    }

    SQL_INTERVAL_STRUCT NewInterval(SQLINTERVAL in_code, bool in_isNegative)
    {
        SQL_INTERVAL_STRUCT value;
        // Clears the padding and the union bytes the kind does not use, so the whole-structure
        // copy hands the application zeros there and not stack contents.
        std::memset(&value, 0, sizeof(value));
        value.interval_type = in_code;
        value.interval_sign = in_isNegative ? SQL_TRUE : SQL_FALSE;
        return value;
    }

    // Application buffers carry no alignment promise: the structure is
    // composed apart and copied in whole.
    void StoreInterval(void* out_target, const SQL_INTERVAL_STRUCT& in_value)
    {
        // With no target the text is still parsed and problems are still posted; just the copy is
        // skipped.
        if (nullptr != out_target)
        {
            std::memcpy(out_target, &in_value, sizeof(in_value));
        }
    }

    void WriteDayTime(void* out_target, SQLINTERVAL in_code, bool in_isNegative,
                      const FoldedDayTime& in_folded, vireo_uint32 in_fraction)
    {
        SQL_INTERVAL_STRUCT value = NewInterval(in_code, in_isNegative);
        // The day_second member serves all the day-time kinds; interval_type tells the reader
        // which of its fields count.
        value.intval.day_second.day = static_cast<SQLUINTEGER>(in_folded.m_fields[DAYS_FIELD]);
        value.intval.day_second.hour = static_cast<SQLUINTEGER>(in_folded.m_fields[HOURS_FIELD]);
        value.intval.day_second.minute = static_cast<SQLUINTEGER>(in_folded.m_fields[MINUTES_FIELD]);
        value.intval.day_second.second = static_cast<SQLUINTEGER>(in_folded.m_fields[SECONDS_FIELD]);
        value.intval.day_second.fraction = in_fraction;
        StoreInterval(out_target, value);
    }

    void WriteYearMonth(void* out_target, SQLINTERVAL in_code, bool in_isNegative,
                        vireo_uint64 in_years, vireo_uint64 in_months)
    {
        SQL_INTERVAL_STRUCT value = NewInterval(in_code, in_isNegative);
        value.intval.year_month.year = static_cast<SQLUINTEGER>(in_years);
        value.intval.year_month.month = static_cast<SQLUINTEGER>(in_months);
        StoreInterval(out_target, value);
    }

    // The shape of day-time text, chosen by the character after its first
    // run of digits.
    bool ChooseFirstField(const char* in_cursor, const char* in_end, DayTimeField& out_first)
    {
        // Looks ahead with its own pointer, so the caller's cursor still stands on the first
        // digit. An empty run of digits is not refused here but by the field reader that follows.
        const char* after = in_cursor;
        while ((after < in_end) && IsIntervalDigit(*after))
        {
            ++after;
        }
        if (after == in_end)
        {
            // A lone number is filed under days for now; PlaceDayTimeFields moves it to the field
            // the kind calls for.
            out_first = DAYS_FIELD;
            return true;
        }
        switch (*after)
        {
            case ' ':
                out_first = DAYS_FIELD;
                return true;
            case ':':
            {
                // One colon is ambiguous, so the second run of digits is scanned too. "12:30.5"
                // has a point after it and starts at minutes, while "12:30" and "12:30:15" start
                // at hours.
                const char* next = after + 1;
                while ((next < in_end) && IsIntervalDigit(*next))
                {
                    ++next;
                }
                out_first = ((next < in_end) && ('.' == *next)) ? MINUTES_FIELD : HOURS_FIELD;
                return true;
            }
            case '.':
                out_first = SECONDS_FIELD;
                return true;
            default:
                return false;
        }
    }

    // The fraction after the point: up to nine digits, scaled to count units
    // of ten to the minus in_precision when fewer were written.
    ConversionStatus ReadFraction(const char*& io_cursor, const char* in_end, vireo_int16 in_precision,
                                  DaySecondValueStruct& io_value)
    {
        const char* start = io_cursor;
        // Fewer than nine digits followed by something else also return success here; the check of
        // the cursor below sorts out what is left.
        const ConversionStatus status = CharToIntervalTypesConversion::ConvertDigitStringToNum<
            LEADING_FIELD_DIGITS>(io_cursor, in_end, io_value.m_fraction);
        if (CONV_STATUS_SUCCESS != status)
        {
            return status;
        }
        if (io_cursor != in_end)
        {
            // What is left is either a tenth digit and more, reported as fraction overflow, or
            // anything else, which makes the text invalid. The whole remainder is checked first,
            // so "1234567890x" is invalid text and not an overflow.
            for (; io_cursor < in_end; ++io_cursor)
            {
                if (!IsIntervalDigit(*io_cursor))
                {
                    return CONV_STATUS_INVALID_TEXT;
                }
            }
            return CONV_STATUS_FRACTION_OVERFLOW;
        }
        // "5" at precision 3 becomes 500 with 3 digits, as .5 and .500 are the same value.
        // "123456" at precision 3 stays 123456 with 6 digits: the cut is left to the conversion,
        // which has to report it.
        const vireo_int16 written = static_cast<vireo_int16>(io_cursor - start);
        if (written < in_precision)
        {
            io_value.m_fraction =
                static_cast<vireo_uint32>(io_value.m_fraction * vireo_pow10(in_precision - written));
            io_value.m_fractionDigits = in_precision;
        }
        else
        {
            io_value.m_fractionDigits = written;
        }
        return CONV_STATUS_SUCCESS;
    }

    // A lone number belongs to the leading field of the kind asked for, and
    // two numbers joined by ":" are minutes and seconds for the kinds that
    // end in seconds without hours.
    void PlaceDayTimeFields(IntervalType in_type, DaySecondValueStruct& io_value)
    {
        if (DAY_TIME_BITS[DAYS_FIELD] == io_value.m_fieldMask)
        {
            DayTimeField leading = DAYS_FIELD;
            switch (in_type)
            {
                case INTERVAL_TYPE_HOUR:
                case INTERVAL_TYPE_HOUR_TO_MINUTE:
                case INTERVAL_TYPE_HOUR_TO_SECOND:
                    leading = HOURS_FIELD;
                    break;
                case INTERVAL_TYPE_MINUTE:
                case INTERVAL_TYPE_MINUTE_TO_SECOND:
                    leading = MINUTES_FIELD;
                    break;
                case INTERVAL_TYPE_SECOND:
                    leading = SECONDS_FIELD;
                    break;
                default:
                    // The kinds that start with days, where the number already sits in the right
                    // field.
                    return;
            }
            // The array lets the chosen field be used as an index. Days are cleared after the
            // copy; the reverse order would lose the number. "5" asked as HOUR ends as 5 hours
            // with the hours bit alone.
            vireo_uint32* fields[] = {&io_value.m_days, &io_value.m_hours, &io_value.m_minutes,
                                      &io_value.m_seconds};
            *fields[leading] = io_value.m_days;
            io_value.m_days = 0;
            io_value.m_fieldMask = DAY_TIME_BITS[leading];
            return;
        }
        if (((DAY_TIME_BITS[HOURS_FIELD] | DAY_TIME_BITS[MINUTES_FIELD]) == io_value.m_fieldMask) &&
            ((INTERVAL_TYPE_SECOND == in_type) || (INTERVAL_TYPE_MINUTE_TO_SECOND == in_type)))
        {
            // The moves run from the lowest field up, so no value is overwritten before it is
            // copied. "12:30" was read as 12 hours and 30 minutes and becomes 12 minutes and 30
            // seconds.
            io_value.m_seconds = io_value.m_minutes;
            io_value.m_minutes = io_value.m_hours;
            io_value.m_hours = 0;
            io_value.m_fieldMask = DAY_TIME_BITS[MINUTES_FIELD] | DAY_TIME_BITS[SECONDS_FIELD];
        }
    }

    // The later fields of a multi-field literal must lie within their unit.
    bool AreLiteralFieldsInRange(IntervalType in_type, const DaySecondValueStruct& in_value)
    {
        const vireo_uint32 LARGEST_HOUR = 23;
        const vireo_uint32 LARGEST_MINUTE = 59;
        const vireo_uint32 LARGEST_SECOND = 59;
        // The leading field has no unit limit here: 90 minutes is fine in MINUTE TO SECOND but not
        // in HOUR TO MINUTE. Plain text does not pass through this check; its surplus is carried
        // upward by the fold instead.
        const bool hoursBounded = (INTERVAL_TYPE_DAY_TO_HOUR == in_type) ||
                                  (INTERVAL_TYPE_DAY_TO_MINUTE == in_type) ||
                                  (INTERVAL_TYPE_DAY_TO_SECOND == in_type);
        const bool minutesBounded = (INTERVAL_TYPE_DAY_TO_MINUTE == in_type) ||
                                    (INTERVAL_TYPE_DAY_TO_SECOND == in_type) ||
                                    (INTERVAL_TYPE_HOUR_TO_MINUTE == in_type) ||
                                    (INTERVAL_TYPE_HOUR_TO_SECOND == in_type);
        const bool secondsBounded = (INTERVAL_TYPE_DAY_TO_SECOND == in_type) ||
                                    (INTERVAL_TYPE_HOUR_TO_SECOND == in_type) ||
                                    (INTERVAL_TYPE_MINUTE_TO_SECOND == in_type);
        return !((hoursBounded && (in_value.m_hours > LARGEST_HOUR)) ||
                 (minutesBounded && (in_value.m_minutes > LARGEST_MINUTE)) ||
                 (secondsBounded && (in_value.m_seconds > LARGEST_SECOND)));
    }

    bool HasLiteralQuote(const char* in_text, vireo_uint32 in_length)
    {
        // A cheap test that keeps the literal parser from being called on text without a quote.
        return nullptr != std::memchr(in_text, INTERVAL_LITERAL_QUOTE, in_length);
    }

    std::string_view LiteralBody(const IntervalData& in_data)
    {
        // A literal without a string yields an empty body, which both text readers refuse for lack
        // of a digit.
        return in_data.m_intervalString.value_or(std::string_view());
    }
}

    // Reads at least one and at most N digits and leaves the cursor on the first character it did
    // not take. It does not object to further digits: callers look at the cursor to tell an
    // overlong field from a finished one. On failure neither the cursor nor out_value changes.
    template <int N>
    ConversionStatus CharToIntervalTypesConversion::ConvertDigitStringToNum(const char*& io_cursor,
                                                                          const char* in_end,
                                                                          vireo_uint32& out_value)
    {
        if ((io_cursor >= in_end) || !IsIntervalDigit(*io_cursor))
        {
            return CONV_STATUS_INVALID_TEXT;
        }
        vireo_uint32 value = 0;
        for (int read = 0; (read < N) && (io_cursor < in_end) && IsIntervalDigit(*io_cursor);
             ++read, ++io_cursor)
        {
            value = value * 10 + static_cast<vireo_uint32>(*io_cursor - '0');
        }
        out_value = value;
        return CONV_STATUS_SUCCESS;
    }

    // The two widths in use are instantiated explicitly, because the template's body is visible in
    // this source file only.
    template ConversionStatus CharToIntervalTypesConversion::ConvertDigitStringToNum<
        LEADING_FIELD_DIGITS>(const char*&, const char*, vireo_uint32&);
    template ConversionStatus CharToIntervalTypesConversion::ConvertDigitStringToNum<
        LATER_FIELD_DIGITS>(const char*&, const char*, vireo_uint32&);

    // Reads one field and judges its length by whether a digit is left over. A leading field of
    // ten digits, such as 1234567890, is an overflow in the direction of the sign; a later field
    // of three digits, such as 123, is plain invalid text.
    ConversionStatus CharToIntervalTypesConversion::ParseIntervalField(const char*& io_cursor,
                                                                     const char* in_end,
                                                                     bool in_isLeadingField,
                                                                     bool in_isNegative,
                                                                     vireo_uint32& out_value)
    {
        const ConversionStatus status =
            in_isLeadingField
                ? ConvertDigitStringToNum<LEADING_FIELD_DIGITS>(io_cursor, in_end, out_value)
                : ConvertDigitStringToNum<LATER_FIELD_DIGITS>(io_cursor, in_end, out_value);
        if (CONV_STATUS_SUCCESS != status)
        {
            return status;
        }
        if ((io_cursor < in_end) && IsIntervalDigit(*io_cursor))
        {
            return in_isLeadingField ? OverflowStatus(in_isNegative) : CONV_STATUS_INVALID_TEXT;
        }
        return CONV_STATUS_SUCCESS;
    }

    // Reads "years-months" or a lone number. The lone number always goes into m_years, even when
    // months are asked for; m_isSingleField and the mask record what it stands for, and callers
    // must consult them before using the fields.
    ConversionStatus CharToIntervalTypesConversion::CharToYearMonthInterval(
        const char* in_text, vireo_uint32 in_length, YearMonthValueStruct& out_value,
        const IntervalType& in_type)
    {
        const char* cursor = in_text;
        const char* end = in_text + in_length;
        SkipBlanksAndSign(cursor, end, out_value.m_isNegative);
        // Trimmed after the sign is skipped, so the loop that follows the digits can treat
        // reaching the end as the end of the value.
        end = DropTrailingBlanks(cursor, end);
        if (CONV_STATUS_SUCCESS !=
            ConvertDigitStringToNum<LEADING_FIELD_DIGITS>(cursor, end, out_value.m_years))
        {
            return CONV_STATUS_INVALID_TEXT;
        }
        if (cursor == end)
        {
            out_value.m_isSingleField = true;
            out_value.m_months = 0;
            out_value.m_fieldMask = (INTERVAL_TYPE_MONTH == in_type) ? MONTHS_BIT : YEARS_BIT;
            return CONV_STATUS_SUCCESS;
        }
        // Nine digits were taken and another follows, so the number is too large, not malformed.
        if (IsIntervalDigit(*cursor))
        {
            return OverflowStatus(out_value.m_isNegative);
        }
        if ('-' != *cursor)
        {
            return CONV_STATUS_INVALID_TEXT;
        }
        ++cursor;
        out_value.m_isSingleField = false;
        // Set before the months are read, so the mask shows both fields even when the months turn
        // out to be invalid.
        out_value.m_fieldMask = YEARS_BIT | MONTHS_BIT;
        const ConversionStatus status =
            ParseIntervalField(cursor, end, false, out_value.m_isNegative, out_value.m_months);
        if (CONV_STATUS_SUCCESS != status)
        {
            return status;
        }
        // Months must end the text and be at most 11: "5-11" is accepted, "5-12" and "5-3x" are
        // not.
        return ((cursor != end) || (out_value.m_months > LARGEST_MONTH)) ? CONV_STATUS_INVALID_TEXT
                                                                          : CONV_STATUS_SUCCESS;
    }

    // Reads day-time text from whichever field it starts with down to where it stops, noting each
    // field in the mask. "1 02:03:04.5" at precision 3 starts at days, passes a blank, two colons
    // and a point, and ends with 1, 2, 3, 4, a fraction of 500 and mask 15. Mask bits are only
    // added, so the struct must come in with an empty mask.
    ConversionStatus CharToIntervalTypesConversion::CharToDaySecondInterval(
        const char* in_text, vireo_uint32 in_length, DaySecondValueStruct& out_value,
        const IntervalType& in_type, vireo_int16 in_fractionPrecision)
    {
        const vireo_int16 precision = ClampFractionDigits(in_fractionPrecision);
        // Set in advance because ReadFraction runs only when digits follow a point. A value
        // without a fraction then already counts in the target's precision and needs no scaling
        // later.
        out_value.m_fractionDigits = precision;
        const char* cursor = in_text;
        const char* end = in_text + in_length;
        SkipBlanksAndSign(cursor, end, out_value.m_isNegative);
        end = DropTrailingBlanks(cursor, end);
        DayTimeField field = DAYS_FIELD;
        if ((cursor == end) || !ChooseFirstField(cursor, end, field))
        {
            return CONV_STATUS_INVALID_TEXT;
        }
        // Indexed by DayTimeField, so the order must match the enumeration.
        vireo_uint32* fields[] = {&out_value.m_days, &out_value.m_hours, &out_value.m_minutes,
                                  &out_value.m_seconds};
        ConversionStatus status =
            ParseIntervalField(cursor, end, true, out_value.m_isNegative, *fields[field]);
        if (CONV_STATUS_SUCCESS != status)
        {
            return status;
        }
        out_value.m_fieldMask |= DAY_TIME_BITS[field];
        // A separator that ends the text ends the value.
        while ((cursor < end) && (DAY_TIME_SEPARATORS[field] == *cursor) && (++cursor < end))
        {
            // Seconds are the last field, and ReadFraction consumes all the text when it succeeds.
            // Leaving the loop here also keeps the field index from stepping past the array.
            if (SECONDS_FIELD == field)
            {
                status = ReadFraction(cursor, end, precision, out_value);
                if (CONV_STATUS_SUCCESS != status)
                {
                    return status;
                }
                break;
            }
            field = static_cast<DayTimeField>(field + 1);
            status = ParseIntervalField(cursor, end, false, out_value.m_isNegative, *fields[field]);
            if (CONV_STATUS_SUCCESS != status)
            {
                return status;
            }
            out_value.m_fieldMask |= DAY_TIME_BITS[field];
        }
        // Reached with text left over when the character after a field is not its separator, as in
        // "1 02-03".
        if (cursor != end)
        {
            return CONV_STATUS_INVALID_TEXT;
        }
        // Done last, since it decides by the complete mask which fields the text had.
        PlaceDayTimeFields(in_type, out_value);
        return CONV_STATUS_SUCCESS;
    }

    // Tries a quoted interval literal first and falls back to plain text when there is no quote or
    // the parser refuses. Plain text is lenient, so "5" asked as YEAR TO MONTH means 5 years and 0
    // months; a literal must name exactly the kind asked for and give every field of it.
    ConversionStatus CharToIntervalTypesConversion::CharIntervalLiteralToYearMonthInterval(
        const char* in_text, vireo_uint32 in_length, YearMonthValueStruct& out_value,
        IntervalType in_type, IntervalParserFacade& io_parser)
    {
        IntervalData literal;
        if (!HasLiteralQuote(in_text, in_length) ||
            !io_parser.Parse(std::string_view(in_text, in_length), literal))
        {
            return CharToYearMonthInterval(in_text, in_length, out_value, in_type);
        }
        // The literal's own precision travels in the value, because the conversion checks it
        // separately from the target's.
        out_value.m_leadingPrecision = static_cast<vireo_uint32>(literal.m_leadingPrecision);
        out_value.m_hasLeadingPrecision = literal.m_hasLeadingPrecision;
        const IntervalType literalType = static_cast<IntervalType>(literal.m_intervalType);
        const std::string_view body = LiteralBody(literal);
        // The body is read by the kind the literal names, not the one asked for, so that its mask
        // can be compared with that kind below.
        const ConversionStatus status = CharToYearMonthInterval(
            body.data(), static_cast<vireo_uint32>(body.size()), out_value, literalType);
        // One "-" before or inside the quotes makes the value negative; two
        // cancel out.
        out_value.m_isNegative = (literal.m_isNegative != out_value.m_isNegative);
        // Replaces whatever status the body gave. A body that failed before its mask bits were set
        // therefore comes back as invalid text, even if its own status was an overflow.
        if ((literalType != in_type) || !HasValuesForFields(literalType, out_value.m_fieldMask))
        {
            return CONV_STATUS_INVALID_TEXT;
        }
        return status;
    }

    // The day-time counterpart of the method above, with the same fallback and the same sign rule.
    // It also checks that the later fields of a literal lie within their unit, so a literal hour
    // of 25 after days is refused, while the plain text "1 25" is carried into days.
    ConversionStatus CharToIntervalTypesConversion::CharIntervalLiteralToDaySecondInterval(
        const char* in_text, vireo_uint32 in_length, DaySecondValueStruct& out_value,
        IntervalType in_type, IntervalParserFacade& io_parser, vireo_int16 in_fractionPrecision)
    {
        IntervalData literal;
        if (!HasLiteralQuote(in_text, in_length) ||
            !io_parser.Parse(std::string_view(in_text, in_length), literal))
        {
            return CharToDaySecondInterval(in_text, in_length, out_value, in_type,
                                           in_fractionPrecision);
        }
        out_value.m_leadingPrecision = static_cast<vireo_uint32>(literal.m_leadingPrecision);
        out_value.m_hasLeadingPrecision = literal.m_hasLeadingPrecision;
        out_value.m_fractionalPrecision = literal.m_fractionalPrecision;
        out_value.m_hasFractionalPrecision = literal.m_hasFractionalPrecision;
        const IntervalType literalType = static_cast<IntervalType>(literal.m_intervalType);
        const std::string_view body = LiteralBody(literal);
        // A fractional precision written in the literal replaces the target's while the body is
        // read. The fraction can thus come back in other units than the target's, and the seconds
        // routes must rescale it.
        const ConversionStatus status = CharToDaySecondInterval(
            body.data(), static_cast<vireo_uint32>(body.size()), out_value, literalType,
            literal.m_hasFractionalPrecision ? literal.m_fractionalPrecision : in_fractionPrecision);
        out_value.m_isNegative = (literal.m_isNegative != out_value.m_isNegative);
        if ((literalType != in_type) || !HasValuesForFields(literalType, out_value.m_fieldMask) ||
            !AreLiteralFieldsInRange(literalType, out_value))
        {
            return CONV_STATUS_INVALID_TEXT;
        }
        return status;
    }

    // The masks must be equal, so a missing field and a surplus one both fail. The table is
    // indexed by the kind's numeric value and must keep its order: 15 is all four day-time fields
    // and 12 is minutes with seconds. The range test guards the index, as the kind can come from a
    // cast.
    bool CharToIntervalTypesConversion::HasValuesForFields(const IntervalType& in_type,
                                                           vireo_uint32 in_fieldMask)
    {
        const vireo_int32 kinds = static_cast<vireo_int32>(sizeof(KIND_FIELD_MASKS) /
                                                           sizeof(KIND_FIELD_MASKS[0]));
        return (0 <= in_type) && (in_type < kinds) && (KIND_FIELD_MASKS[in_type] == in_fieldMask);
    }

    // Used for C targets, where cutting a value is reported as fractional truncation. Cutting
    // moves toward zero, so a negative value is rounded up and a positive one down: -1.9 cut to -1
    // has grown.
    void CharToIntervalTypesConversion::ConvertErrorPosting(ConversionStatus in_status,
                                                            IConversionListener& in_listener)
    {
        switch (in_status)
        {
            case CONV_STATUS_NEGATIVE_TRUNCATION:
                in_listener.Post(
                    *ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_UP));
                return;
            case CONV_STATUS_POSITIVE_TRUNCATION:
                in_listener.Post(
                    *ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
                return;
            // Everything but the two truncations is reported alike in both directions. Success
            // posts nothing, so callers may pass their status on without testing it.
            default:
                ConvertWarningToErrorPosting(in_status, in_listener);
        }
    }

    // Used directly for SQL targets, where losing part of a value is reported as an interval field
    // overflow instead of a truncation. Negative values count as too small and positive ones as
    // too large.
    void CharToIntervalTypesConversion::ConvertWarningToErrorPosting(ConversionStatus in_status,
                                                                     IConversionListener& in_listener)
    {
        switch (in_status)
        {
            case CONV_STATUS_INVALID_TEXT:
                in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
                return;
            case CONV_STATUS_FRACTION_OVERFLOW:
                in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID));
                return;
            case CONV_STATUS_NEGATIVE_OVERFLOW:
            case CONV_STATUS_NEGATIVE_TRUNCATION:
                in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_SMALL));
                return;
            case CONV_STATUS_POSITIVE_OVERFLOW:
            case CONV_STATUS_POSITIVE_TRUNCATION:
                in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
                return;
            default:
                return;
        }
    }

    // Converts to YEAR, MONTH or YEAR TO MONTH structures. Two kinds of precision failure differ
    // in effect: exceeding the literal's own precision posts an overflow and still writes the
    // value, while exceeding the target's posts it and writes nothing.
    template <ZUZType C>
    void CharToIntervalTypesConversion::ConvertToCYearMonthInterval(const char* in_text,
                                                                    vireo_uint32 in_length,
                                                                    void* out_target,
                                                                    vireo_int32 in_leadingPrecision,
                                                                    IConversionListener& in_listener,
                                                                    IntervalParserFacade& io_parser)
    {
        constexpr IntervalType KIND = CIntervalTarget<C>::KIND;
        YearMonthValueStruct value;
        ConversionStatus status =
            CharIntervalLiteralToYearMonthInterval(in_text, in_length, value, KIND, io_parser);
        // MONTH folds the years in 64 bits, so no text wraps into range.
        const vireo_uint64 leading =
            ((INTERVAL_TYPE_MONTH == KIND) && !value.m_isSingleField)
                ? static_cast<vireo_uint64>(value.m_years) * MONTHS_PER_YEAR + value.m_months
                : value.m_years;
        // Only YEAR TO MONTH has a months field of its own; MONTH has already folded them, so
        // "2-3" is 27, and YEAR drops them.
        const vireo_uint64 months = (INTERVAL_TYPE_YEAR_TO_MONTH == KIND) ? value.m_months : 0;
        const bool isNegative = value.m_isNegative;
        // The limit is tested first, and the short circuit keeps the 32-bit casts away from larger
        // values.
        const bool isValid =
            (leading <= MAX_INTERVAL_LEADING_FIELD) &&
            ((INTERVAL_TYPE_YEAR_TO_MONTH == KIND)
                 ? ZUZYearMonthInterval::Validate(static_cast<vireo_uint32>(leading),
                                                  static_cast<vireo_uint32>(months))
                 : ZUZSingleFieldInterval::Validate(static_cast<vireo_uint32>(leading)));
        if (CONV_STATUS_SUCCESS == status)
        {
            // Returns before LeadingDigits, which needs a value of at most 999999999.
            if (leading > MAX_INTERVAL_LEADING_FIELD)
            {
                ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
                return;
            }
            // YEAR cannot hold the months part: "5-3" becomes 5 years with a truncation posted.
            // Being the first branch, it leaves the precisions untested.
            if ((INTERVAL_TYPE_YEAR == KIND) && !value.m_isSingleField)
            {
                status = TruncationStatus(isNegative);
            }
            else if (value.m_hasLeadingPrecision &&
                     (LeadingDigits(leading) > static_cast<vireo_int64>(value.m_leadingPrecision)))
            {
                status = OverflowStatus(isNegative);
            }
            else
            {
                if (LeadingDigits(leading) > in_leadingPrecision)
                {
                    ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
                    return;
                }
                if (!isValid)
                {
                    in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
                    return;
                }
                // MONTH stores its one number in the structure's month field and leaves year at
                // zero; the other kinds put the leading number in year.
                WriteYearMonth(out_target, CIntervalTarget<C>::CODE, isNegative,
                               (INTERVAL_TYPE_MONTH == KIND) ? 0 : leading,
                               (INTERVAL_TYPE_MONTH == KIND) ? leading : months);
                return;
            }
        }
        // Reached with a status other than success. An invalid value replaces that status by a
        // cast error and leaves the target alone.
        if (!isValid)
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        ConvertErrorPosting(status, in_listener);
        WriteYearMonth(out_target, CIntervalTarget<C>::CODE, isNegative,
                       (INTERVAL_TYPE_MONTH == KIND) ? 0 : leading,
                       (INTERVAL_TYPE_MONTH == KIND) ? leading : months);
    }

    // Converts to the day-time structures without seconds. At most one problem is posted per
    // value: a lost lower field first, then the literal's precision, then the target's, then
    // validity for what remains.
    template <ZUZType C>
    void CharToIntervalTypesConversion::ConvertToCInterval(const char* in_text, vireo_uint32 in_length,
                                                           void* out_target,
                                                           vireo_int32 in_leadingPrecision,
                                                           IConversionListener& in_listener,
                                                           IntervalParserFacade& io_parser)
    {
        constexpr IntervalType KIND = CIntervalTarget<C>::KIND;
        DaySecondValueStruct value;
        // The fraction precision is 0 because these kinds store none; the fraction is read only so
        // that the fold can tell whether something was dropped.
        ConversionStatus status =
            CharIntervalLiteralToDaySecondInterval(in_text, in_length, value, KIND, io_parser, 0);
        if (CONV_STATUS_SUCCESS != status)
        {
            // The failure is reported with an all-zero interval of the type.
            ConvertErrorPosting(status, in_listener);
            WriteDayTime(out_target, CIntervalTarget<C>::CODE, false, FoldedDayTime(), 0);
            return;
        }
        const FoldedDayTime folded = FoldDayTime(KIND, value);
        const bool isNegative = value.m_isNegative;
        // Must come before the LeadingDigits calls, and stops a fold that has outgrown its field,
        // such as 999999999 days asked as hours.
        if (folded.m_leading > MAX_INTERVAL_LEADING_FIELD)
        {
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
            return;
        }
        if (folded.m_isLost)
        {
            // The status is only noted here and posted after the validity check, so an invalid
            // value is not also reported as truncated.
            status = TruncationStatus(isNegative);
        }
        else if (value.m_hasLeadingPrecision &&
                 (LeadingDigits(folded.m_leading) > static_cast<vireo_int64>(value.m_leadingPrecision)))
        {
            status = OverflowStatus(isNegative);
        }
        else if (LeadingDigits(folded.m_leading) > in_leadingPrecision)
        {
            // Unlike the literal's precision, the target's ends the conversion without a write.
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
            return;
        }
        if (!IsValidDayTime(KIND, folded, 0))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        // Posts nothing for a clean value; otherwise the truncation or overflow noted above goes
        // out and the value is written all the same.
        ConvertErrorPosting(status, in_listener);
        WriteDayTime(out_target, CIntervalTarget<C>::CODE, isNegative, folded, 0);
    }

    // Converts to the day-time structures that end in seconds. Here every overflow of the leading
    // field returns without a write, including that of the literal's own precision. Just a cut
    // fraction is posted together with a stored value.
    template <ZUZType C>
    void CharToIntervalTypesConversion::ConvertToCIntervalSeconds(const char* in_text,
                                                                  vireo_uint32 in_length,
                                                                  void* out_target,
                                                                  vireo_int16 in_fractionPrecision,
                                                                  vireo_int32 in_leadingPrecision,
                                                                  IConversionListener& in_listener,
                                                                  IntervalParserFacade& io_parser)
    {
        constexpr IntervalType KIND = CIntervalTarget<C>::KIND;
        const vireo_int16 precision = ClampFractionDigits(in_fractionPrecision);
        DaySecondValueStruct value;
        ConversionStatus status = CharIntervalLiteralToDaySecondInterval(
            in_text, in_length, value, KIND, io_parser, precision);
        if (CONV_STATUS_SUCCESS != status)
        {
            // Nothing is written here; the entry point has already cleared the target.
            ConvertErrorPosting(status, in_listener);
            return;
        }
        const FoldedDayTime folded = FoldDayTime(KIND, value);
        const bool isNegative = value.m_isNegative;
        if (folded.m_leading > MAX_INTERVAL_LEADING_FIELD)
        {
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
            return;
        }
        if (value.m_hasLeadingPrecision &&
            (LeadingDigits(folded.m_leading) > static_cast<vireo_int64>(value.m_leadingPrecision)))
        {
            ConvertErrorPosting(OverflowStatus(isNegative), in_listener);
            return;
        }
        // The fraction counts units of ten to the minus `digits`; it is cut
        // to the literal's precision, then brought to the target's.
        vireo_uint64 fraction = value.m_fraction;
        // Without a literal precision this is at least the target's precision, because
        // ReadFraction scales short fractions up to it. Only a literal can bring fewer digits, so
        // the scaling up below sits inside its block.
        vireo_int16 digits = value.m_fractionDigits;
        if (value.m_hasFractionalPrecision)
        {
            // With literal precision 2, target precision 6 and a body of "5.1239", the fraction
            // 1239 has 4 digits. It is cut to 12 with a truncation noted, then scaled by ten to
            // the fourth to 120000, which counts millionths.
            const vireo_int16 literalDigits = ClampFractionDigits(value.m_fractionalPrecision);
            if (digits > literalDigits)
            {
                if (0 != fraction)
                {
                    fraction /= vireo_pow10(digits - literalDigits);
                    status = TruncationStatus(isNegative);
                }
                digits = literalDigits;
            }
            if (precision > digits)
            {
                // Both precisions are at most 9, so the scaled fraction stays below one billion
                // and still fits the 32-bit field.
                fraction *= vireo_pow10(precision - digits);
                digits = precision;
            }
        }
        if (LeadingDigits(folded.m_leading) > in_leadingPrecision)
        {
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
            return;
        }
        // "5.123456" at target precision 3 is cut from 123456 to 123. A zero fraction needs no cut
        // and reports nothing.
        if ((digits > precision) && (0 != fraction))
        {
            fraction /= vireo_pow10(digits - precision);
            status = TruncationStatus(isNegative);
        }
        // The fraction is validated in its final scale, so this check has to follow both
        // adjustments.
        if (!IsValidDayTime(KIND, folded, static_cast<vireo_uint32>(fraction)))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        ConvertErrorPosting(status, in_listener);
        WriteDayTime(out_target, CIntervalTarget<C>::CODE, isNegative, folded,
                     static_cast<vireo_uint32>(fraction));
    }

    // Entry point for narrow text to a C structure. It fixes the reported length, clears the
    // target and hands over to the route of the kind. The caller may pass a parser to use; with
    // null a local one serves for this call.
    template <ZUZType C>
    void CharToIntervalTypesConversion::ConvertCharToCInterval(const char* in_text, vireo_uint32 in_length,
                                                               void* out_target, SQLLEN& io_targetLength,
                                                               vireo_int16 in_fractionPrecision,
                                                               vireo_int32 in_leadingPrecision,
                                                               IConversionListener& in_listener,
                                                               IntervalParserFacade* io_parser)
    {
        constexpr IntervalType KIND = CIntervalTarget<C>::KIND;
        // Set before parsing, so the length is the same whether or not the conversion succeeds.
        io_targetLength = static_cast<SQLLEN>(sizeof(SQL_INTERVAL_STRUCT));
        if (nullptr != out_target)
        {
            // The routes return early on several failures, and this leaves zeros in the
            // application's buffer in those cases instead of old bytes.
            std::memset(out_target, 0, sizeof(SQL_INTERVAL_STRUCT));
        }
        IntervalParserFacade ownParser;
        IntervalParserFacade& parser = (nullptr != io_parser) ? *io_parser : ownParser;
        // The kind is a compile-time constant, so each instantiation contains one route only, and
        // a route is never instantiated for a kind it does not handle.
        if constexpr (IsYearMonthKind(KIND))
        {
            ConvertToCYearMonthInterval<C>(in_text, in_length, out_target, in_leadingPrecision,
                                           in_listener, parser);
        }
        else if constexpr (HasSecondsField(KIND))
        {
            ConvertToCIntervalSeconds<C>(in_text, in_length, out_target, in_fractionPrecision,
                                         in_leadingPrecision, in_listener, parser);
        }
        else
        {
            ConvertToCInterval<C>(in_text, in_length, out_target, in_leadingPrecision, in_listener,
                                  parser);
        }
    }

    // Wide text is narrowed first and then takes the same path as narrow text, so both follow one
    // set of rules. The reported length and the cleared target are set inside the callback, not
    // before it.
    template <ZUZType C>
    void CharToIntervalTypesConversion::ConvertWCharToCInterval(const char* in_source,
                                                                vireo_int32 in_byteLength,
                                                                EncodingType in_encoding,
                                                                void* out_target,
                                                                SQLLEN& io_targetLength,
                                                                vireo_int16 in_fractionPrecision,
                                                                vireo_int32 in_leadingPrecision,
                                                                IConversionListener& in_listener,
                                                                IntervalParserFacade* io_parser)
    {
        UnicodeStringTypesConversion::ReadNarrowed(
            in_source, in_byteLength, in_encoding, in_listener,
            [&](const char* in_text, vireo_uint32 in_length) {
                ConvertCharToCInterval<C>(in_text, in_length, out_target, io_targetLength,
                                          in_fractionPrecision, in_leadingPrecision, in_listener,
                                          io_parser);
            });
    }

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. A new C interval type needs a line in this list and one in CIntervalTarget.
#define VIREO_CHAR_TO_C_INTERVAL_INSTANCES(C)                                                     \
    template void CharToIntervalTypesConversion::ConvertCharToCInterval<C>(                      \
        const char*, vireo_uint32, void*, SQLLEN&, vireo_int16, vireo_int32, IConversionListener&, \
        IntervalParserFacade*);                                                                  \
    template void CharToIntervalTypesConversion::ConvertWCharToCInterval<C>(                     \
        const char*, vireo_int32, EncodingType, void*, SQLLEN&, vireo_int16, vireo_int32,        \
        IConversionListener&, IntervalParserFacade*);
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_YEAR)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_MONTH)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_YEAR_TO_MONTH)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_DAY)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_HOUR)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_MINUTE)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_SECOND)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_DAY_TO_HOUR)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_DAY_TO_MINUTE)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_DAY_TO_SECOND)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_HOUR_TO_MINUTE)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_HOUR_TO_SECOND)
    VIREO_CHAR_TO_C_INTERVAL_INSTANCES(ZUZ_C_INTERVAL_MINUTE_TO_SECOND)
#undef VIREO_CHAR_TO_C_INTERVAL_INSTANCES

namespace
{
    // What each SQL interval type asks of the parser.
    template <ZUZType S>
    struct SqlIntervalTarget;

// Holds the kind alone: the SQL record is laid out by StoreSqlInterval, which gets the type as its
// template argument, so no ODBC code is needed.
#define VIREO_SQL_INTERVAL_TARGET(S, KIND_)                                                        \
    template <>                                                                                  \
    struct SqlIntervalTarget<S>                                                                  \
    {                                                                                            \
        static constexpr IntervalType KIND = KIND_;                                              \
    };
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_YEAR, INTERVAL_TYPE_YEAR)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_MONTH, INTERVAL_TYPE_MONTH)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, INTERVAL_TYPE_YEAR_TO_MONTH)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_DAY, INTERVAL_TYPE_DAY)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_HOUR, INTERVAL_TYPE_HOUR)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_MINUTE, INTERVAL_TYPE_MINUTE)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_SECOND, INTERVAL_TYPE_SECOND)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, INTERVAL_TYPE_DAY_TO_HOUR)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, INTERVAL_TYPE_DAY_TO_MINUTE)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_DAY_TO_SECOND, INTERVAL_TYPE_DAY_TO_SECOND)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, INTERVAL_TYPE_HOUR_TO_MINUTE)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, INTERVAL_TYPE_HOUR_TO_SECOND)
    VIREO_SQL_INTERVAL_TARGET(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, INTERVAL_TYPE_MINUTE_TO_SECOND)
#undef VIREO_SQL_INTERVAL_TARGET

    // A folded field as a 32-bit field: beyond 32 bits it is held as
    // 4294967295, which no validity test passes, never cut short.
    vireo_uint32 HeldField(vireo_uint64 in_field)
    {
        // The year-month route stores even after a failed parse, so such sizes do occur.
        // "999999999-99" asked as MONTH folds to 12000000087, which would otherwise be cut to an
        // ordinary-looking number.
        return (in_field > 0xFFFFFFFFULL) ? 0xFFFFFFFFU : static_cast<vireo_uint32>(in_field);
    }

    vireo_int32 FoldedFieldDigits(vireo_uint64 in_field)
    {
        // Counts in 64 bits, so it may also be asked about a value above 999999999, as the
        // year-month route does after a failed parse.
        return NumberConverter::Integer_Only_Impl<vireo_uint64>::GetNumberOfDigits(in_field);
    }

    // The SQL record of folded day-time fields.
    template <ZUZType S>
    void StoreSqlDayTime(void* out_target, const FoldedDayTime& in_folded,
                         vireo_uint32 in_fraction, bool in_isNegative)
    {
        // The order is days, hours, minutes, seconds, the same as the folded fields.
        const vireo_uint32 fields[] = {HeldField(in_folded.m_fields[DAYS_FIELD]),
                                       HeldField(in_folded.m_fields[HOURS_FIELD]),
                                       HeldField(in_folded.m_fields[MINUTES_FIELD]),
                                       HeldField(in_folded.m_fields[SECONDS_FIELD])};
        CIntervalTypesConversion::StoreSqlInterval<S>(out_target, fields, in_fraction,
                                                      in_isNegative);
    }

    // The SQL record of a valid interval must also hold its leading field
    // within 999999999, which the fold may pass.
    bool IsValidSqlDayTime(IntervalType in_kind, const FoldedDayTime& in_folded,
                           vireo_uint32 in_fraction)
    {
        // The order of the two tests matters: IsValidDayTime narrows to 32 bits and may be asked
        // only once the limit holds.
        return (in_folded.m_leading <= MAX_INTERVAL_LEADING_FIELD) &&
               IsValidDayTime(in_kind, in_folded, in_fraction);
    }
}

    // Converts to the SQL day-time records that end in seconds. A parse failure or a leading field
    // above 999999999 posts and writes nothing. Otherwise the record is stored first and the
    // checks follow, posting the first problem found and no other.
    template <ZUZType S>
    void CharToIntervalTypesConversion::ConvertToSqlIntervalSeconds(
        const char* in_text, vireo_uint32 in_length, void* out_target,
        vireo_int16 in_fractionPrecision, vireo_int32 in_leadingPrecision,
        IConversionListener& in_listener, IntervalParserFacade& io_parser)
    {
        constexpr IntervalType KIND = SqlIntervalTarget<S>::KIND;
        const vireo_int16 precision = ClampFractionDigits(in_fractionPrecision);
        DaySecondValueStruct value;
        const ConversionStatus parsed = CharIntervalLiteralToDaySecondInterval(
            in_text, in_length, value, KIND, io_parser, precision);
        if (CONV_STATUS_SUCCESS != parsed)
        {
            ConvertWarningToErrorPosting(parsed, in_listener);
            return;
        }
        const FoldedDayTime folded = FoldDayTime(KIND, value);
        const bool isNegative = value.m_isNegative;
        if (folded.m_leading > MAX_INTERVAL_LEADING_FIELD)
        {
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
            return;
        }
        // Taken once and compared with both precisions below.
        const vireo_int32 leadingDigits = FoldedFieldDigits(folded.m_leading);

        // The fraction counts units of ten to the minus `digits`: cut to the
        // literal's precision, then brought to the target's.
        ConversionStatus pending = CONV_STATUS_SUCCESS;
        vireo_uint64 fraction = value.m_fraction;
        vireo_int16 digits = value.m_fractionDigits;
        if (value.m_hasFractionalPrecision)
        {
            const vireo_int16 literalDigits = ClampFractionDigits(value.m_fractionalPrecision);
            if (digits > literalDigits)
            {
                // Only a cut that drops a non-zero digit counts as a loss: 1200 cut from four
                // digits to two is exactly 12, while 1239 cut to 12 is reported.
                if (0 != (fraction % vireo_pow10(digits - literalDigits)))
                {
                    pending = TruncationStatus(isNegative);
                }
                fraction /= vireo_pow10(digits - literalDigits);
                digits = literalDigits;
            }
            // The parser read the body at the literal's precision, so a target with more digits
            // needs the fraction scaled up, for example from 12 at 2 digits to 120000 at 6.
            if (precision > digits)
            {
                fraction *= vireo_pow10(precision - digits);
                digits = precision;
            }
        }
        bool isFractionCut = false;
        if (digits > precision)
        {
            // The remainder must be taken before the division, which discards it.
            isFractionCut = (0 != (fraction % vireo_pow10(digits - precision)));
            fraction /= vireo_pow10(digits - precision);
        }
        // At most nine digits are left at this point, so the cast loses nothing.
        const vireo_uint32 storedFraction = static_cast<vireo_uint32>(fraction);
        StoreSqlDayTime<S>(out_target, folded, storedFraction, isNegative);

        // The order sets which problem is reported: the literal's leading precision, the target's,
        // validity, then the cut to the literal's fraction and last the cut to the target's.
        if (value.m_hasLeadingPrecision &&
            (static_cast<vireo_int64>(value.m_leadingPrecision) < leadingDigits))
        {
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
        }
        else if (in_leadingPrecision < leadingDigits)
        {
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
        }
        else if (!IsValidSqlDayTime(KIND, folded, storedFraction))
        {
            ConvertWarningToErrorPosting(CONV_STATUS_INVALID_TEXT, in_listener);
        }
        else if (CONV_STATUS_SUCCESS != pending)
        {
            // A truncation passed this way is posted as an interval field overflow, unlike on the
            // C side.
            ConvertWarningToErrorPosting(pending, in_listener);
        }
        else if (isFractionCut)
        {
            ConvertWarningToErrorPosting(TruncationStatus(isNegative), in_listener);
        }
    }

    // Converts to the SQL day-time records without seconds, storing before it checks, as the
    // seconds route does. An invalid value takes precedence over a lost field and over the
    // literal's precision, but not over the target's precision.
    template <ZUZType S>
    void CharToIntervalTypesConversion::ConvertToSqlInterval(const char* in_text,
                                                             vireo_uint32 in_length,
                                                             void* out_target,
                                                             vireo_int32 in_leadingPrecision,
                                                             IConversionListener& in_listener,
                                                             IntervalParserFacade& io_parser)
    {
        constexpr IntervalType KIND = SqlIntervalTarget<S>::KIND;
        DaySecondValueStruct value;
        const ConversionStatus parsed =
            CharIntervalLiteralToDaySecondInterval(in_text, in_length, value, KIND, io_parser, 0);
        if (CONV_STATUS_SUCCESS != parsed)
        {
            ConvertWarningToErrorPosting(parsed, in_listener);
            return;
        }
        const FoldedDayTime folded = FoldDayTime(KIND, value);
        const bool isNegative = value.m_isNegative;
        // A fold beyond what a field holds is refused before anything is
        // written or any remainder judged.
        if (folded.m_leading > MAX_INTERVAL_LEADING_FIELD)
        {
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
            return;
        }
        const vireo_int32 leadingDigits = FoldedFieldDigits(folded.m_leading);
        StoreSqlDayTime<S>(out_target, folded, 0, isNegative);
        // Worked out once because two branches below use it to choose between their own status and
        // invalid text.
        const bool isValid = IsValidSqlDayTime(KIND, folded, 0);
        if (folded.m_isLost)
        {
            ConvertWarningToErrorPosting(
                isValid ? TruncationStatus(isNegative) : CONV_STATUS_INVALID_TEXT, in_listener);
        }
        else if (value.m_hasLeadingPrecision &&
                 (static_cast<vireo_int64>(value.m_leadingPrecision) < leadingDigits))
        {
            ConvertWarningToErrorPosting(
                isValid ? OverflowStatus(isNegative) : CONV_STATUS_INVALID_TEXT, in_listener);
        }
        else if (in_leadingPrecision < leadingDigits)
        {
            // Posted without asking for validity, so a value that is both too long and invalid is
            // reported as too long.
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
        }
        else if (!isValid)
        {
            ConvertWarningToErrorPosting(CONV_STATUS_INVALID_TEXT, in_listener);
        }
    }

    // Converts to the SQL year-month records. Unlike the day-time routes it carries on after a
    // failed parse: it stores what was read, then posts. The one return without a store is a
    // successfully parsed value whose leading field exceeds 999999999.
    template <ZUZType S>
    void CharToIntervalTypesConversion::ConvertToSqlYearMonthInterval(
        const char* in_text, vireo_uint32 in_length, void* out_target,
        vireo_int32 in_leadingPrecision, IConversionListener& in_listener,
        IntervalParserFacade& io_parser)
    {
        constexpr IntervalType KIND = SqlIntervalTarget<S>::KIND;
        YearMonthValueStruct value;
        ConversionStatus status =
            CharIntervalLiteralToYearMonthInterval(in_text, in_length, value, KIND, io_parser);
        // MONTH folds the years in 64 bits, so no text wraps into range.
        const vireo_uint64 leading =
            ((INTERVAL_TYPE_MONTH == KIND) && !value.m_isSingleField)
                ? static_cast<vireo_uint64>(value.m_years) * MONTHS_PER_YEAR + value.m_months
                : value.m_years;
        const vireo_uint32 months =
            ((INTERVAL_TYPE_YEAR_TO_MONTH == KIND) && !value.m_isSingleField) ? value.m_months : 0;
        const bool isNegative = value.m_isNegative;
        if ((CONV_STATUS_SUCCESS == status) && (leading > MAX_INTERVAL_LEADING_FIELD))
        {
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
            return;
        }
        // Years in the first place, months in the second; MONTH keeps its
        // one field in the second.
        const vireo_uint32 fields[] = {HeldField(leading), months, 0, 0};
        const vireo_uint32 monthFields[] = {0, HeldField(leading), 0, 0};
        CIntervalTypesConversion::StoreSqlInterval<S>(
            out_target, (INTERVAL_TYPE_MONTH == KIND) ? monthFields : fields, 0, isNegative);
        // For YEAR and MONTH the limit is the whole test; YEAR TO MONTH also has its pair of
        // fields validated, and the limit comes first there too.
        const bool isValid = (leading <= MAX_INTERVAL_LEADING_FIELD) &&
                             ((INTERVAL_TYPE_YEAR_TO_MONTH != KIND) ||
                              ZUZYearMonthInterval::Validate(HeldField(leading), months));
        // YEAR has no place for the months part of "5-3". The record holds 5 years, and the loss
        // is posted as an overflow because this direction does not use the truncation message.
        if ((INTERVAL_TYPE_YEAR == KIND) && (CONV_STATUS_SUCCESS == status) &&
            !value.m_isSingleField)
        {
            status = TruncationStatus(isNegative);
        }
        const vireo_int32 leadingDigits = FoldedFieldDigits(leading);
        if (CONV_STATUS_SUCCESS != status)
        {
            // A parse failure and the YEAR truncation meet here; either gives way to invalid text
            // when the stored fields are themselves invalid.
            ConvertWarningToErrorPosting(isValid ? status : CONV_STATUS_INVALID_TEXT, in_listener);
        }
        else if (value.m_hasLeadingPrecision &&
                 (static_cast<vireo_int64>(value.m_leadingPrecision) < leadingDigits))
        {
            ConvertWarningToErrorPosting(
                isValid ? OverflowStatus(isNegative) : CONV_STATUS_INVALID_TEXT, in_listener);
        }
        else if (in_leadingPrecision < leadingDigits)
        {
            ConvertWarningToErrorPosting(OverflowStatus(isNegative), in_listener);
        }
        else if (!isValid)
        {
            ConvertWarningToErrorPosting(CONV_STATUS_INVALID_TEXT, in_listener);
        }
    }

    // Entry point for narrow text to a SQL record, choosing the route as the C entry point does.
    // It does not clear the target, so after an early return the bytes there are those the caller
    // supplied.
    template <ZUZType S>
    void CharToIntervalTypesConversion::ConvertCharToSqlInterval(
        const char* in_source, vireo_int32 in_sourceLength, void* out_target,
        vireo_int32& io_targetLength, vireo_int16 in_fractionPrecision,
        vireo_int32 in_leadingPrecision, IConversionListener& in_listener,
        IntervalParserFacade* io_parser)
    {
        constexpr IntervalType KIND = SqlIntervalTarget<S>::KIND;
        // The record size depends on the SQL type alone and is known before the text is read.
        io_targetLength = static_cast<vireo_int32>(CToSqlFixedTargetSize<S>);
        // A negative length is treated as zero; the empty text then fails for lack of a digit and
        // is posted as invalid.
        const vireo_uint32 length =
            (in_sourceLength < 0) ? 0 : static_cast<vireo_uint32>(in_sourceLength);
        IntervalParserFacade ownParser;
        IntervalParserFacade& parser = (nullptr != io_parser) ? *io_parser : ownParser;
        if constexpr (IsYearMonthKind(KIND))
        {
            ConvertToSqlYearMonthInterval<S>(in_source, length, out_target, in_leadingPrecision,
                                             in_listener, parser);
        }
        else if constexpr (HasSecondsField(KIND))
        {
            ConvertToSqlIntervalSeconds<S>(in_source, length, out_target, in_fractionPrecision,
                                           in_leadingPrecision, in_listener, parser);
        }
        else
        {
            ConvertToSqlInterval<S>(in_source, length, out_target, in_leadingPrecision, in_listener,
                                    parser);
        }
    }

    // Narrows the text and passes it to the narrow entry point, which sets the target length from
    // inside the callback. A negative length is raised to zero before narrowing, not after, so
    // ReadNarrowed never receives one.
    template <ZUZType S>
    void CharToIntervalTypesConversion::ConvertWCharToSqlInterval(
        const char* in_source, vireo_int32 in_sourceLength, const EncodingType& in_encoding,
        void* out_target, vireo_int32& io_targetLength, vireo_int16 in_fractionPrecision,
        vireo_int32 in_leadingPrecision, IConversionListener& in_listener,
        IntervalParserFacade* io_parser)
    {
        UnicodeStringTypesConversion::ReadNarrowed(
            in_source, (in_sourceLength < 0) ? 0 : in_sourceLength, in_encoding, in_listener,
            [&](const char* in_text, vireo_uint32 in_length) {
                ConvertCharToSqlInterval<S>(in_text, static_cast<vireo_int32>(in_length),
                                            out_target, io_targetLength, in_fractionPrecision,
                                            in_leadingPrecision, in_listener, io_parser);
            });
    }

// Same purpose as the list for the C types: a SQL interval type can be linked from other files
// only if it appears here, and it also needs a SqlIntervalTarget line.
#define VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(S)                                                   \
    template void CharToIntervalTypesConversion::ConvertCharToSqlInterval<S>(                    \
        const char*, vireo_int32, void*, vireo_int32&, vireo_int16, vireo_int32,                 \
        IConversionListener&, IntervalParserFacade*);                                            \
    template void CharToIntervalTypesConversion::ConvertWCharToSqlInterval<S>(                   \
        const char*, vireo_int32, const EncodingType&, void*, vireo_int32&, vireo_int16,         \
        vireo_int32, IConversionListener&, IntervalParserFacade*);
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_YEAR)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_MONTH)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_DAY)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_HOUR)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_MINUTE)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_SECOND)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_DAY_TO_HOUR)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_DAY_TO_SECOND)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND)
    VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND)
#undef VIREO_CHAR_TO_SQL_INTERVAL_INSTANCES
}
}
