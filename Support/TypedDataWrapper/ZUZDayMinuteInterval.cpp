/*
 * Implements an interval of days, hours and minutes with a separate sign, covering text, sort
 * keys, comparison, hashing and arithmetic. The layout struct at the top gives the field order,
 * limits and weights, and the methods hand the real work to IntervalCommon and IntervalArithmetic.
 * Text input converges on the Set overload that takes a length and a leading field precision; wide
 * text first goes through SetWide, which calls back with narrow characters. The sign is held in
 * m_isNegative, outside the field arrays, so the fields themselves are unsigned.
 */
#include "Support/ZUZDayMinuteInterval.h"

#include "IntervalArithmetic.h"
#include "IntervalCommon.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // Describes this interval to code that handles fields by index. It stands above the methods
    // because a template specialization must be declared before the first use that would
    // instantiate the general template.
    template <>
    struct IntervalLayout<ZUZDayMinuteInterval>
    {
        // Both counts are 3 because this interval has no fraction field; the arrays below are
        // indexed 0 day, 1 hour, 2 minute.
        static constexpr vireo_uint32 WHOLE_COUNT = 3;
        static constexpr vireo_uint32 FIELD_COUNT = 3;
        static constexpr bool HAS_FRACTION = false;
        // Highest value of each field. Days may have nine digits, while hours and minutes stop
        // before they would carry into the next field.
        static constexpr vireo_uint32 LIMITS[WHOLE_COUNT] = {999999999U, 23U, 59U};
        // Weight of each field in minutes: 2 days, 3 hours and 4 minutes are 2 * 1440 + 3 * 60 + 4
        // = 3064. The type is 64-bit because the largest interval is 1439999999999 minutes, which
        // 32 bits cannot hold.
        static constexpr vireo_uint64 UNITS[WHOLE_COUNT] = {1440U, 60U, 1U};
        // One separator between neighbouring fields: a space after the days, a colon after the
        // hours.
        static constexpr char SEPARATORS[] = " :";
        static constexpr SupportErrorType INVALID_VALUE = VE_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE;

        // Writes FIELD_COUNT entries, so the caller's array needs room for three. The order must
        // match LIMITS and UNITS, and the sign is not part of it.
        static void Get(const ZUZDayMinuteInterval& in_value, vireo_uint32* out_fields)
        {
            out_fields[0] = in_value.m_day;
            out_fields[1] = in_value.m_hour;
            out_fields[2] = in_value.m_minute;
        }

        // Mirror of Get with the same order. It leaves m_isNegative alone, so whoever calls it has
        // to set the sign separately.
        static void Set(ZUZDayMinuteInterval& io_value, const vireo_uint32* in_fields)
        {
            io_value.m_day = in_fields[0];
            io_value.m_hour = in_fields[1];
            io_value.m_minute = in_fields[2];
        }
    };

    // Stores the fields and sign as given; the shared finishing step then works on the complete
    // object, so it has to come after the initializers.
    ZUZDayMinuteInterval::ZUZDayMinuteInterval(vireo_uint32 in_day, vireo_uint32 in_hour,
                                               vireo_uint32 in_minute, bool in_isNegative)
        : m_day(in_day), m_hour(in_hour), m_minute(in_minute), m_isNegative(in_isNegative)
    {
        IntervalCommon::FinishFieldConstruction(*this);
    }

    void ZUZDayMinuteInterval::FromSortKey(const unsigned char* in_sortkeyBuffer,
                                           vireo_uint32 in_length, bool in_validate)
    {
        // Reads what GetSortKey writes; the two must stay in step. The caller's in_validate choice
        // is passed on unchanged.
        IntervalCommon::ConstructFromSortKey(*this, in_sortkeyBuffer, in_length, in_validate);
    }

    // Delegates to the default constructor first, so Set starts from an initialized interval.
    ZUZDayMinuteInterval::ZUZDayMinuteInterval(const std::string& in_value, bool throwOnError)
        : ZUZDayMinuteInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZDayMinuteInterval::ZUZDayMinuteInterval(const vireo_wstring& in_value, bool throwOnError)
        : ZUZDayMinuteInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZDayMinuteInterval::ZUZDayMinuteInterval(const vireo_wstring& in_value,
                                               vireo_uint32 in_leadingFieldPrecision,
                                               bool throwOnError)
        : ZUZDayMinuteInterval()
    {
        // The lambda is needed to carry the leading precision into the narrow overload, as SetWide
        // itself supplies just the text and its length. It captures by reference, so it is valid
        // only during this call.
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length) {
                                    Set(in_text, in_length, in_leadingFieldPrecision, throwOnError);
                                });
    }

    void ZUZDayMinuteInterval::Set(const char* in_value, vireo_uint32 in_length,
                                   vireo_uint32 in_leadingFieldPrecision, bool throwOnError)
    {
        IntervalCommon::SetWhole(*this, in_value, in_length, in_leadingFieldPrecision,
                                 throwOnError);
    }

    void ZUZDayMinuteInterval::Set(const char* in_value, vireo_uint32 in_length, bool throwOnError)
    {
        // Without a given precision, the common default applies to the day field.
        Set(in_value, in_length, IntervalCommon::DEFAULT_LEADING_PRECISION, throwOnError);
    }

    void ZUZDayMinuteInterval::Set(const char* in_value, bool throwOnError)
    {
        // Has to come before strlen, which must not be given a null pointer.
        IntervalCommon::AssertText(in_value);
        Set(in_value, static_cast<vireo_uint32>(std::strlen(in_value)), throwOnError);
    }

    void ZUZDayMinuteInterval::Set(const std::string& in_value, bool throwOnError)
    {
        // Passes data and size, so the length does not depend on a terminating NUL and an embedded
        // NUL does not shorten the text.
        Set(in_value.data(), static_cast<vireo_uint32>(in_value.size()), throwOnError);
    }

    void ZUZDayMinuteInterval::Set(const vireo_wstring& in_value, bool throwOnError)
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length)
                                { Set(in_text, in_length, throwOnError); });
    }

    bool ZUZDayMinuteInterval::IsValid() const
    {
        return IntervalCommon::IsValid(*this);
    }

    bool ZUZDayMinuteInterval::Validate(vireo_uint32 in_day, vireo_uint32 in_hour,
                                        vireo_uint32 in_minute)
    {
        // The array must follow the layout order, because AreWholeFieldsValid sees positions and
        // no names. Separate values can thus be checked without building an interval.
        const vireo_uint32 fields[] = {in_day, in_hour, in_minute};
        return IntervalCommon::AreWholeFieldsValid<ZUZDayMinuteInterval>(fields);
    }

    void ZUZDayMinuteInterval::SetToInvalidValue()
    {
        IntervalCommon::SetToInvalidValue(*this);
    }

    std::string ZUZDayMinuteInterval::ToString() const
    {
        // An invalid interval raises an error here instead of being formatted.
        if (!IsValid())
        {
            IntervalCommon::ThrowInvalidOperation("TypedDataWrapper/ZUZDayMinuteInterval",
                                                  __LINE__);
        }
        // The 0 asks for no fraction digits, in line with HAS_FRACTION being false.
        return IntervalCommon::Format(*this, 0);
    }

    bool ZUZDayMinuteInterval::operator==(const ZUZDayMinuteInterval& in_other) const
    {
        // The six comparison operators test the sign of the same Compare result, so they agree
        // with each other; a change of ordering belongs in Compare.
        return IntervalCommon::Compare(*this, in_other) == 0;
    }

    bool ZUZDayMinuteInterval::operator!=(const ZUZDayMinuteInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) != 0;
    }

    bool ZUZDayMinuteInterval::operator<(const ZUZDayMinuteInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) < 0;
    }

    bool ZUZDayMinuteInterval::operator<=(const ZUZDayMinuteInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) <= 0;
    }

    bool ZUZDayMinuteInterval::operator>(const ZUZDayMinuteInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) > 0;
    }

    bool ZUZDayMinuteInterval::operator>=(const ZUZDayMinuteInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) >= 0;
    }

    vireo_uint32 ZUZDayMinuteInterval::GetSortKey(unsigned char* io_buffer,
                                                  vireo_uint32 in_length) const
    {
        return IntervalCommon::GetSortKey(*this, io_buffer, in_length);
    }

    // Hashes the interval found at in_data, not this object, whose own fields play no part in the
    // result.
    vireo_uint64 ZUZDayMinuteInterval::Hash(const void* in_data, vireo_uint32 in_seed) const
    {
        return IntervalCommon::Hash<ZUZDayMinuteInterval>(in_data, in_seed);
    }

    // Flips the sign in place and returns this same object, so -x also changes x. Copy the
    // interval first when the old value is still needed.
    ZUZDayMinuteInterval& ZUZDayMinuteInterval::operator-()
    {
        m_isNegative = !m_isNegative;
        return *this;
    }

    ZUZDayMinuteInterval ZUZDayMinuteInterval::operator+(const ZUZDayMinuteInterval& in_other) const
    {
        // The last argument selects subtraction, so operator+ and operator- share one routine:
        // false adds, true subtracts.
        return IntervalArithmetic::Add(*this, in_other, false);
    }

    ZUZDayMinuteInterval ZUZDayMinuteInterval::operator-(const ZUZDayMinuteInterval& in_other) const
    {
        return IntervalArithmetic::Add(*this, in_other, true);
    }

    ZUZDayMinuteInterval& ZUZDayMinuteInterval::operator+=(const ZUZDayMinuteInterval& in_other)
    {
        IntervalArithmetic::AddInPlace(*this, in_other);
        return *this;
    }

    ZUZDayMinuteInterval ZUZDayMinuteInterval::Multiply(vireo_int64 in_factor) const
    {
        // Splits the factor into a magnitude and a sign, so -3 goes in as 3 with true. Signed and
        // unsigned factors then share one routine.
        return IntervalArithmetic::Multiply(*this, IntervalArithmetic::Magnitude(in_factor),
                                            in_factor < 0);
    }

    ZUZDayMinuteInterval ZUZDayMinuteInterval::Multiply(vireo_uint64 in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor, false);
    }

    ZUZDayMinuteInterval ZUZDayMinuteInterval::Multiply(double in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor);
    }

    ZUZDayMinuteInterval ZUZDayMinuteInterval::Divide(vireo_int64 in_divisor) const
    {
        // Same split as in Multiply: a divisor of -4 becomes 4 with true.
        return IntervalArithmetic::Divide(*this, IntervalArithmetic::Magnitude(in_divisor),
                                          in_divisor < 0);
    }

    ZUZDayMinuteInterval ZUZDayMinuteInterval::Divide(vireo_uint64 in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor, false);
    }

    ZUZDayMinuteInterval ZUZDayMinuteInterval::Divide(double in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor);
    }

    ZUZDayMinuteInterval ZUZDayMinuteInterval::operator*(const ZUZExactNumericType& in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor);
    }

    ZUZDayMinuteInterval
    ZUZDayMinuteInterval::operator/(const ZUZExactNumericType& in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor);
    }
}
}
