/*
 * Implements an interval of days, hours, minutes, seconds and a fraction of a second, with a
 * separate sign. The layout struct gives the order, limits and weights of the fields, and the
 * methods pass the work to IntervalCommon and IntervalArithmetic. Text input ends in SetSeconds,
 * with or without explicit precisions, and wide text is narrowed by SetWide on the way. Arithmetic
 * differs from that of an interval without a fraction in that a precision travels with each
 * operation down to the shared routine.
 */
#include "Support/ZUZDaySecondInterval.h"

#include "IntervalArithmetic.h"
#include "IntervalCommon.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // Describes this interval to code that handles fields by index. It must be declared before the
    // first use that would instantiate the general template, so it comes before the methods.
    template <>
    struct IntervalLayout<ZUZDaySecondInterval>
    {
        // Four whole fields plus the fraction make five. The fraction has index 4, just past the
        // end of LIMITS and UNITS, so loops over those two arrays must stop at WHOLE_COUNT.
        static constexpr vireo_uint32 WHOLE_COUNT = 4;
        static constexpr vireo_uint32 FIELD_COUNT = 5;
        static constexpr bool HAS_FRACTION = true;
        // Highest day, hour, minute and second. The fraction has no entry here and is checked
        // separately in Validate.
        static constexpr vireo_uint32 LIMITS[WHOLE_COUNT] = {999999999U, 23U, 59U, 59U};
        // Weight of each whole field in seconds: 1 day, 2 hours, 3 minutes and 4 seconds are 86400
        // + 7200 + 180 + 4 = 93784. The fraction is smaller than the last unit and so has no
        // weight here.
        static constexpr vireo_uint64 UNITS[WHOLE_COUNT] = {86400U, 3600U, 60U, 1U};
        // Four separators for five fields: space, colon, colon, and a point in front of the
        // fraction.
        static constexpr char SEPARATORS[] = " ::.";
        static constexpr SupportErrorType INVALID_VALUE = VE_ERR_INVALID_DAYSECOND_INTERVAL_VALUE;

        // Writes FIELD_COUNT entries, so the array needs room for five, fraction included. The
        // sign is not among them.
        static void Get(const ZUZDaySecondInterval& in_value, vireo_uint32* out_fields)
        {
            out_fields[0] = in_value.m_day;
            out_fields[1] = in_value.m_hour;
            out_fields[2] = in_value.m_minute;
            out_fields[3] = in_value.m_second;
            out_fields[4] = in_value.m_fraction;
        }

        // Takes the fields in the order Get writes them and leaves m_isNegative unchanged.
        static void Set(ZUZDaySecondInterval& io_value, const vireo_uint32* in_fields)
        {
            io_value.m_day = in_fields[0];
            io_value.m_hour = in_fields[1];
            io_value.m_minute = in_fields[2];
            io_value.m_second = in_fields[3];
            io_value.m_fraction = in_fields[4];
        }
    };

    // Keeps the fields as given and lets the shared finishing step run on the complete object.
    ZUZDaySecondInterval::ZUZDaySecondInterval(vireo_uint32 in_day, vireo_uint32 in_hour,
                                               vireo_uint32 in_minute, vireo_uint32 in_second,
                                               vireo_uint32 in_fraction, bool in_isNegative)
        : m_day(in_day), m_hour(in_hour), m_minute(in_minute), m_second(in_second),
          m_fraction(in_fraction), m_isNegative(in_isNegative)
    {
        IntervalCommon::FinishFieldConstruction(*this);
    }

    void ZUZDaySecondInterval::FromSortKey(const unsigned char* in_sortkeyBuffer,
                                           vireo_uint32 in_length, bool in_validate)
    {
        // Always checked: the engine, the only reader, always asks for it.
        (void)in_validate;
        IntervalCommon::ConstructFromSortKey(*this, in_sortkeyBuffer, in_length, true);
    }

    // The default constructor runs first, so Set starts from initialized fields.
    ZUZDaySecondInterval::ZUZDaySecondInterval(const std::string& in_value, bool throwOnError)
        : ZUZDaySecondInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZDaySecondInterval::ZUZDaySecondInterval(const vireo_wstring& in_value, bool throwOnError)
        : ZUZDaySecondInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZDaySecondInterval::ZUZDaySecondInterval(const vireo_wstring& in_value,
                                               vireo_uint32 in_leadingPrecision,
                                               vireo_uint32 in_fractionalPrecision,
                                               bool throwOnError)
        : ZUZDaySecondInterval()
    {
        // The lambda adds both precisions to the text that SetWide hands back and so selects the
        // five-argument Set. It refers to this call's parameters and must not outlive it.
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length) {
                                    Set(in_text, in_length, in_leadingPrecision,
                                        in_fractionalPrecision, throwOnError);
                                });
    }

    void ZUZDaySecondInterval::Set(const char* in_value, vireo_uint32 in_length, bool throwOnError)
    {
        // No precisions are given here, which the two null pointers express; a 0 could not, since
        // it is a value the other overload may pass.
        IntervalCommon::SetSeconds(*this, in_value, in_length, 4, nullptr, nullptr, throwOnError);
    }

    void ZUZDaySecondInterval::Set(const char* in_value, vireo_uint32 in_length,
                                   vireo_uint32 in_leadingPrecision,
                                   vireo_uint32 in_fractionalPrecision, bool throwOnError)
    {
        // Passes the addresses of its own parameters, which are valid only until this call
        // returns.
        IntervalCommon::SetSeconds(*this, in_value, in_length, 3, &in_leadingPrecision,
                                   &in_fractionalPrecision, throwOnError);
    }

    void ZUZDaySecondInterval::Set(const char* in_value, bool throwOnError)
    {
        // Must precede strlen, which needs a real, terminated string.
        IntervalCommon::AssertText(in_value);
        Set(in_value, static_cast<vireo_uint32>(std::strlen(in_value)), throwOnError);
    }

    void ZUZDaySecondInterval::Set(const std::string& in_value, bool throwOnError)
    {
        // Uses the stored size, so a NUL inside the string does not end the text early.
        Set(in_value.data(), static_cast<vireo_uint32>(in_value.size()), throwOnError);
    }

    void ZUZDaySecondInterval::Set(const vireo_wstring& in_value, bool throwOnError)
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length)
                                { Set(in_text, in_length, throwOnError); });
    }

    bool ZUZDaySecondInterval::IsValid() const
    {
        return IntervalCommon::IsValid(*this);
    }

    bool ZUZDaySecondInterval::Validate(vireo_uint32 in_day, vireo_uint32 in_hour,
                                        vireo_uint32 in_minute, vireo_uint32 in_second,
                                        vireo_uint32 in_fraction)
    {
        // Holds all five fields in layout order, though the limits cover the first four.
        const vireo_uint32 fields[] = {in_day, in_hour, in_minute, in_second, in_fraction};
        // The whole fields are checked against the layout, then the fraction against its own
        // maximum. Both must hold, and a bad whole field already settles the answer.
        return IntervalCommon::AreWholeFieldsValid<ZUZDaySecondInterval>(fields) &&
               (in_fraction <= IntervalCommon::MAX_VALID_FRACTION);
    }

    void ZUZDaySecondInterval::SetToInvalidValue()
    {
        IntervalCommon::SetToInvalidValue(*this);
    }

    std::string ZUZDaySecondInterval::ToString(vireo_uint16 in_precision,
                                               bool in_keepZeroFraction) const
    {
        // The name and line go along for the error report, so this call has no separate IsValid
        // test in front of it.
        return IntervalCommon::FormatChecked(*this, in_precision, in_keepZeroFraction,
                                             "TypedDataWrapper/ZUZDaySecondInterval", __LINE__);
    }

    std::string ZUZDaySecondInterval::ToString() const
    {
        // Takes the precision from the digit count of the stored fraction. Zero is handled apart
        // and asks for precision 0.
        const vireo_uint16 digits =
            (0 == m_fraction)
                ? 0
                : static_cast<vireo_uint16>(IntervalCommon::DecimalDigits(m_fraction));
        // The false means that a zero fraction is not to be kept in the text.
        return ToString(digits, false);
    }

    bool ZUZDaySecondInterval::operator==(const ZUZDaySecondInterval& in_other) const
    {
        // All six comparison operators read the sign of one Compare result, which keeps them
        // consistent with each other.
        return IntervalCommon::Compare(*this, in_other) == 0;
    }

    bool ZUZDaySecondInterval::operator!=(const ZUZDaySecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) != 0;
    }

    bool ZUZDaySecondInterval::operator<(const ZUZDaySecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) < 0;
    }

    bool ZUZDaySecondInterval::operator<=(const ZUZDaySecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) <= 0;
    }

    bool ZUZDaySecondInterval::operator>(const ZUZDaySecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) > 0;
    }

    bool ZUZDaySecondInterval::operator>=(const ZUZDaySecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) >= 0;
    }

    vireo_uint32 ZUZDaySecondInterval::GetSortKey(unsigned char* io_buffer,
                                                  vireo_uint32 in_length) const
    {
        // Counterpart of FromSortKey, so a change of the key format has to cover both directions.
        return IntervalCommon::GetSortKey(*this, io_buffer, in_length);
    }

    vireo_uint64 ZUZDaySecondInterval::Hash(const void* in_data, vireo_uint32 in_seed) const
    {
        // The interval hashed is the one at in_data; the fields of this object are not used.
        return IntervalCommon::Hash<ZUZDaySecondInterval>(in_data, in_seed);
    }

    // Changes this object and returns a reference to it, so -x leaves x negated as well.
    ZUZDaySecondInterval& ZUZDaySecondInterval::operator-()
    {
        m_isNegative = !m_isNegative;
        return *this;
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::Add(const ZUZDaySecondInterval& in_other,
                                                   vireo_int16 in_precision) const
    {
        // Add and Subtract use the same routine and differ just in the flag: false adds, true
        // subtracts. The precision is passed on unchanged.
        return IntervalArithmetic::AddFracSecs(*this, in_other, false, in_precision);
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::Subtract(const ZUZDaySecondInterval& in_other,
                                                        vireo_int16 in_precision) const
    {
        return IntervalArithmetic::AddFracSecs(*this, in_other, true, in_precision);
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::DoMultiply(vireo_int64 in_factor,
                                                          vireo_int16 in_precision) const
    {
        // The factor is split into magnitude and sign, so -2 is passed as 2 with true, and the
        // signed and unsigned overloads share one routine.
        return IntervalArithmetic::DoMultiply(*this, IntervalArithmetic::Magnitude(in_factor),
                                              in_factor < 0, in_precision);
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::DoMultiply(vireo_uint64 in_factor,
                                                          vireo_int16 in_precision) const
    {
        // An unsigned factor is its own magnitude and cannot be negative, hence the constant
        // false.
        return IntervalArithmetic::DoMultiply(*this, in_factor, false, in_precision);
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::DoMultiply(double in_factor,
                                                          vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoMultiply(*this, in_factor, in_precision);
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::DoDivide(vireo_int64 in_divisor,
                                                        vireo_int16 in_precision) const
    {
        // Splits the divisor as DoMultiply splits its factor: -5 becomes 5 with true.
        return IntervalArithmetic::DoDivide(*this, IntervalArithmetic::Magnitude(in_divisor),
                                            in_divisor < 0, in_precision);
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::DoDivide(vireo_uint64 in_divisor,
                                                        vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoDivide(*this, in_divisor, false, in_precision);
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::DoDivide(double in_divisor,
                                                        vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoDivide(*this, in_divisor, in_precision);
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::Multiply(const ZUZExactNumericType& in_factor,
                                                        vireo_int16 in_precision) const
    {
        // An exact numeric factor goes in whole, with its own sign and scale, instead of being
        // turned into a double first.
        return IntervalArithmetic::Multiply(*this, in_factor, in_precision);
    }

    ZUZDaySecondInterval ZUZDaySecondInterval::Divide(const ZUZExactNumericType& in_divisor,
                                                      vireo_int16 in_precision) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor, in_precision);
    }
}
}
