#include "Support/ZUZTime.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "Support/IntegerSortKeyGetter.h"
#include "Support/InvalidArgumentException.h"
#include "Support/NumberConverter.h"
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
        const vireo_int64 NANOS_PER_SECOND = 1000000000;
        const vireo_int64 SECONDS_PER_DAY = 86400;

        // The members that the hash covers: the fraction is left out.
        const vireo_uint32 HASHED_BYTES = 6;
    }

    // The hash and the ODBC time structure rely on this layout.
    static_assert(sizeof(ZUZTime) == 12, "ZUZTime is 12 bytes");
    static_assert(offsetof(ZUZTime, Minute) == 2 && offsetof(ZUZTime, Second) == 4 &&
                      offsetof(ZUZTime, Fraction) == 8,
                  "hour, minute and second fill the first 6 bytes");

    ZUZTime::ZUZTime(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                     vireo_uint32 in_fraction)
        : Hour(in_hour), Minute(in_minute), Second(in_second), Fraction(in_fraction)
    {
        if (!IsValid())
        {
            VIREO_THROW(SupportException(SupportError(VE_ERR_INVALID_DATETIME_VALUE)));
        }
    }

    ZUZTime::ZUZTime(const unsigned char* in_sortkeyBuffer, vireo_uint32 in_length, bool in_check)
    {
        VIREO_ASSERT(in_sortkeyBuffer);
        VIREO_ASSERT(in_length == ZUZTime::SORTKEY_LENGTH);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Hour, in_sortkeyBuffer, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Minute, in_sortkeyBuffer + 2, 2);
        IntegerSortKeyGetter::GetVireoUInt16FromSortKey(Second, in_sortkeyBuffer + 4, 2);
        IntegerSortKeyGetter::GetVireoUInt32FromSortKey(Fraction, in_sortkeyBuffer + 6, 4);
        if (in_check && !IsValid())
        {
            ZUZValueText::ThrowWithText(VE_ERR_INVALID_TIME_VALUE,
                                        reinterpret_cast<const char*>(in_sortkeyBuffer),
                                        in_length);
        }
    }

    ZUZTime::ZUZTime(const char* in_text, bool in_throwOnError)
        : ZUZTime(in_text,
                  (nullptr == in_text) ? 0u : static_cast<vireo_uint32>(strlen(in_text)),
                  in_throwOnError)
    {
    }

    ZUZTime::ZUZTime(const char* in_text, vireo_uint32 in_length, bool in_throwOnError)
        : Hour(0), Minute(0), Second(0), Fraction(0)
    {
        Set(in_text, in_length, in_throwOnError);
        if (in_throwOnError && !IsValid())
        {
            ZUZValueText::ThrowWithText(VE_ERR_INVALID_TIME_VALUE, in_text, in_length);
        }
    }

    ZUZTime::ZUZTime(const std::string& in_text, bool in_throwOnError)
        : ZUZTime(in_text.data(), static_cast<vireo_uint32>(in_text.size()), in_throwOnError)
    {
    }

    ZUZTime::ZUZTime(const vireo_wstring& in_text, bool in_throwOnError)
        : ZUZTime(in_text.GetAsAnsiString(ENC_UTF8), in_throwOnError)
    {
    }

    void ZUZTime::Set(const char* in_text, vireo_uint32 in_length, bool in_throwOnError)
    {
        const ZUZValueText::ParseOutcome outcome =
            ZUZValueText::ParseTime(in_text, in_length, Hour, Minute, Second, Fraction);
        if (ZUZValueText::PARSE_OK == outcome)
        {
            return;
        }
        if (in_throwOnError)
        {
            ZUZValueText::ThrowWithText((ZUZValueText::PARSE_FORMAT_ERROR == outcome)
                                            ? VE_ERR_INVALID_TIME_FORMAT
                                            : VE_ERR_INVALID_TIME_VALUE,
                                        in_text, in_length);
        }
        Hour = 65535;
        Minute = 65535;
        Second = 65535;
        Fraction = 4294967295u;
    }

    void ZUZTime::Set(const char* in_text, bool in_throwOnError)
    {
        Set(in_text, (nullptr == in_text) ? 0u : static_cast<vireo_uint32>(strlen(in_text)),
            in_throwOnError);
    }

    void ZUZTime::Set(const std::string& in_text, bool in_throwOnError)
    {
        Set(in_text.data(), static_cast<vireo_uint32>(in_text.size()), in_throwOnError);
    }

    void ZUZTime::Set(const vireo_wstring& in_text, bool in_throwOnError)
    {
        Set(in_text.GetAsAnsiString(ENC_UTF8), in_throwOnError);
    }

    bool ZUZTime::Validate(vireo_uint16 in_hour, vireo_uint16 in_minute, vireo_uint16 in_second,
                           vireo_uint32 in_fraction)
    {
        return (in_hour <= 23) && (in_minute <= 59) && (in_second <= 61) &&
               (in_fraction <= 999999999u);
    }

    std::string ZUZTime::ToString(vireo_uint16 in_precision, bool in_keepZeroFraction) const
    {
        if (!IsValid())
        {
            ZUZValueText::ThrowInvalidOperation(L"ToString", L"TypedDataWrapper/ZUZTime", __LINE__);
        }
        if (in_precision > ZUZValueText::MAX_FRACTION_DIGITS)
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(L"TypedDataWrapper/ZUZTime"));
            params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
            VIREO_THROW(InvalidArgumentException(SupportError(VE_ERR_INVALID_ARG), params));
        }
        char text[24];
        int length;
        if ((in_precision > 0) && ((0 != Fraction) || in_keepZeroFraction))
        {
            // Nine zero-padded digits, then cut: truncation, not rounding.
            length = vireo_sprintf(text, sizeof(text), "%.2u:%.2u:%.2u.%.*u",
                                   static_cast<unsigned>(Hour), static_cast<unsigned>(Minute),
                                   static_cast<unsigned>(Second), 9,
                                   static_cast<unsigned>(Fraction));
            length -= ZUZValueText::MAX_FRACTION_DIGITS - in_precision;
        }
        else
        {
            length = vireo_sprintf(text, sizeof(text), "%.2u:%.2u:%.2u",
                                   static_cast<unsigned>(Hour), static_cast<unsigned>(Minute),
                                   static_cast<unsigned>(Second));
        }
        return std::string(text, static_cast<vireo_size_t>(length));
    }

    vireo_uint32 ZUZTime::GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const
    {
        VIREO_ASSERT(in_length >= ZUZTime::SORTKEY_LENGTH);
        VIREO_ASSERT(io_buffer);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Hour, io_buffer, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Minute, io_buffer + 2, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt16(Second, io_buffer + 4, 2);
        IntegerSortKeyGetter::GetSortKeyFromVireoUInt32(Fraction, io_buffer + 6, 4);
        return SORTKEY_LENGTH;
    }

    vireo_uint64 ZUZTime::Hash(const unsigned char* in_bytes, vireo_uint32 in_seed) const
    {
        return ZUZValueText::Hash(in_bytes, HASHED_BYTES, in_seed);
    }

    bool ZUZTime::operator==(const ZUZTime& in_other) const
    {
        return (Hour == in_other.Hour) && (Minute == in_other.Minute) &&
               (Second == in_other.Second) && (Fraction == in_other.Fraction);
    }

    bool ZUZTime::operator!=(const ZUZTime& in_other) const
    {
        return !(*this == in_other);
    }

    bool ZUZTime::operator<(const ZUZTime& in_other) const
    {
        if (Hour != in_other.Hour)
        {
            return Hour < in_other.Hour;
        }
        if (Minute != in_other.Minute)
        {
            return Minute < in_other.Minute;
        }
        if (Second != in_other.Second)
        {
            return Second < in_other.Second;
        }
        return Fraction < in_other.Fraction;
    }

    bool ZUZTime::operator<=(const ZUZTime& in_other) const
    {
        return !(in_other < *this);
    }

    bool ZUZTime::operator>(const ZUZTime& in_other) const
    {
        return in_other < *this;
    }

    bool ZUZTime::operator>=(const ZUZTime& in_other) const
    {
        return !(*this < in_other);
    }

    ZUZHourSecondInterval ZUZTime::operator-(const ZUZTime& in_other) const
    {
        const auto nanos = [](const ZUZTime& in_time) {
            return (in_time.Hour * 3600LL + in_time.Minute * 60LL + in_time.Second) *
                       NANOS_PER_SECOND +
                   in_time.Fraction;
        };
        vireo_int64 distance = nanos(*this) - nanos(in_other);
        ZUZHourSecondInterval result;
        result.m_isNegative = distance < 0;
        if (distance < 0)
        {
            distance = -distance;
        }
        const vireo_int64 seconds = distance / NANOS_PER_SECOND;
        result.m_hour = static_cast<vireo_uint32>(seconds / 3600);
        result.m_minute = static_cast<vireo_uint32>((seconds % 3600) / 60);
        result.m_second = static_cast<vireo_uint32>(seconds % 60);
        result.m_fraction = static_cast<vireo_uint32>(distance % NANOS_PER_SECOND);
        return result;
    }

    ZUZTime ZUZTime::Move(vireo_int64 in_days, vireo_int64 in_seconds, bool in_forward,
                          vireo_uint32 in_fraction, vireo_int64& out_days) const
    {
        if (!IsValid())
        {
            char text[24];
            const int length = vireo_sprintf(text, sizeof(text), "%.2u:%.2u:%.2u",
                                             static_cast<unsigned>(Hour),
                                             static_cast<unsigned>(Minute),
                                             static_cast<unsigned>(Second));
            ZUZValueText::ThrowWithText(VE_ERR_INVALID_TIME_VALUE, text,
                                        static_cast<vireo_uint32>((length < 0) ? 0 : length));
        }
        if (in_fraction >= NANOS_PER_SECOND)
        {
            char text[16];
            const int length = vireo_sprintf(text, sizeof(text), "%u", in_fraction);
            ZUZValueText::ThrowWithText(VE_ERR_FRACTIONAL_PRECISION_EXCEEDED, text,
                                        static_cast<vireo_uint32>((length < 0) ? 0 : length));
        }
        vireo_int64 fraction = in_forward ? (static_cast<vireo_int64>(Fraction) + in_fraction)
                                          : (static_cast<vireo_int64>(Fraction) - in_fraction);
        vireo_int64 carry = 0;
        if (fraction >= NANOS_PER_SECOND)
        {
            carry = 1;
        }
        else if (fraction < 0)
        {
            carry = -1;
        }
        fraction -= carry * NANOS_PER_SECOND;

        // |in_seconds| is below a day, so this stays within a few days.
        const vireo_int64 total = Hour * 3600 + Minute * 60 + Second + carry + in_seconds;
        vireo_int64 dayCarry = total / SECONDS_PER_DAY;
        vireo_int64 timeOfDay = total % SECONDS_PER_DAY;
        if (timeOfDay < 0)
        {
            timeOfDay += SECONDS_PER_DAY;
            --dayCarry;
        }
        const ZUZTime result(static_cast<vireo_uint16>(timeOfDay / 3600),
                             static_cast<vireo_uint16>((timeOfDay % 3600) / 60),
                             static_cast<vireo_uint16>(timeOfDay % 60),
                             static_cast<vireo_uint32>(fraction));
        out_days = in_days + dayCarry;
        return result;
    }

    ZUZTime ZUZTime::AddSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction,
                                vireo_int64& out_days) const
    {
        return Move(in_seconds / SECONDS_PER_DAY, in_seconds % SECONDS_PER_DAY, in_seconds >= 0,
                    in_fraction, out_days);
    }

    ZUZTime ZUZTime::AddSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction) const
    {
        vireo_int64 days = 0;
        return AddSeconds(in_seconds, in_fraction, days);
    }

    ZUZTime ZUZTime::SubtractSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction,
                                     vireo_int64& out_days) const
    {
        // Negated by parts: the most negative count has no negation of its own.
        return Move(-(in_seconds / SECONDS_PER_DAY), -(in_seconds % SECONDS_PER_DAY),
                    in_seconds <= 0, in_fraction, out_days);
    }

    ZUZTime ZUZTime::SubtractSeconds(vireo_int64 in_seconds, vireo_uint32 in_fraction) const
    {
        vireo_int64 days = 0;
        return SubtractSeconds(in_seconds, in_fraction, days);
    }
}
}
