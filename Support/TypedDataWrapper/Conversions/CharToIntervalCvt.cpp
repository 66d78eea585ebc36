/*
 * Reads text as an interval and writes it into the target's buffer. Wide text is first narrowed,
 * then the target's shape selects the year-month or the day-time path. The day-time path parses
 * into day, hour, minute, second and fraction slots and folds these into the target's own units;
 * the year-month path reads one or two fields. Both write the value first and validate it in place
 * afterwards, so a refused value can remain in the buffer. A null pointer means success, and any
 * other result belongs to the caller.
 */
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/ConversionUtilities.h"
#include "Support/ErrorException.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/CharToIntervalTypesConversion.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/TypedDataWrapper/UnicodeStringTypesConversion.h"
#include "Support/vireo_pow.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The day-time slots in the order the text writes them, and the
    // separator after each but the fraction.
    enum DayTimeSlot
    {
        // The values index the slot array of the parser, DAY_TIME_SEPARATORS and
        // UnitFields::m_field, so their order has to match all three.
        DAY_SLOT,
        HOUR_SLOT,
        MINUTE_SLOT,
        SECOND_SLOT,
        FRACTION_SLOT
    };
    // Indexed by the slot just read: a blank follows the days, a full stop the seconds.
    const char DAY_TIME_SEPARATORS[] = {' ', ':', ':', '.'};

    // The most digits of a leading field and of any other field.
    const int LEADING_DIGITS = 9;
    const int FIELD_DIGITS = 2;

    // A day-time parse: the slots, the fraction's digit count and the sign
    // in the record, with the fields begun (the fraction counts) and whether
    // the text was one number alone, which counts in the target's own
    // leading unit.
    struct DayTimeText
    {
        // FoldDayTimeSlots reads every slot, including those the text never reached, so it counts
        // on them starting at zero.
        DaySecondValueStruct m_value;
        vireo_uint8 m_fieldCount = 0;
        bool m_isBareNumber = false;
    };

    bool IsDigit(char in_character)
    {
        return ('0' <= in_character) && (in_character <= '9');
    }

    // At least one and at most N digits into out_value; the cursor stops
    // after the last one read.
    template <typename T, int N>
    ConversionResult* ConvertDigitStringToNum(const char*& io_stringBegin,
                                              const char* in_stringEnd, T& out_value)
    {
        VIREO_ASSERT(io_stringBegin);
        VIREO_ASSERT(in_stringEnd);
        // An empty field is refused here, which also covers text that opens on a separator or ends
        // on a lone sign.
        if ((io_stringBegin == in_stringEnd) || !IsDigit(*io_stringBegin))
        {
            return NewInvalidCharValue();
        }
        // Nine digits give at most 999,999,999, so a 32-bit value cannot overflow in the loop.
        T value = 0;
        for (int digits = 0;
             (digits < N) && (io_stringBegin != in_stringEnd) && IsDigit(*io_stringBegin);
             ++digits, ++io_stringBegin)
        {
            value = static_cast<T>(value * 10 + static_cast<T>(*io_stringBegin - '0'));
        }
        out_value = value;
        return nullptr;
    }

    // One field: a leading one of up to nine digits (a tenth is an interval
    // field overflow by the sign), any other of one or two (a third is an
    // invalid character value).
    ConversionResult* ParseIntervalField(const char*& io_cursor, const char* in_end,
                                         bool in_isLeading, bool in_isNegative,
                                         vireo_uint32& out_slot)
    {
        ConversionResult* failure =
            in_isLeading
                ? ConvertDigitStringToNum<vireo_uint32, LEADING_DIGITS>(io_cursor, in_end, out_slot)
                : ConvertDigitStringToNum<vireo_uint32, FIELD_DIGITS>(io_cursor, in_end, out_slot);
        if (nullptr != failure)
        {
            return failure;
        }
        // The digit reader stops at its limit without complaint, so a digit still under the cursor
        // shows that the field is too long. A leading 1234567890 stops before the 0, and minutes
        // of 234 stop before the 4.
        if ((io_cursor != in_end) && IsDigit(*io_cursor))
        {
            return in_isLeading ? Impl::NewIntervalFieldOverflowBySign(in_isNegative)
                                : NewInvalidCharValue();
        }
        return nullptr;
    }

    // The fraction's digits up to the end: at most nine (more are an
    // interval field overflow (2)), kept as read with their count.
    ConversionResult* ParseFractionalSeconds(const char* in_begin, const char* in_end,
                                             vireo_uint32& out_slot, vireo_int16& out_digits)
    {
        const char* cursor = in_begin;
        ConversionResult* failure =
            ConvertDigitStringToNum<vireo_uint32, LEADING_DIGITS>(cursor, in_end, out_slot);
        if (nullptr != failure)
        {
            return failure;
        }
        // The count preserves leading zeros: "05" and "5" both give the number 5, but with 2
        // digits and 1 digit.
        out_digits = static_cast<vireo_int16>(cursor - in_begin);
        // The rest is scanned before the overflow is reported, so ten digits followed by a letter
        // are an invalid character value and not an overflow.
        for (const char* rest = cursor; rest != in_end; ++rest)
        {
            if (!IsDigit(*rest))
            {
                return NewInvalidCharValue();
            }
        }
        return (cursor != in_end) ? Impl::NewIntervalFieldOverflow(CONV_OVERFLOW_INVALID) : nullptr;
    }

    // The form is chosen by the first character after the leading digits:
    // a blank (or none) the day form, a full stop the seconds form, a colon
    // the minutes form when the digits after it end on a full stop and the
    // hours form otherwise. in_end has no trailing blanks when a non-digit
    // follows the digits.
    ConversionResult* ChooseDayTimeForm(const char* in_begin, const char*& io_end,
                                        DayTimeSlot& out_form)
    {
        // The day form stands unless a separator says otherwise, which makes a lone number a count
        // in the day slot.
        out_form = DAY_SLOT;
        const char* firstNonDigit = in_begin;
        while ((firstNonDigit != io_end) && IsDigit(*firstNonDigit))
        {
            ++firstNonDigit;
        }
        if (firstNonDigit == io_end)
        {
            return nullptr;
        }
        // The caller's end moves too, so the parser never meets trailing blanks after this.
        while ((io_end != in_begin) && (' ' == io_end[-1]))
        {
            --io_end;
        }
        // When only blanks followed the digits, as in "5  ", the trimmed text is a lone number and
        // keeps the day form.
        if ((io_end == in_begin) || (firstNonDigit >= io_end))
        {
            return (io_end == in_begin) ? NewInvalidCharValue() : nullptr;
        }
        // Text such as ".5" still gets a form here; its missing leading field is refused later by
        // ParseIntervalField.
        switch (*firstNonDigit)
        {
            case ' ':
                return nullptr;
            case '.':
                out_form = SECOND_SLOT;
                return nullptr;
            case ':':
            {
                const char* after = firstNonDigit + 1;
                while ((after != io_end) && IsDigit(*after))
                {
                    ++after;
                }
                // "10:30.5" is 10 minutes, 30 seconds and a fraction, while "10:30" and "10:30:05"
                // start with hours.
                out_form = ((after != io_end) && ('.' == *after)) ? MINUTE_SLOT : HOUR_SLOT;
                return nullptr;
            }
            default:
                return NewInvalidCharValue();
        }
    }

    // Day-time text into its slots, from the form's first field on; the text
    // may end after any field or separator.
    ConversionResult* CharToDaySecondInterval(const char* in_text, vireo_uint32 in_length,
                                              DayTimeText& out_text)
    {
        try
        {
            DaySecondValueStruct& value = out_text.m_value;
            const char* cursor = in_text;
            vireo_uint32 length = in_length;
            // LTrimAndGetSign returns true for a value that is not negative and moves cursor and
            // length past what it consumed. The sign is stored before any field is read because an
            // overflow of the leading field needs it.
            value.m_isNegative = !LTrimAndGetSign(cursor, length);
            if (0 == length)
            {
                return NewInvalidCharValue();
            }
            const char* end = cursor + length;
            DayTimeSlot form = DAY_SLOT;
            if (ConversionResult* failure = ChooseDayTimeForm(cursor, end, form))
            {
                return failure;
            }
            vireo_uint32* const slots[] = {&value.m_days, &value.m_hours, &value.m_minutes,
                                           &value.m_seconds};
            // Parsing starts at the slot the form names and goes down one unit at a time. "1
            // 02:03:04.5" fills 1, 2, 3, 4 and fraction 5 with five fields counted; "10:30" starts
            // at the hours and counts two.
            for (int slot = form;; ++slot)
            {
                ++out_text.m_fieldCount;
                // The fraction always returns, so neither slots nor DAY_TIME_SEPARATORS is indexed
                // past its four entries.
                if (FRACTION_SLOT == slot)
                {
                    return ParseFractionalSeconds(cursor, end, value.m_fraction,
                                                  value.m_fractionDigits);
                }
                // Only the slot the form starts with is the leading one and may have up to nine
                // digits.
                if (ConversionResult* failure = ParseIntervalField(
                        cursor, end, form == slot, value.m_isNegative, *slots[slot]))
                {
                    return failure;
                }
                // This is set again for each field, so "5" is a bare number, but "5 0" is not and
                // keeps its meaning of 5 days.
                out_text.m_isBareNumber =
                    (DAY_SLOT == form) && (1 == out_text.m_fieldCount) && (cursor == end);
                if (cursor == end)
                {
                    return nullptr;
                }
                if (DAY_TIME_SEPARATORS[slot] != *cursor)
                {
                    return NewInvalidCharValue();
                }
                // Ending on a separator is accepted, so "1:02:" reads as 1 hour and 2 minutes.
                if (++cursor == end)
                {
                    return nullptr;
                }
            }
        }
        catch (const ErrorException&)
        {
            return NewInvalidCharValue();
        }
    }

    // "y" or "y-m" with a month of at most 11.
    ConversionResult* CharToYearMonthInterval(const char* in_text, vireo_uint32 in_length,
                                              YearMonthValueStruct& out_value)
    {
        try
        {
            const char* cursor = in_text;
            vireo_uint32 length = in_length;
            // The sign is taken off first, so a later '-' can only be the separator between years
            // and months.
            out_value.m_isNegative = !LTrimAndGetSign(cursor, length);
            const char* end = cursor + length;
            while ((end != cursor) && (' ' == end[-1]))
            {
                --end;
            }
            if (ConversionResult* failure = ParseIntervalField(
                    cursor, end, true, out_value.m_isNegative, out_value.m_years))
            {
                return failure;
            }
            if (cursor == end)
            {
                // A lone number goes into m_years even when the target counts months; the caller
                // decides on its unit.
                out_value.m_isSingleField = true;
                out_value.m_months = 0;
                return nullptr;
            }
            if ('-' != *cursor)
            {
                return NewInvalidCharValue();
            }
            // This is set before the months are read, so after a failure there the caller still
            // sees that a second field was begun.
            out_value.m_isSingleField = false;
            ++cursor;
            if (ConversionResult* failure = ParseIntervalField(
                    cursor, end, false, out_value.m_isNegative, out_value.m_months))
            {
                return failure;
            }
            const vireo_uint32 MONTHS_IN_YEAR = 12;
            // "1-11" passes; "1-12" and anything left after the months are refused.
            return ((cursor != end) || (out_value.m_months >= MONTHS_IN_YEAR))
                       ? NewInvalidCharValue()
                       : nullptr;
        }
        catch (const ErrorException&)
        {
            return NewInvalidCharValue();
        }
    }

    // IsValid of the value class that the target holds.
    bool IsValidTarget(SqlData& in_target)
    {
        // The target's buffer is read as the class belonging to its type, so the value must have
        // been written before this call. The default serves the single-field types other than
        // seconds.
        switch (in_target.GetMetadata()->GetZUZType())
        {
            case ZUZ_SQL_INTERVAL_SECOND:
                return SqlValueObject<ZUZSecondInterval>(in_target).IsValid();
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                return SqlValueObject<ZUZYearMonthInterval>(in_target).IsValid();
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                return SqlValueObject<ZUZDayHourInterval>(in_target).IsValid();
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                return SqlValueObject<ZUZDayMinuteInterval>(in_target).IsValid();
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return SqlValueObject<ZUZDaySecondInterval>(in_target).IsValid();
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                return SqlValueObject<ZUZHourMinuteInterval>(in_target).IsValid();
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return SqlValueObject<ZUZHourSecondInterval>(in_target).IsValid();
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return SqlValueObject<ZUZMinuteSecondInterval>(in_target).IsValid();
            default:
                return SqlValueObject<ZUZSingleFieldInterval>(in_target).IsValid();
        }
    }

    // The checks after a value was written: the leading precision, then the
    // value class's own ranges.
    ConversionResult* CheckWrittenValue(vireo_uint64 in_leading, bool in_isNegative,
                                        SqlData& in_target)
    {
        // A leading value of 100 has three digits and overflows a precision of 2. This comes
        // before the range check so that the overflow, with its side, is the result reported.
        if (Impl::DigitsOf(in_leading) > in_target.GetMetadata()->GetIntervalPrecision())
        {
            return Impl::NewIntervalFieldOverflowBySign(in_isNegative);
        }
        return IsValidTarget(in_target) ? nullptr : NewInvalidCharValue();
    }

    // The parsed slots by the target's row: its fields (the leading one
    // apart, in 64 bits) and whether a non-zero part has no place in it.
    // The fraction is the caller's.
    bool FoldDayTimeSlots(const DayTimeText& in_text, ZUZType in_type, Impl::UnitFields& io_fields,
                          vireo_uint64& out_leading)
    {
        const DaySecondValueStruct& value = in_text.m_value;
        // The slots are widened because the products below exceed 32 bits: 999,999,999 days are
        // about 8.6e13 seconds.
        const vireo_uint64 d = value.m_days;
        const vireo_uint64 h = value.m_hours;
        const vireo_uint64 m = value.m_minutes;
        const vireo_uint64 s = value.m_seconds;
        const vireo_uint64 f = value.m_fraction;
        const bool isBare = in_text.m_isBareNumber;
        // "a:b" (or "0 b") read into the targets led by minutes or seconds
        // counts minutes and seconds.
        const bool isMinutesAndSeconds =
            (2 == in_text.m_fieldCount) && (0 == d) && (0 == s) && (0 == f);
        vireo_uint32* fields = io_fields.m_field;
        switch (in_type)
        {
            case ZUZ_SQL_INTERVAL_DAY:
                // Larger leading fields carry into days: "48:00" is 2 days with nothing lost,
                // while "36:00" leaves 12 hours that have no place.
                out_leading = d + h / 24 + m / 1440 + s / 86400;
                return (0 != h % 24) || (0 != m % 1440) || (0 != s % 86400) || (0 != f);
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
            {
                // "25:00" gives t = 25, hence 1 day and 1 hour.
                const vireo_uint64 t = h + m / 60 + s / 3600;
                fields[HOUR_SLOT] = static_cast<vireo_uint32>(t % 24);
                out_leading = d + t / 24;
                return (0 != m % 60) || (0 != s % 3600) || (0 != f);
            }
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
            {
                // Carries run from seconds upward. "3661.5" gives u = 61 and t = 1, so the fields
                // become 0 days, 1 hour, 1 minute and 1 second.
                const vireo_uint64 u = m + s / 60;
                const vireo_uint64 t = h + u / 60;
                fields[MINUTE_SLOT] = static_cast<vireo_uint32>(u % 60);
                fields[HOUR_SLOT] = static_cast<vireo_uint32>(t % 24);
                fields[SECOND_SLOT] = static_cast<vireo_uint32>(s % 60);
                out_leading = d + t / 24;
                // The caller heeds this flag only for targets without seconds; the others keep
                // these parts.
                return (0 != s % 60) || (0 != f);
            }
            case ZUZ_SQL_INTERVAL_HOUR:
                // "5" is 5 hours, but "5 0" is 5 days and 0 hours, that is 120 hours.
                out_leading = isBare ? d : 24 * d + h + m / 60 + s / 3600;
                return (0 != m % 60) || (0 != s % 3600) || (0 != f);
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
            {
                // "1 02:03" gives 24 + 2 = 26 hours and 3 minutes. A bare number is all hours, so
                // its minutes are set to 0.
                const vireo_uint64 u = m + s / 60;
                fields[MINUTE_SLOT] = isBare ? 0 : static_cast<vireo_uint32>(u % 60);
                fields[SECOND_SLOT] = static_cast<vireo_uint32>(s % 60);
                out_leading = isBare ? d : 24 * d + h + u / 60;
                return (0 != s % 60) || (0 != f);
            }
            case ZUZ_SQL_INTERVAL_MINUTE:
                // The special reading of two fields does not apply here: "1:30" is 60 + 30 = 90
                // minutes.
                out_leading = isBare ? d : 1440 * d + 60 * h + m + s / 60;
                return (0 != s % 60) || (0 != f);
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                // "7" is 7 minutes and 0 seconds. "5:90" gives 5 + 90 / 60 = 6 minutes and 30
                // seconds.
                if (isBare || isMinutesAndSeconds)
                {
                    fields[SECOND_SLOT] = isBare ? 0 : static_cast<vireo_uint32>(m % 60);
                    out_leading = isBare ? d : h + m / 60;
                    return false;
                }
                fields[SECOND_SLOT] = static_cast<vireo_uint32>(s % 60);
                out_leading = 1440 * d + 60 * h + m + s / 60;
                return false;
            default:
                // For a target in seconds "1:30" gives 60 + 30 = 90, and "1 00:00:00" gives 86400.
                out_leading = isBare                ? d
                              : isMinutesAndSeconds ? 60 * h + m
                                                    : 86400 * d + 3600 * h + 60 * m + s;
                return false;
        }
    }

    // The fraction of the text, read with in_digits digits, at the target's
    // precision: cut digits are returned through out_isCut.
    vireo_uint32 FractionAtPrecision(vireo_uint32 in_fraction, vireo_int16 in_digits,
                                     vireo_int16 in_precision, bool& out_isCut)
    {
        out_isCut = false;
        // Without fraction digits there is nothing to scale or cut.
        if (0 == in_digits)
        {
            return 0;
        }
        // A fraction of "5" at precision 3 becomes 5 * 100 = 500, the same part of a second.
        if (in_digits < in_precision)
        {
            return static_cast<vireo_uint32>(in_fraction * vireo_pow10(in_precision - in_digits));
        }
        // Digits are cut, not rounded: "123456" at precision 3 gives 123 and a remainder of 456,
        // so it counts as cut. "120" at precision 2 leaves no remainder and does not.
        const vireo_uint64 divisor = vireo_pow10(in_digits - in_precision);
        out_isCut = 0 != in_fraction % divisor;
        return static_cast<vireo_uint32>(in_fraction / divisor);
    }

    ConversionResult* ConvertToDayTimeInterval(const char* in_text, vireo_uint32 in_length,
                                               SqlData& io_target)
    {
        DayTimeText text;
        if (ConversionResult* failure = CharToDaySecondInterval(in_text, in_length, text))
        {
            return failure;
        }
        const SqlTypeMetadata& type = *io_target.GetMetadata();
        const Impl::IntervalShape shape = Impl::IntervalShapeOf(type.GetZUZType());
        const bool isNegative = text.m_value.m_isNegative;
        Impl::UnitFields fields = {{0, 0, 0, 0}, 0, isNegative};
        vireo_uint64 leading = 0;
        const bool isLost = FoldDayTimeSlots(text, type.GetZUZType(), fields, leading);
        // The limit is tested on the 64-bit value, before the cast below could wrap it. It also
        // precedes the test for lost parts, so an overflow with a side wins when both apply.
        if (leading > Impl::MAX_INTERVAL_FIELD)
        {
            return Impl::NewIntervalFieldOverflowBySign(isNegative);
        }
        if (!shape.m_hasSeconds && isLost)
        {
            return Impl::NewIntervalFieldOverflow(CONV_OVERFLOW_INVALID);
        }
        // The shape names the position of the leading field; FoldDayTimeSlots has filled only the
        // fields after it.
        fields.m_field[shape.m_first] = static_cast<vireo_uint32>(leading);
        bool isCut = false;
        if (shape.m_hasSeconds)
        {
            fields.m_fraction =
                FractionAtPrecision(text.m_value.m_fraction, text.m_value.m_fractionDigits,
                                    Impl::IntervalFractionPrecision(type.GetPrecision()), isCut);
        }
        // CheckWrittenValue reads the value back from the buffer, so the write has to come first.
        Impl::WriteUnitFields(fields, shape, io_target.GetBuffer());
        if (ConversionResult* refusal = CheckWrittenValue(leading, isNegative, io_target))
        {
            return refusal;
        }
        // A cut fraction is reported only once the stored value has passed its checks, and the
        // shortened value stays in the target.
        return isCut ? NewTruncationBySign(isNegative) : nullptr;
    }

    ConversionResult* ConvertToYearMonthInterval(const char* in_text, vireo_uint32 in_length,
                                                 SqlData& io_target)
    {
        YearMonthValueStruct value;
        // The parse can fail before it sets this flag, and the flag is read below even then.
        value.m_isSingleField = true;
        // The result is held here because a failed parse does not return at once; it is either
        // handed on below or freed when another result replaces it.
        AutoPtr<ConversionResult> failure(CharToYearMonthInterval(in_text, in_length, value));
        const ZUZType type = io_target.GetMetadata()->GetZUZType();
        // Two fields are refused for a target of years alone, even when the months are 0.
        if (failure.IsNull() && (ZUZ_SQL_INTERVAL_YEAR == type) && !value.m_isSingleField)
        {
            return Impl::NewIntervalFieldOverflow(CONV_OVERFLOW_INVALID);
        }
        // For a target of months "2-3" gives 12 * 2 + 3 = 27, while a lone "5" is simply 5 months.
        const vireo_uint64 leading =
            ((ZUZ_SQL_INTERVAL_MONTH == type) && !value.m_isSingleField)
                ? 12 * static_cast<vireo_uint64>(value.m_years) + value.m_months
                : value.m_years;
        if (failure.IsNull() && (leading > Impl::MAX_INTERVAL_FIELD))
        {
            return Impl::NewIntervalFieldOverflowBySign(value.m_isNegative);
        }
        // Written also after a failed parse, with the slots read so far; a
        // total beyond 32 bits is never stored wrapped.
        const Impl::IntervalShape shape = Impl::IntervalShapeOf(type);
        Impl::UnitFields fields = {{0, 0, 0, 0}, 0, value.m_isNegative};
        fields.m_field[shape.m_first] =
            (leading > UINT32_MAX) ? 0 : static_cast<vireo_uint32>(leading);
        if (ZUZ_SQL_INTERVAL_YEAR_TO_MONTH == type)
        {
            // Position 1 holds the months, so a lone "5" is stored as 5 years and 0 months.
            fields.m_field[1] = value.m_isSingleField ? 0 : value.m_months;
        }
        Impl::WriteUnitFields(fields, shape, io_target.GetBuffer());
        if (!failure.IsNull())
        {
            // The parser's own result is passed on only if the slots written form a valid value;
            // otherwise an invalid character value takes its place.
            return ((leading <= Impl::MAX_INTERVAL_FIELD) && IsValidTarget(io_target))
                       ? failure.Relinquish()
                       : NewInvalidCharValue();
        }
        return CheckWrittenValue(leading, value.m_isNegative, io_target);
    }

    ConversionResult* ConvertNarrowIntervalText(const char* in_text, vireo_uint32 in_length,
                                                SqlData& io_target)
    {
        VIREO_ASSERT_MSG(nullptr != in_text, "%s", "in_sourceBuffer");
        VIREO_ASSERT_MSG(nullptr != io_target.GetBuffer(), "%s", "interval");
        const Impl::IntervalShape shape =
            Impl::IntervalShapeOf(io_target.GetMetadata()->GetZUZType());
        // The size follows from the target's type alone and is set before parsing, so it is there
        // even when the text is refused.
        io_target.SetConvertedLength(shape.m_size);
        return shape.m_isYearMonth ? ConvertToYearMonthInterval(in_text, in_length, io_target)
                                   : ConvertToDayTimeInterval(in_text, in_length, io_target);
    }
}

namespace Impl
{
    // The source's null flag is not looked at here, so the caller has to settle NULL first.
    ConversionResult* ConvertIntervalText(SqlData& in_source, SqlData& io_target, bool in_isWide)
    {
        if (in_isWide)
        {
            // A character beyond one byte is no interval's.
            const UnicodeStringTypesConversion::NarrowedText text =
                ToAsciiString(in_source.GetBuffer(), in_source.GetLength(),
                              in_source.GetMetadata()->GetEncoding());
            // This returns before anything is stored, so the target and its converted length stay
            // as they were.
            if (!text.IsValid())
            {
                return NewInvalidCharValue();
            }
            return ConvertNarrowIntervalText(text.GetText(), text.GetLength(), io_target);
        }
        // Narrow text is parsed in place from the source's buffer, with its length in bytes.
        return ConvertNarrowIntervalText(static_cast<const char*>(in_source.GetBuffer()),
                                         in_source.GetLength(), io_target);
    }
}
}
}
