#include "Support/ZUZMinuteSecondInterval.h"

#include "IntervalArithmetic.h"
#include "IntervalCommon.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    template <>
    struct IntervalLayout<ZUZMinuteSecondInterval>
    {
        static constexpr vireo_uint32 WHOLE_COUNT = 2;
        static constexpr vireo_uint32 FIELD_COUNT = 3;
        static constexpr bool HAS_FRACTION = true;
        static constexpr vireo_uint32 LIMITS[WHOLE_COUNT] = {999999999U, 59U};
        static constexpr vireo_uint64 UNITS[WHOLE_COUNT] = {60U, 1U};
        static constexpr char SEPARATORS[] = ":.";
        static constexpr SupportErrorType INVALID_VALUE =
            VE_ERR_INVALID_MINUTESECOND_INTERVAL_VALUE;

        static void Get(const ZUZMinuteSecondInterval& in_value, vireo_uint32* out_fields)
        {
            out_fields[0] = in_value.m_minute;
            out_fields[1] = in_value.m_second;
            out_fields[2] = in_value.m_fraction;
        }

        static void Set(ZUZMinuteSecondInterval& io_value, const vireo_uint32* in_fields)
        {
            io_value.m_minute = in_fields[0];
            io_value.m_second = in_fields[1];
            io_value.m_fraction = in_fields[2];
        }
    };

    ZUZMinuteSecondInterval::ZUZMinuteSecondInterval(vireo_uint32 in_minute, vireo_uint32 in_second,
                                                     vireo_uint32 in_fraction, bool in_isNegative)
        : m_minute(in_minute), m_second(in_second), m_fraction(in_fraction),
          m_isNegative(in_isNegative)
    {
        IntervalCommon::FinishFieldConstruction(*this);
    }

    void ZUZMinuteSecondInterval::FromSortKey(const unsigned char* in_sortkeyBuffer,
                                              vireo_uint32 in_length, bool in_validate)
    {
        // Always checked: the engine, the only reader, always asks for it.
        (void)in_validate;
        IntervalCommon::ConstructFromSortKey(*this, in_sortkeyBuffer, in_length, true);
    }

    ZUZMinuteSecondInterval::ZUZMinuteSecondInterval(const std::string& in_value, bool throwOnError)
        : ZUZMinuteSecondInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZMinuteSecondInterval::ZUZMinuteSecondInterval(const vireo_wstring& in_value,
                                                     bool throwOnError)
        : ZUZMinuteSecondInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZMinuteSecondInterval::ZUZMinuteSecondInterval(const vireo_wstring& in_value,
                                                     vireo_uint32 in_leadingPrecision,
                                                     vireo_uint32 in_fractionalPrecision,
                                                     bool throwOnError)
        : ZUZMinuteSecondInterval()
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length) {
                                    Set(in_text, in_length, in_leadingPrecision,
                                        in_fractionalPrecision, throwOnError);
                                });
    }

    void ZUZMinuteSecondInterval::Set(const char* in_value, vireo_uint32 in_length,
                                      bool throwOnError)
    {
        IntervalCommon::SetSeconds(*this, in_value, in_length, 1, nullptr, nullptr, throwOnError);
    }

    void ZUZMinuteSecondInterval::Set(const char* in_value, vireo_uint32 in_length,
                                      vireo_uint32 in_leadingPrecision,
                                      vireo_uint32 in_fractionalPrecision, bool throwOnError)
    {
        IntervalCommon::SetSeconds(*this, in_value, in_length, 1, &in_leadingPrecision,
                                   &in_fractionalPrecision, throwOnError);
    }

    void ZUZMinuteSecondInterval::Set(const char* in_value, bool throwOnError)
    {
        IntervalCommon::AssertText(in_value);
        Set(in_value, static_cast<vireo_uint32>(std::strlen(in_value)), throwOnError);
    }

    void ZUZMinuteSecondInterval::Set(const std::string& in_value, bool throwOnError)
    {
        Set(in_value.data(), static_cast<vireo_uint32>(in_value.size()), throwOnError);
    }

    void ZUZMinuteSecondInterval::Set(const vireo_wstring& in_value, bool throwOnError)
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length)
                                { Set(in_text, in_length, throwOnError); });
    }

    bool ZUZMinuteSecondInterval::IsValid() const
    {
        return IntervalCommon::IsValid(*this);
    }

    bool ZUZMinuteSecondInterval::Validate(vireo_uint32 in_minute, vireo_uint32 in_second,
                                           vireo_uint32 in_fraction)
    {
        const vireo_uint32 fields[] = {in_minute, in_second, in_fraction};
        return IntervalCommon::AreWholeFieldsValid<ZUZMinuteSecondInterval>(fields) &&
               (in_fraction <= IntervalCommon::MAX_VALID_FRACTION);
    }

    void ZUZMinuteSecondInterval::SetToInvalidValue()
    {
        IntervalCommon::SetToInvalidValue(*this);
    }

    std::string ZUZMinuteSecondInterval::ToString(vireo_uint16 in_precision,
                                                  bool in_keepZeroFraction) const
    {
        return IntervalCommon::FormatChecked(*this, in_precision, in_keepZeroFraction,
                                             "TypedDataWrapper/ZUZMinuteSecondInterval", __LINE__);
    }

    std::string ZUZMinuteSecondInterval::ToString() const
    {
        const vireo_uint16 digits =
            (0 == m_fraction)
                ? 0
                : static_cast<vireo_uint16>(IntervalCommon::DecimalDigits(m_fraction));
        return ToString(digits, false);
    }

    bool ZUZMinuteSecondInterval::operator==(const ZUZMinuteSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) == 0;
    }

    bool ZUZMinuteSecondInterval::operator!=(const ZUZMinuteSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) != 0;
    }

    bool ZUZMinuteSecondInterval::operator<(const ZUZMinuteSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) < 0;
    }

    bool ZUZMinuteSecondInterval::operator<=(const ZUZMinuteSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) <= 0;
    }

    bool ZUZMinuteSecondInterval::operator>(const ZUZMinuteSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) > 0;
    }

    bool ZUZMinuteSecondInterval::operator>=(const ZUZMinuteSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) >= 0;
    }

    vireo_uint32 ZUZMinuteSecondInterval::GetSortKey(unsigned char* io_buffer,
                                                     vireo_uint32 in_length) const
    {
        return IntervalCommon::GetSortKey(*this, io_buffer, in_length);
    }

    vireo_uint64 ZUZMinuteSecondInterval::Hash(const void* in_data, vireo_uint32 in_seed) const
    {
        return IntervalCommon::Hash<ZUZMinuteSecondInterval>(in_data, in_seed);
    }

    ZUZMinuteSecondInterval& ZUZMinuteSecondInterval::operator-()
    {
        m_isNegative = !m_isNegative;
        return *this;
    }

    ZUZMinuteSecondInterval ZUZMinuteSecondInterval::Add(const ZUZMinuteSecondInterval& in_other,
                                                         vireo_int16 in_precision) const
    {
        return IntervalArithmetic::AddFracSecs(*this, in_other, false, in_precision);
    }

    ZUZMinuteSecondInterval
    ZUZMinuteSecondInterval::Subtract(const ZUZMinuteSecondInterval& in_other,
                                      vireo_int16 in_precision) const
    {
        return IntervalArithmetic::AddFracSecs(*this, in_other, true, in_precision);
    }

    ZUZMinuteSecondInterval ZUZMinuteSecondInterval::DoMultiply(vireo_int64 in_factor,
                                                                vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoMultiply(*this, IntervalArithmetic::Magnitude(in_factor),
                                              in_factor < 0, in_precision);
    }

    ZUZMinuteSecondInterval ZUZMinuteSecondInterval::DoMultiply(vireo_uint64 in_factor,
                                                                vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoMultiply(*this, in_factor, false, in_precision);
    }

    ZUZMinuteSecondInterval ZUZMinuteSecondInterval::DoMultiply(double in_factor,
                                                                vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoMultiply(*this, in_factor, in_precision);
    }

    ZUZMinuteSecondInterval ZUZMinuteSecondInterval::DoDivide(vireo_int64 in_divisor,
                                                              vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoDivide(*this, IntervalArithmetic::Magnitude(in_divisor),
                                            in_divisor < 0, in_precision);
    }

    ZUZMinuteSecondInterval ZUZMinuteSecondInterval::DoDivide(vireo_uint64 in_divisor,
                                                              vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoDivide(*this, in_divisor, false, in_precision);
    }

    ZUZMinuteSecondInterval ZUZMinuteSecondInterval::DoDivide(double in_divisor,
                                                              vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoDivide(*this, in_divisor, in_precision);
    }

    ZUZMinuteSecondInterval ZUZMinuteSecondInterval::Multiply(const ZUZExactNumericType& in_factor,
                                                              vireo_int16 in_precision) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor, in_precision);
    }

    ZUZMinuteSecondInterval ZUZMinuteSecondInterval::Divide(const ZUZExactNumericType& in_divisor,
                                                            vireo_int16 in_precision) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor, in_precision);
    }
}
}
