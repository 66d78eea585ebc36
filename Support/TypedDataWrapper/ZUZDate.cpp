/*
 * Implements a calendar date kept as separate year, month and day fields, with parsing,
 * formatting, sort keys, comparison and arithmetic. Years run from -9999 to 9999 without a year 0,
 * so 1 follows -1. Day arithmetic maps the year to an astronomical one, turns the date into a
 * serial day number, moves that and maps back. Month and year arithmetic works on the fields and
 * then clamps the day to the end of the month. A parse that does not throw can leave invalid
 * fields, so adding or subtracting days, months or years checks them first.
 */
#include "Support/ZUZDate.h"

#include <cstring>
#include <limits>

#include "Support/IntegerSortKeyGetter.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"
#include "Support/vireo_wstring.h"
#include "ZUZValueText.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // Row 1 is for leap years. Index 0 is a filler, so that months 1 to 12 index directly.
        const vireo_uint16 s_daysInMonth[2][13] = {
            {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
            {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

        const vireo_int64 MAX_YEAR = 9999;
        const vireo_int64 INT64_MIN_VALUE = std::numeric_limits<vireo_int64>::min();
        const vireo_int64 INT64_MAX_VALUE = std::numeric_limits<vireo_int64>::max();

        // 1970-01-01 counted from 1899-12-30, the serial's day 0.
        const vireo_int64 SERIAL_OF_UNIX_EPOCH = 25569;

        // Civil date of an astronomical year (year 0 is 1 BC) for a count of
        // days from 1970-01-01: the proleptic Gregorian calendar in closed
        // form, by 400-year eras, so any count costs the same.
        void CivilFromDays(vireo_int64 in_days, vireo_int64& out_year, vireo_uint32& out_month,
                           vireo_uint32& out_day)
        {
            // Moves the origin to 1 March of year 0. With years that start in March, the leap day
            // is the last day of its year, so the month formula needs no leap-year case.
            const vireo_int64 z = in_days + 719468;
            // Rounds down for negative z as well, which keeps dayOfEra within 0 to 146096; plain
            // division would round towards zero.
            const vireo_int64 era = ((z >= 0) ? z : (z - 146096)) / 146097;
            const vireo_int64 dayOfEra = z - era * 146097;
            // Takes out the leap days before dividing by 365. For 1970-01-01, dayOfEra is 135080,
            // and 135080 - 92 + 3 - 0 = 134991 gives year 369 of era 4.
            const vireo_int64 yearOfEra =
                (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
            const vireo_int64 dayOfYear =
                dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
            // Months count from March as 0. 1970-01-01 is day 306 of its March-based year, which
            // gives 10 here, so out_month is 1 and out_day is 1. January and February belong to
            // the next civil year, hence 369 + 1600 + 1 = 1970.
            const vireo_int64 shiftedMonth = (5 * dayOfYear + 2) / 153;
            out_day = static_cast<vireo_uint32>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
            out_month = static_cast<vireo_uint32>((shiftedMonth < 10) ? (shiftedMonth + 3)
                                                                      : (shiftedMonth - 9));
            out_year = yearOfEra + era * 400 + ((out_month <= 2) ? 1 : 0);
        }

        // Inverse of CivilFromDays, with the same March-based years and eras. 1899-12-30 is day
        // 304 in year 299 of era 4 and yields -25569, so adding SERIAL_OF_UNIX_EPOCH brings it to
        // 0. The arguments are not range-checked.
        vireo_int64 DaysFromCivil(vireo_int64 in_year, vireo_int64 in_month, vireo_int64 in_day)
        {
            const vireo_int64 year = in_year - ((in_month <= 2) ? 1 : 0);
            const vireo_int64 era = ((year >= 0) ? year : (year - 399)) / 400;
            const vireo_int64 yearOfEra = year - era * 400;
            const vireo_int64 dayOfYear =
                (153 * (in_month + ((in_month > 2) ? -3 : 9)) + 2) / 5 + in_day - 1;
            const vireo_int64 dayOfEra =
                yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
            return era * 146097 + dayOfEra - 719468;
        }
    }

    ZUZDate::ZUZDate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
        : Year(in_year), Month(in_month), Day(in_day)
    {
        if (!IsValid())
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_DATETIME_VALUE)));
        }
    }

    // Reads the layout that GetSortKey writes: year, month and day, two bytes each. With in_check
    // false, fields out of range are kept, and the caller has to test IsValid.
    ZUZDate::ZUZDate(const unsigned char* in_sortKey, vireo_uint32 in_length, bool in_check)
    {
        VIREO_ASSERT(ZUZDate::SORTKEY_LENGTH == in_length);
        VIREO_ASSERT(in_sortKey);
        IntegerSortKeyGetter::GetVireoInt16FromSortKey(Year, in_sortKey, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Month, in_sortKey + 2, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Day, in_sortKey + 4, 2);
        if (in_check && !IsValid())
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_DATETIME_VALUE)));
        }
    }

    ZUZDate::ZUZDate(const char* in_text, bool in_throwOnError)
        : ZUZDate(in_text,
                  (nullptr == in_text) ? 0u : static_cast<vireo_uint32>(strlen(in_text)),
                  in_throwOnError)
    {
    }

    ZUZDate::ZUZDate(const char* in_text, vireo_uint32 in_length, bool in_throwOnError)
        : Year(1900), Month(1), Day(1)
    {
        Set(in_text, in_length, in_throwOnError);
        // Set looks at the shape of the text only, so 2023-02-30 gets through it and is caught
        // here. Without in_throwOnError the object is built either way and may be invalid.
        if (in_throwOnError && !IsValid())
        {
            ZUZValueText::ThrowWithText(VE_ERR_INVALID_DATE_VALUE, in_text, in_length);
        }
    }

    ZUZDate::ZUZDate(const std::string& in_text, bool in_throwOnError)
        : ZUZDate(in_text.data(), static_cast<vireo_uint32>(in_text.size()), in_throwOnError)
    {
    }

    ZUZDate::ZUZDate(const vireo_wstring& in_text, bool in_throwOnError)
        : ZUZDate(in_text.GetAsAnsiString(ENC_UTF8), in_throwOnError)
    {
    }

    // Expects a fixed-length text, one character longer with a leading minus: -0044-03-15 gives
    // year -44. Null or empty text is a format error. Whether the day exists in its month is left
    // to IsValid.
    void ZUZDate::Set(const char* in_text, vireo_uint32 in_length, bool in_throwOnError)
    {
        ZUZValueText::ParseOutcome outcome = ZUZValueText::PARSE_FORMAT_ERROR;
        vireo_uint32 year = 0;
        vireo_uint32 month = 0;
        vireo_uint32 day = 0;
        const bool negative = (nullptr != in_text) && (in_length > 0) && ('-' == in_text[0]);
        const vireo_uint32 sign = negative ? 1 : 0;
        if ((nullptr != in_text) && (ZUZValueText::DATE_TEXT_LENGTH + sign == in_length))
        {
            // Other characters than digits between the dashes are a value
            // error, another shape a format error.
            const char* digits = in_text + sign;
            if (ZUZValueText::ReadYearMonth(digits, year, month) && ZUZValueText::ReadDigits(digits + 8, 2, day))
            {
                outcome = ZUZValueText::PARSE_OK;
            }
            else if (('-' == digits[4]) && ('-' == digits[7]))
            {
                outcome = ZUZValueText::PARSE_VALUE_ERROR;
            }
        }
        if (ZUZValueText::PARSE_OK == outcome)
        {
            // The year becomes signed before it is negated, since negating the unsigned number
            // would wrap.
            Year = static_cast<vireo_int16>(negative ? -static_cast<vireo_int32>(year)
                                                     : static_cast<vireo_int32>(year));
            Month = static_cast<vireo_uint16>(month);
            Day = static_cast<vireo_uint16>(day);
            return;
        }
        if (in_throwOnError)
        {
            ZUZValueText::ThrowWithText((ZUZValueText::PARSE_FORMAT_ERROR == outcome)
                                            ? VE_ERR_INVALID_DATE_FORMAT
                                            : VE_ERR_INVALID_DATE_VALUE,
                                        in_text, in_length);
        }
        // Validate refuses each of these values, so a failed parse cannot pass for a date. The
        // previous content is lost.
        Year = 32767;
        Month = 65535;
        Day = 65535;
    }

    void ZUZDate::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0u : static_cast<vireo_uint32>(strlen(in_text)),
            in_throwOnError);
    }

    void ZUZDate::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), static_cast<vireo_uint32>(in_text.size()), in_throwOnError);
    }

    void ZUZDate::Set(const vireo_wstring& in_text, bool in_throwOnError)
    {
        Set(in_text.GetAsAnsiString(ENC_UTF8), in_throwOnError);
    }

    // For example, -1 maps to 0 and -5 to -4, both leap years; 1900 is not one, 2000 is.
    bool ZUZDate::IsLeapYear(vireo_int16 in_year)
    {
        // There is no year 0: year -1 is astronomical year 0.
        const vireo_int32 year = (in_year > 0) ? in_year : (in_year + 1);
        return (0 == year % 4) && ((0 != year % 100) || (0 == year % 400));
    }

    // in_month indexes the table unchecked, so the caller must make sure it is 1 to 12.
    vireo_uint16 ZUZDate::GetNumberDays(vireo_int16 in_year, vireo_uint16 in_month)
    {
        return s_daysInMonth[IsLeapYear(in_year) ? 1 : 0][in_month];
    }

    bool ZUZDate::Validate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day)
    {
        // The month range is tested before GetNumberDays runs, and && keeps that order; with the
        // day limit tested first, a bad month would read outside the table.
        return (in_year >= -MAX_YEAR) && (in_year <= MAX_YEAR) && (0 != in_year) &&
               (in_month >= 1) && (in_month <= 12) && (in_day >= 1) &&
               (in_day <= GetNumberDays(in_year, in_month));
    }

    std::string ZUZDate::ToString() const
    {
        if (!IsValid())
        {
            ZUZValueText::ThrowInvalidOperation(L"ToString", L"TypedDataWrapper/ZUZDate", __LINE__);
        }
        char text[16];
        // The precision pads the digits without counting the sign, so year -44 prints as -0044,
        // the form Set reads. A valid date takes at most 11 characters.
        const int length = vireo_sprintf(text, sizeof(text), "%.4d-%.2u-%.2u",
                                         static_cast<int>(Year), static_cast<unsigned>(Month),
                                         static_cast<unsigned>(Day));
        return std::string(text, static_cast<vireo_size_t>(length));
    }

    // The fields go out in order of significance, as operator< compares them. The sort-key
    // constructor relies on the same offsets.
    vireo_uint32 ZUZDate::GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const
    {
        VIREO_ASSERT(in_length >= ZUZDate::SORTKEY_LENGTH);
        VIREO_ASSERT(io_buffer);
        IntegerSortKeyGetter::GetSortKeyFromVireoInt16(Year, io_buffer, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Month, io_buffer + 2, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Day, io_buffer + 4, 2);
        return SORTKEY_LENGTH;
    }

    // Hashes the SORTKEY_LENGTH bytes passed in, not the fields of this object.
    vireo_uint64 ZUZDate::Hash(const unsigned char* in_bytes, vireo_uint32 in_seed) const
    {
        return ZUZValueText::Hash(in_bytes, SORTKEY_LENGTH, in_seed);
    }

    bool ZUZDate::operator==(const ZUZDate& in_other) const
    {
        return (Year == in_other.Year) && (Month == in_other.Month) && (Day == in_other.Day);
    }

    bool ZUZDate::operator!=(const ZUZDate& in_other) const
    {
        return !(*this == in_other);
    }

    bool ZUZDate::operator<(const ZUZDate& in_other) const
    {
        if (Year != in_other.Year)
        {
            return Year < in_other.Year;
        }
        if (Month != in_other.Month)
        {
            return Month < in_other.Month;
        }
        return Day < in_other.Day;
    }

    // This and the two operators after it derive from operator<, so a change to the order is made
    // there alone.
    bool ZUZDate::operator<=(const ZUZDate& in_other) const
    {
        return !(in_other < *this);
    }

    bool ZUZDate::operator>(const ZUZDate& in_other) const
    {
        return in_other < *this;
    }

    bool ZUZDate::operator>=(const ZUZDate& in_other) const
    {
        return !(*this < in_other);
    }

    // Counts from 1899-12-30 as day 0, so 1900-01-01 is 2. Negative years shift by one to fill the
    // gap at 0: -1 becomes 0.
    vireo_int64 ZUZDate::GetSerialDay(vireo_int64 in_year, vireo_uint32 in_month,
                                      vireo_uint32 in_day)
    {
        const vireo_int64 astronomical = (in_year < 1) ? (in_year + 1) : in_year;
        return DaysFromCivil(astronomical, in_month, in_day) + SERIAL_OF_UNIX_EPOCH;
    }

    // Takes a 64-bit year so that a result too large for the Year field can still be named in the
    // error.
    void ZUZDate::ThrowInvalidDate(vireo_int64 in_year, vireo_uint32 in_month, vireo_uint32 in_day)
    {
        char text[48];
        const int length = vireo_sprintf(text, sizeof(text), "%.4lld-%.2u-%.2u",
                                         static_cast<long long>(in_year), in_month, in_day);
        ZUZValueText::ThrowWithText(VE_ERR_INVALID_DATE_VALUE, text,
                                    static_cast<vireo_uint32>((length < 0) ? 0 : length));
    }

    void ZUZDate::CheckValidForArithmetic() const
    {
        if (!IsValid())
        {
            ThrowInvalidDate(Year, Month, Day);
        }
    }

    // Does not check this date; callers do that first. Moving 0001-01-01 by -1 makes CivilFromDays
    // return year 0, which the step below turns into -1, so the result is -0001-12-31.
    ZUZDate ZUZDate::MoveDays(vireo_int64 in_delta) const
    {
        const vireo_int64 serial = GetSerialDay(Year, Month, Day);
        vireo_int64 target = 0;
        if (__builtin_add_overflow(serial, in_delta, &target))
        {
            // Far beyond any year: no date to name but this one.
            ThrowInvalidDate(Year, Month, Day);
        }
        vireo_int64 year = 0;
        vireo_uint32 month = 0;
        vireo_uint32 day = 0;
        CivilFromDays(target - SERIAL_OF_UNIX_EPOCH, year, month, day);
        if (year < 1)
        {
            --year;
        }
        // Must come before the casts, which would wrap a year that does not fit. The day after
        // 9999-12-31 falls in year 10000 and throws.
        if ((year < -MAX_YEAR) || (year > MAX_YEAR))
        {
            ThrowInvalidDate(year, month, day);
        }
        ZUZDate result;
        result.Year = static_cast<vireo_int16>(year);
        result.Month = static_cast<vireo_uint16>(month);
        result.Day = static_cast<vireo_uint16>(day);
        return result;
    }

    ZUZDate ZUZDate::operator+(vireo_int64 in_days) const
    {
        CheckValidForArithmetic();
        // AddDays ignores negative counts, so those go straight to MoveDays.
        return (in_days < 0) ? MoveDays(in_days) : AddDays(in_days);
    }

    ZUZDate ZUZDate::operator-(vireo_int64 in_days) const
    {
        // The most negative count has no negation; it fails either way.
        return operator+((INT64_MIN_VALUE == in_days) ? INT64_MAX_VALUE : -in_days);
    }

    // Zero and negative counts return an unchanged copy, unlike in operator+, where a negative
    // count moves back.
    ZUZDate ZUZDate::AddDays(vireo_int64 in_days) const
    {
        CheckValidForArithmetic();
        return (in_days > 0) ? MoveDays(in_days) : *this;
    }

    ZUZDate ZUZDate::SubtractDays(vireo_int64 in_days) const
    {
        CheckValidForArithmetic();
        return (in_days > 0) ? MoveDays(-in_days) : *this;
    }

    // Adds as plain integers and corrects by one when the sum reaches or crosses 0: -1 plus 1
    // gives 0 and becomes 1, while 5 minus 10 gives -5 and becomes -6. The range is tested after
    // that correction, so the cast at the end cannot wrap.
    vireo_int16 ZUZDate::GetAddYearResult(vireo_int64 in_year, vireo_int64 in_years)
    {
        vireo_int64 result = 0;
        if ((in_year < -MAX_YEAR) || (in_year > MAX_YEAR) ||
            __builtin_add_overflow(in_year, in_years, &result))
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_DATETIME_FIELD_OVERFLOW)));
        }
        // Step over the missing year 0.
        if ((in_year < 0) && (result >= 0))
        {
            ++result;
        }
        else if ((in_year > 0) && (result <= 0))
        {
            --result;
        }
        if ((result < -MAX_YEAR) || (result > MAX_YEAR))
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_DATETIME_FIELD_OVERFLOW)));
        }
        return static_cast<vireo_int16>(result);
    }

    ZUZDate ZUZDate::AddMonths(vireo_int64 in_months) const
    {
        CheckValidForArithmetic();
        vireo_int64 total = 0;
        if (__builtin_add_overflow(static_cast<vireo_int64>(Month), in_months, &total))
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_DATETIME_FIELD_OVERFLOW)));
        }
        vireo_int64 years = 0;
        vireo_int64 month = total;
        // Totals 1 to 12 stay in the same year. January minus 1 month gives 0, so years is -1 and
        // month 12; January minus 13 gives -12, so years is -2 and month 12. The remainder here is
        // -11 to 0, and adding 12 brings it to 1 to 12.
        if (total < 1)
        {
            years = total / 12 - 1;
            month = total % 12 + 12;
        }
        else if (total > 12)
        {
            // Taking off 1 first makes 24 month 12 of the next year; 24 % 12 alone would give
            // month 0.
            years = (total - 1) / 12;
            month = (total - 1) % 12 + 1;
        }
        ZUZDate result(*this);
        result.Year = GetAddYearResult(Year, years);
        result.Month = static_cast<vireo_uint16>(month);
        // Needs the new year and month in place: 2024-01-31 plus one month becomes 2024-02-29,
        // while 2023-01-31 becomes 2023-02-28.
        result.ClampToLastDayOfMonth();
        return result;
    }

    ZUZDate ZUZDate::SubtractMonths(vireo_int64 in_months) const
    {
        // The smallest 64-bit value has no positive counterpart, so it is refused before the
        // negation.
        if (INT64_MIN_VALUE == in_months)
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_DATETIME_FIELD_OVERFLOW)));
        }
        return AddMonths(-in_months);
    }

    ZUZDate ZUZDate::AddYears(vireo_int64 in_years) const
    {
        CheckValidForArithmetic();
        ZUZDate result(*this);
        result.Year = GetAddYearResult(Year, in_years);
        // Matters for 29 February: 2024-02-29 plus one year becomes 2025-02-28.
        result.ClampToLastDayOfMonth();
        return result;
    }

    ZUZDate ZUZDate::SubtractYears(vireo_int64 in_years) const
    {
        if (INT64_MIN_VALUE == in_years)
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_DATETIME_FIELD_OVERFLOW)));
        }
        return AddYears(-in_years);
    }

    // Signed number of days, positive when this date is the later one: 2024-03-01 minus 2024-02-28
    // is 2. Neither date is checked here, so both must be valid.
    double ZUZDate::operator-(const ZUZDate& in_other) const
    {
        return static_cast<double>(GetSerialDay(Year, Month, Day) -
                                   GetSerialDay(in_other.Year, in_other.Month, in_other.Day));
    }

    // Changes this object and returns it, where a unary minus usually yields a new value. The day
    // is not clamped: 2024-02-29 would land in year -2024, which is no leap year, and throws.
    ZUZDate& ZUZDate::operator-()
    {
        Year = static_cast<vireo_int16>(-Year);
        CheckValidForArithmetic();
        return *this;
    }

    // Only ever lowers the day, so 30 April plus one month stays on the 30th. The month must
    // already be 1 to 12, as it indexes the table.
    void ZUZDate::ClampToLastDayOfMonth()
    {
        VIREO_ASSERT(1 <= Month && 12 >= Month);
        const vireo_uint16 last = GetNumberDays(Year, Month);
        if (Day > last)
        {
            Day = last;
        }
        CheckValidForArithmetic();
    }
}
}
