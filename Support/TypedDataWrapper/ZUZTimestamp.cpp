#include "Support/ZUZTimestamp.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "Support/IntegerSortKeyGetter.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"
#include "Support/ZUZDate.h"
#include "Support/ZUZTime.h"
#include "Support/vireo_wstring.h"
#include "ZUZValueText.h"
#include "vireotools.h"

namespace Vireo
{
namespace Support
{
    namespace
    {
        // The text without fraction, and ".", and nine digits, and the NUL.
        const vireo_size_t BASE_TEXT_SIZE = 23;
        const vireo_uint16 TIMESTAMP_MAX_PRECISION = ZUZValueText::MAX_FRACTION_DIGITS;

        // Shorter text is neither a date nor a time.
        const vireo_uint32 MIN_TEXT_LENGTH = 7;

        // Where a text scan failed: the error and the text that it names.
        struct ParseFailure
        {
            ZUZValueText::ParseOutcome m_outcome;
            const char* m_text;
            vireo_uint32 m_length;
        };

        // YYYY-MM-DD hh:mm:ss, then "." and the fraction's digits.
        const vireo_uint32 USUAL_TEXT_LENGTH = ZUZValueText::DATE_TEXT_LENGTH + 9;

        // The form the service writes, YYYY-MM-DD hh:mm:ss with an optional
        // "." and 1 to 9 fraction digits, read by its fixed positions in one
        // step; false for any other text, which the full reading then takes,
        // with its errors. What it reads is what the full reading reads.
        bool ReadUsualForm(const char* in_text, vireo_uint32 in_length, ZUZTimestamp& out_value)
        {
            if ((nullptr == in_text) || (in_length < USUAL_TEXT_LENGTH) ||
                (in_length > USUAL_TEXT_LENGTH + 1 + ZUZValueText::MAX_FRACTION_DIGITS))
            {
                return false;
            }
            vireo_uint32 year = 0;
            vireo_uint32 month = 0;
            vireo_uint32 day = 0;
            vireo_uint32 hour = 0;
            vireo_uint32 minute = 0;
            vireo_uint32 second = 0;
            vireo_uint32 fraction = 0;
            if (!ZUZValueText::ReadYearMonth(in_text, year, month) ||
                !ZUZValueText::ReadDayHourMinute(in_text + 8, day, hour, minute) || (':' != in_text[16]) ||
                !ZUZValueText::ReadDigits(in_text + 17, 2, second))
            {
                return false;
            }
            if ((in_length > USUAL_TEXT_LENGTH) &&
                (('.' != in_text[USUAL_TEXT_LENGTH]) ||
                 !ZUZValueText::ReadFraction(in_text + USUAL_TEXT_LENGTH + 1, in_length - USUAL_TEXT_LENGTH - 1,
                                             fraction)))
            {
                return false;
            }
            out_value.Year = static_cast<vireo_int16>(year);
            out_value.Month = static_cast<vireo_uint16>(month);
            out_value.Day = static_cast<vireo_uint16>(day);
            out_value.Hour = static_cast<vireo_uint16>(hour);
            out_value.Minute = static_cast<vireo_uint16>(minute);
            out_value.Second = static_cast<vireo_uint16>(second);
            out_value.Fraction = fraction;
            return true;
        }

        void GetLocalDate(ZUZTimestamp& io_value)
        {
            const time_t now = time(nullptr);
            struct tm local;
            memset(&local, 0, sizeof(local));
            localtime_r(&now, &local);
            const int year = local.tm_year + 1900;
            const int month = local.tm_mon + 1;
            VIREO_ASSERT((year >= -32768) && (year <= 32767));
            VIREO_ASSERT((month >= 1) && (month <= 12));
            VIREO_ASSERT((local.tm_mday >= 1) && (local.tm_mday <= 31));
            io_value.Year = static_cast<vireo_int16>(year);
            io_value.Month = static_cast<vireo_uint16>(month);
            io_value.Day = static_cast<vireo_uint16>(local.tm_mday);
        }
    }

    // The hash reads the value's own 16 bytes: the seven members, no padding.
    static_assert(sizeof(ZUZTimestamp) == 16, "ZUZTimestamp is 16 packed bytes");
    static_assert(offsetof(ZUZTimestamp, Second) == 10 && offsetof(ZUZTimestamp, Fraction) == 12,
                  "the members follow each other without padding");

    ZUZTimestamp::ZUZTimestamp(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                               vireo_uint16 in_hour, vireo_uint16 in_minute,
                               vireo_uint16 in_second, vireo_uint32 in_fraction)
        : Year(in_year),
          Month(in_month),
          Day(in_day),
          Hour(in_hour),
          Minute(in_minute),
          Second(in_second),
          Fraction(in_fraction)
    {
        if (!IsValid())
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_DATETIME_VALUE)));
        }
    }

    ZUZTimestamp::ZUZTimestamp(const unsigned char* in_sortKeyBuff, vireo_uint32 in_length,
                               bool in_check)
    {
        VIREO_ASSERT(in_length == ZUZTimestamp::SORTKEY_LENGTH);
        VIREO_ASSERT(in_sortKeyBuff);
        IntegerSortKeyGetter::GetVireoInt16FromSortKey(Year, in_sortKeyBuff, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Month, in_sortKeyBuff + 2, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Day, in_sortKeyBuff + 4, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Hour, in_sortKeyBuff + 6, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Minute, in_sortKeyBuff + 8, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Second, in_sortKeyBuff + 10, 2);
        IntegerSortKeyGetter::GetVireoUInt32FromSortKey(Fraction, in_sortKeyBuff + 12, 4);
        if (in_check && !IsValid())
        {
            ZUZValueText::ThrowWithText(VE_ERR_INVALID_TIMESTAMP_VALUE,
                                        reinterpret_cast<const char*>(in_sortKeyBuff), in_length);
        }
    }

    ZUZTimestamp::ZUZTimestamp(const char* in_text, bool in_throwOnError)
        : ZUZTimestamp(in_text,
                       (nullptr == in_text) ? 0u : static_cast<vireo_uint32>(strlen(in_text)),
                       in_throwOnError)
    {
    }

    ZUZTimestamp::ZUZTimestamp(const char* in_text, vireo_uint32 in_length, bool in_throwOnError)
        : ZUZTimestamp()
    {
        Set(in_text, in_length, in_throwOnError);
        if (in_throwOnError && !IsValid())
        {
            ZUZValueText::ThrowWithText(VE_ERR_INVALID_TIMESTAMP_VALUE, in_text, in_length);
        }
    }

    ZUZTimestamp::ZUZTimestamp(const std::string& in_text, bool in_throwOnError)
        : ZUZTimestamp(in_text.data(), static_cast<vireo_uint32>(in_text.size()), in_throwOnError)
    {
    }

    ZUZTimestamp::ZUZTimestamp(const vireo_wstring& in_text, bool in_throwOnError)
        : ZUZTimestamp(in_text.GetAsAnsiString(ENC_UTF8), in_throwOnError)
    {
    }

    bool ZUZTimestamp::SetUsualForm(const char* in_text, vireo_uint32 in_length)
    {
        return ReadUsualForm(in_text, in_length, *this);
    }

    void ZUZTimestamp::Set(const char* in_text, vireo_uint32 in_length, bool in_throwOnError)
    {
        if (ReadUsualForm(in_text, in_length, *this))
        {
            return;
        }
        ParseFailure failure = {ZUZValueText::PARSE_OK, in_text, in_length};
        ZUZTimestamp parsed(*this);
        const char* timeText = nullptr;
        vireo_uint32 timeLength = 0;
        const vireo_uint32 sign = ((nullptr != in_text) && (in_length > 0) && ('-' == in_text[0]))
                                      ? 1
                                      : 0;
        if ((nullptr == in_text) || (in_length < MIN_TEXT_LENGTH))
        {
            failure.m_outcome = ZUZValueText::PARSE_FORMAT_ERROR;
        }
        else if ('-' != in_text[sign + 4])
        {
            // A time alone happens today.
            GetLocalDate(parsed);
            timeText = in_text;
            timeLength = in_length;
        }
        else if ((in_length < sign + ZUZValueText::DATE_TEXT_LENGTH) || ('-' != in_text[sign + 7]))
        {
            failure.m_outcome = ZUZValueText::PARSE_FORMAT_ERROR;
        }
        else
        {
            const char* date = in_text + sign;
            vireo_uint32 year = 0;
            vireo_uint32 month = 0;
            vireo_uint32 day = 0;
            if (!ZUZValueText::ReadDigits(date, 4, year) ||
                !ZUZValueText::ReadDigits(date + 5, 2, month) ||
                !ZUZValueText::ReadDigits(date + 8, 2, day))
            {
                failure.m_outcome = ZUZValueText::PARSE_VALUE_ERROR;
            }
            else
            {
                parsed.Year = static_cast<vireo_int16>(sign ? -static_cast<vireo_int32>(year)
                                                            : static_cast<vireo_int32>(year));
                parsed.Month = static_cast<vireo_uint16>(month);
                parsed.Day = static_cast<vireo_uint16>(day);
                const vireo_uint32 afterDate = sign + ZUZValueText::DATE_TEXT_LENGTH;
                if (in_length == afterDate)
                {
                    // A date alone keeps the time members.
                }
                else if (' ' != in_text[afterDate])
                {
                    failure = {ZUZValueText::PARSE_FORMAT_ERROR, in_text + afterDate,
                               in_length - afterDate};
                }
                else if (in_length == afterDate + 1)
                {
                    parsed.Hour = 0;
                    parsed.Minute = 0;
                    parsed.Second = 0;
                    parsed.Fraction = 0;
                }
                else
                {
                    timeText = in_text + afterDate + 1;
                    timeLength = in_length - afterDate - 1;
                }
            }
        }
        if (nullptr != timeText)
        {
            failure.m_outcome = ZUZValueText::ParseTime(timeText, timeLength, parsed.Hour,
                                                        parsed.Minute, parsed.Second,
                                                        parsed.Fraction);
            failure.m_text = timeText;
            failure.m_length = timeLength;
        }
        if (ZUZValueText::PARSE_OK == failure.m_outcome)
        {
            *this = parsed;
            return;
        }
        if (in_throwOnError)
        {
            ZUZValueText::ThrowWithText((ZUZValueText::PARSE_FORMAT_ERROR == failure.m_outcome)
                                            ? VE_ERR_INVALID_TIMESTAMP_FORMAT
                                            : VE_ERR_INVALID_TIMESTAMP_VALUE,
                                        failure.m_text, failure.m_length);
        }
        SetParseFailure();
    }

    void ZUZTimestamp::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0u : static_cast<vireo_uint32>(strlen(in_text)),
            in_throwOnError);
    }

    void ZUZTimestamp::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), static_cast<vireo_uint32>(in_text.size()), in_throwOnError);
    }

    void ZUZTimestamp::Set(const vireo_wstring& in_text, bool in_throwOnError)
    {
        Set(in_text.GetAsAnsiString(ENC_UTF8), in_throwOnError);
    }

    void ZUZTimestamp::SetParseFailure()
    {
        Year = 32767;
        Month = 65535;
        Day = 65535;
        Hour = 65535;
        Minute = 65535;
        Second = 65535;
        Fraction = 4294967295u;
    }

    bool ZUZTimestamp::Validate(const ZUZTimestamp& in_value)
    {
        return Validate(in_value.Year, in_value.Month, in_value.Day, in_value.Hour,
                        in_value.Minute, in_value.Second, in_value.Fraction);
    }

    bool ZUZTimestamp::Validate(vireo_int16 in_year, vireo_uint16 in_month, vireo_uint16 in_day,
                                vireo_uint16 in_hour, vireo_uint16 in_minute,
                                vireo_uint16 in_second, vireo_uint32 in_fraction)
    {
        return ZUZDate::Validate(in_year, in_month, in_day) &&
               ZUZTime::Validate(in_hour, in_minute, in_second, in_fraction);
    }

    void ZUZTimestamp::ToCharArray(char* out_buffer, vireo_uint16 in_precision,
                                   bool in_keepZeroFraction) const
    {
        if (!IsValid())
        {
            ZUZValueText::ThrowInvalidOperation(L"ToCharArray", L"TypedDataWrapper/ZUZTimestamp",
                                                __LINE__);
        }
        const vireo_uint16 precision = std::min(in_precision, TIMESTAMP_MAX_PRECISION);
        const vireo_size_t size = precision + BASE_TEXT_SIZE;
        int length = vireo_sprintf(out_buffer, size, "%.4d-%.2u-%.2u %.2u:%.2u:%.2u",
                                   static_cast<int>(Year), static_cast<unsigned>(Month),
                                   static_cast<unsigned>(Day), static_cast<unsigned>(Hour),
                                   static_cast<unsigned>(Minute), static_cast<unsigned>(Second));
        if (length < 0)
        {
            // Callers catch any exception type; this one is kept as it is.
            VIREO_TRACE_THROW("\"ZUZTimestamp::ToCharArray: vireo_sprintf failed.\"");
            throw "ZUZTimestamp::ToCharArray: vireo_sprintf failed.";
        }
        if ((precision > 0) && ((0 != Fraction) || in_keepZeroFraction))
        {
            char digits[16];
            vireo_sprintf(digits, sizeof(digits), "%.9u", static_cast<unsigned>(Fraction));
            out_buffer[length++] = '.';
            for (vireo_uint16 i = 0; i < precision; ++i)
            {
                out_buffer[length++] = digits[i];
            }
            out_buffer[length] = '\0';
        }
    }

    char* ZUZTimestamp::ToCharArray(vireo_uint16 in_precision, bool in_keepZeroFraction) const
    {
        const vireo_size_t size = std::min(in_precision, TIMESTAMP_MAX_PRECISION) + BASE_TEXT_SIZE;
        char* text = new char[size];
        try
        {
            ToCharArray(text, in_precision, in_keepZeroFraction);
        }
        catch (...)
        {
            delete[] text;
            throw;
        }
        return text;
    }

    std::string ZUZTimestamp::ToString(vireo_uint16 in_precision, bool in_keepZeroFraction) const
    {
        std::string text(std::min(in_precision, TIMESTAMP_MAX_PRECISION) + BASE_TEXT_SIZE, '\0');
        ToCharArray(&text[0], in_precision, in_keepZeroFraction);
        text.resize(text.find('\0'));
        return text;
    }

    vireo_uint32 ZUZTimestamp::GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const
    {
        VIREO_ASSERT(in_length >= ZUZTimestamp::SORTKEY_LENGTH);
        VIREO_ASSERT(io_buffer);
        IntegerSortKeyGetter::GetSortKeyFromVireoInt16(Year, io_buffer, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Month, io_buffer + 2, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Day, io_buffer + 4, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Hour, io_buffer + 6, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Minute, io_buffer + 8, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Second, io_buffer + 10, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt32(Fraction, io_buffer + 12, 4);
        return SORTKEY_LENGTH;
    }

    vireo_uint64 ZUZTimestamp::Hash(const unsigned char* in_bytes, vireo_uint32 in_seed) const
    {
        return ZUZValueText::Hash(in_bytes, SORTKEY_LENGTH, in_seed);
    }

    bool ZUZTimestamp::operator==(const ZUZTimestamp& in_other) const
    {
        return (Year == in_other.Year) && (Month == in_other.Month) && (Day == in_other.Day) &&
               (Hour == in_other.Hour) && (Minute == in_other.Minute) &&
               (Second == in_other.Second) && (Fraction == in_other.Fraction);
    }

    bool ZUZTimestamp::operator!=(const ZUZTimestamp& in_other) const
    {
        return !(*this == in_other);
    }

    bool ZUZTimestamp::operator<(const ZUZTimestamp& in_other) const
    {
        if (Year != in_other.Year)
        {
            return Year < in_other.Year;
        }
        const vireo_uint16 mine[] = {Month, Day, Hour, Minute, Second};
        const vireo_uint16 theirs[] = {in_other.Month, in_other.Day, in_other.Hour,
                                       in_other.Minute, in_other.Second};
        for (vireo_size_t i = 0; i < sizeof(mine) / sizeof(mine[0]); ++i)
        {
            if (mine[i] != theirs[i])
            {
                return mine[i] < theirs[i];
            }
        }
        return Fraction < in_other.Fraction;
    }

    bool ZUZTimestamp::operator<=(const ZUZTimestamp& in_other) const
    {
        return !(in_other < *this);
    }

    bool ZUZTimestamp::operator>(const ZUZTimestamp& in_other) const
    {
        return in_other < *this;
    }

    bool ZUZTimestamp::operator>=(const ZUZTimestamp& in_other) const
    {
        return !(*this < in_other);
    }

    void ZUZTimestamp::CheckValidForArithmetic() const
    {
        if (IsValid())
        {
            return;
        }
        char text[64];
        int length = vireo_sprintf(text, sizeof(text), "%.4d-%.2u-%.2u %.2u:%.2u:%.2u",
                                   static_cast<int>(Year), static_cast<unsigned>(Month),
                                   static_cast<unsigned>(Day), static_cast<unsigned>(Hour),
                                   static_cast<unsigned>(Minute), static_cast<unsigned>(Second));
        if ((length > 0) && (0 != Fraction))
        {
            const int more = vireo_sprintf(text + length, sizeof(text) - length, ".%.9u",
                                           static_cast<unsigned>(Fraction));
            length += (more < 0) ? 0 : more;
        }
        ZUZValueText::ThrowWithText(VE_ERR_INVALID_TIMESTAMP_VALUE, text,
                                    static_cast<vireo_uint32>((length < 0) ? 0 : length));
    }

    ZUZTimestamp ZUZTimestamp::WithDate(const ZUZDate& in_date) const
    {
        ZUZTimestamp result(*this);
        result.Year = in_date.Year;
        result.Month = in_date.Month;
        result.Day = in_date.Day;
        return result;
    }

    ZUZTimestamp ZUZTimestamp::operator+(vireo_int64 in_days) const
    {
        return WithDate(ZUZDate(Year, Month, Day) + in_days);
    }

    ZUZTimestamp ZUZTimestamp::operator-(vireo_int64 in_days) const
    {
        return WithDate(ZUZDate(Year, Month, Day) - in_days);
    }

    ZUZTimestamp ZUZTimestamp::AddDays(vireo_int64 in_days) const
    {
        CheckValidForArithmetic();
        return operator+(in_days);
    }

    ZUZTimestamp ZUZTimestamp::SubtractDays(vireo_int64 in_days) const
    {
        CheckValidForArithmetic();
        return operator-(in_days);
    }

    ZUZTimestamp ZUZTimestamp::AddMonths(vireo_int64 in_months) const
    {
        CheckValidForArithmetic();
        return WithDate(ZUZDate(Year, Month, Day).AddMonths(in_months));
    }

    ZUZTimestamp ZUZTimestamp::SubtractMonths(vireo_int64 in_months) const
    {
        CheckValidForArithmetic();
        return WithDate(ZUZDate(Year, Month, Day).SubtractMonths(in_months));
    }

    ZUZTimestamp ZUZTimestamp::AddSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction) const
    {
        CheckValidForArithmetic();
        vireo_int64 days = 0;
        const ZUZTime time =
            ZUZTime(Hour, Minute, Second, Fraction).AddSeconds(in_seconds, in_fraction, days);
        const ZUZDate date = ZUZDate(Year, Month, Day) + days;
        return ZUZTimestamp(date.Year, date.Month, date.Day, time.Hour, time.Minute, time.Second,
                            time.Fraction);
    }

    ZUZTimestamp ZUZTimestamp::SubtractSeconds(vireo_int64 in_seconds,
                                               vireo_uint32 in_fraction) const
    {
        CheckValidForArithmetic();
        vireo_int64 days = 0;
        const ZUZTime time =
            ZUZTime(Hour, Minute, Second, Fraction).SubtractSeconds(in_seconds, in_fraction, days);
        const ZUZDate date = ZUZDate(Year, Month, Day) + days;
        return ZUZTimestamp(date.Year, date.Month, date.Day, time.Hour, time.Minute, time.Second,
                            time.Fraction);
    }

    double ZUZTimestamp::operator-(const ZUZTimestamp& in_other) const
    {
        return ZUZDate(Year, Month, Day) - ZUZDate(in_other.Year, in_other.Month, in_other.Day);
    }

    ZUZTimestamp& ZUZTimestamp::operator-()
    {
        Year = static_cast<vireo_int16>(-Year);
        CheckValidForArithmetic();
        return *this;
    }
}
}
