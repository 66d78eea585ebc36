/*
 * Implements a day-to-hour interval as unsigned day and hour counts with a separate sign flag.
 * IntervalLayout describes the fields to the shared templates in IntervalCommon and
 * IntervalArithmetic, and nearly all methods forward to those with this object. Text enters
 * through the Set overloads, which lead to the one that takes a leading-field precision; wide text
 * is narrowed on the way. Field limits and units therefore change in the layout, not in the
 * methods.
 */
#include "Support/ZUZDayHourInterval.h"

#include "IntervalArithmetic.h"
#include "IntervalCommon.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // Has to stand before the methods, because C++ wants a specialisation declared before any code
    // that would instantiate the general template. The arrays run from the leading field down, and
    // Get and Set use the same order, so they must change together.
    template <>
    struct IntervalLayout<ZUZDayHourInterval>
    {
        static constexpr vireo_uint32 WHOLE_COUNT = 2;
        static constexpr vireo_uint32 FIELD_COUNT = 2;
        static constexpr bool HAS_FRACTION = false;
        // Highest value of each field: nine digits of days, and 23 hours because 24 make a day.
        static constexpr vireo_uint32 LIMITS[WHOLE_COUNT] = {999999999U, 23U};
        // Weight of each field in hours, the smallest unit: 2 days 5 hours is 2 * 24 + 5 * 1 = 53.
        // The largest interval is 23999999999 hours, more than 32 bits hold.
        static constexpr vireo_uint64 UNITS[WHOLE_COUNT] = {24U, 1U};
        static constexpr char SEPARATORS[] = " ";
        static constexpr SupportErrorType INVALID_VALUE = VE_ERR_INVALID_DAYHOUR_INTERVAL_VALUE;

        // The sign is not among the fields, so code that copies a value through Get and Set has to
        // carry m_isNegative separately.
        static void Get(const ZUZDayHourInterval& in_value, vireo_uint32* out_fields)
        {
            out_fields[0] = in_value.m_day;
            out_fields[1] = in_value.m_hour;
        }

        static void Set(ZUZDayHourInterval& io_value, const vireo_uint32* in_fields)
        {
            io_value.m_day = in_fields[0];
            io_value.m_hour = in_fields[1];
        }
    };

    ZUZDayHourInterval::ZUZDayHourInterval(vireo_uint32 in_day, vireo_uint32 in_hour,
                                           bool in_isNegative)
        : m_day(in_day), m_hour(in_hour), m_isNegative(in_isNegative)
    {
        IntervalCommon::FinishFieldConstruction(*this);
    }

    void ZUZDayHourInterval::FromSortKey(const unsigned char* in_sortkeyBuffer,
                                         vireo_uint32 in_length, bool in_validate)
    {
        IntervalCommon::ConstructFromSortKey(*this, in_sortkeyBuffer, in_length, in_validate);
    }

    // The default constructor runs first, so that Set starts from an initialised object.
    ZUZDayHourInterval::ZUZDayHourInterval(const std::string& in_value, bool throwOnError)
        : ZUZDayHourInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZDayHourInterval::ZUZDayHourInterval(const vireo_wstring& in_value, bool throwOnError)
        : ZUZDayHourInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZDayHourInterval::ZUZDayHourInterval(const vireo_wstring& in_value,
                                           vireo_uint32 in_leadingFieldPrecision, bool throwOnError)
        : ZUZDayHourInterval()
    {
        // The lambda carries the caller's precision to the narrow overload, as SetWide is not
        // given it. It captures by reference and so must not be kept beyond this call.
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length) {
                                    Set(in_text, in_length, in_leadingFieldPrecision, throwOnError);
                                });
    }

    // The other Set overloads lead here, with DEFAULT_LEADING_PRECISION in place of a precision
    // from the caller.
    void ZUZDayHourInterval::Set(const char* in_value, vireo_uint32 in_length,
                                 vireo_uint32 in_leadingFieldPrecision, bool throwOnError)
    {
        IntervalCommon::SetWhole(*this, in_value, in_length, in_leadingFieldPrecision,
                                 throwOnError);
    }

    void ZUZDayHourInterval::Set(const char* in_value, vireo_uint32 in_length, bool throwOnError)
    {
        Set(in_value, in_length, IntervalCommon::DEFAULT_LEADING_PRECISION, throwOnError);
    }

    void ZUZDayHourInterval::Set(const char* in_value, bool throwOnError)
    {
        // Comes ahead of strlen, which must not be given a null pointer.
        IntervalCommon::AssertText(in_value);
        Set(in_value, static_cast<vireo_uint32>(std::strlen(in_value)), throwOnError);
    }

    void ZUZDayHourInterval::Set(const std::string& in_value, bool throwOnError)
    {
        Set(in_value.data(), static_cast<vireo_uint32>(in_value.size()), throwOnError);
    }

    void ZUZDayHourInterval::Set(const vireo_wstring& in_value, bool throwOnError)
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length)
                                { Set(in_text, in_length, throwOnError); });
    }

    bool ZUZDayHourInterval::IsValid() const
    {
        return IntervalCommon::IsValid(*this);
    }

    // Tests two numbers without building an object. The sign is no parameter, since the limits
    // apply to the unsigned fields.
    bool ZUZDayHourInterval::Validate(vireo_uint32 in_day, vireo_uint32 in_hour)
    {
        const vireo_uint32 fields[] = {in_day, in_hour};
        return IntervalCommon::AreWholeFieldsValid<ZUZDayHourInterval>(fields);
    }

    void ZUZDayHourInterval::SetToInvalidValue()
    {
        IntervalCommon::SetToInvalidValue(*this);
    }

    // The fields are checked before formatting, so invalid ones are reported as an error instead
    // of being printed.
    std::string ZUZDayHourInterval::ToString() const
    {
        if (!IsValid())
        {
            IntervalCommon::ThrowInvalidOperation("TypedDataWrapper/ZUZDayHourInterval", __LINE__);
        }
        return IntervalCommon::Format(*this, 0);
    }

    // All six comparisons test the result of the same Compare against 0, so they cannot contradict
    // each other; a change to the order belongs in Compare.
    bool ZUZDayHourInterval::operator==(const ZUZDayHourInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) == 0;
    }

    bool ZUZDayHourInterval::operator!=(const ZUZDayHourInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) != 0;
    }

    bool ZUZDayHourInterval::operator<(const ZUZDayHourInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) < 0;
    }

    bool ZUZDayHourInterval::operator<=(const ZUZDayHourInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) <= 0;
    }

    bool ZUZDayHourInterval::operator>(const ZUZDayHourInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) > 0;
    }

    bool ZUZDayHourInterval::operator>=(const ZUZDayHourInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) >= 0;
    }

    vireo_uint32 ZUZDayHourInterval::GetSortKey(unsigned char* io_buffer,
                                                vireo_uint32 in_length) const
    {
        return IntervalCommon::GetSortKey(*this, io_buffer, in_length);
    }

    // Works on the caller's in_data, not on the fields of this object.
    vireo_uint64 ZUZDayHourInterval::Hash(const void* in_data, vireo_uint32 in_seed) const
    {
        return IntervalCommon::Hash<ZUZDayHourInterval>(in_data, in_seed);
    }

    // Flips the flag in place and returns this object, so -x changes x itself; negate a copy to
    // keep the original. A zero interval has its flag flipped as well.
    ZUZDayHourInterval& ZUZDayHourInterval::operator-()
    {
        m_isNegative = !m_isNegative;
        return *this;
    }

    // The last argument selects the operation: false adds in_other, true subtracts it.
    ZUZDayHourInterval ZUZDayHourInterval::operator+(const ZUZDayHourInterval& in_other) const
    {
        return IntervalArithmetic::Add(*this, in_other, false);
    }

    ZUZDayHourInterval ZUZDayHourInterval::operator-(const ZUZDayHourInterval& in_other) const
    {
        return IntervalArithmetic::Add(*this, in_other, true);
    }

    ZUZDayHourInterval& ZUZDayHourInterval::operator+=(const ZUZDayHourInterval& in_other)
    {
        IntervalArithmetic::AddInPlace(*this, in_other);
        return *this;
    }

    // Splits the factor into magnitude and sign, so -3 goes on as 3 and true, and signed and
    // unsigned factors share one routine. Plain negation would overflow for the smallest
    // vireo_int64, whose magnitude fits only an unsigned type.
    ZUZDayHourInterval ZUZDayHourInterval::Multiply(vireo_int64 in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, IntervalArithmetic::Magnitude(in_factor),
                                            in_factor < 0);
    }

    ZUZDayHourInterval ZUZDayHourInterval::Multiply(vireo_uint64 in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor, false);
    }

    ZUZDayHourInterval ZUZDayHourInterval::Multiply(double in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor);
    }

    // The same split as in Multiply: -4 goes on as 4 and true. A divisor of 0 is passed on as it
    // is, so its handling lies in IntervalArithmetic.
    ZUZDayHourInterval ZUZDayHourInterval::Divide(vireo_int64 in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, IntervalArithmetic::Magnitude(in_divisor),
                                          in_divisor < 0);
    }

    ZUZDayHourInterval ZUZDayHourInterval::Divide(vireo_uint64 in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor, false);
    }

    ZUZDayHourInterval ZUZDayHourInterval::Divide(double in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor);
    }

    // The factor is passed on in its exact form; a detour through double could lose digits.
    ZUZDayHourInterval ZUZDayHourInterval::operator*(const ZUZExactNumericType& in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor);
    }

    ZUZDayHourInterval ZUZDayHourInterval::operator/(const ZUZExactNumericType& in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor);
    }
}
}
