/*
 * Gives an interval of whole seconds, a fraction and a separate sign flag its text, sort key,
 * comparison, hash and arithmetic operations by forwarding them to shared helpers. The layout
 * specialization is the bridge: it lets generic code move the two numeric members through a plain
 * array without knowing the class. Text arrives through the constructors or Set overloads and ends
 * in IntervalCommon::SetSeconds, wide text passing through SetWide first. Arithmetic goes to
 * IntervalArithmetic and comes back as a new interval, while Set, FromSortKey, SetToInvalidValue
 * and unary minus change the object itself.
 */
#include "Support/ZUZSecondInterval.h"

#include "IntervalArithmetic.h"
#include "IntervalCommon.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // Compile-time description of the interval for the shared templates. It has to stand ahead of
    // the member functions below, because a specialization must be declared before the first use
    // that would instantiate it.
    template <>
    struct IntervalLayout<ZUZSecondInterval>
    {
        static constexpr vireo_uint32 WHOLE_COUNT = 1;
        // One more than WHOLE_COUNT, because the fraction takes a slot after the whole field.
        // Arrays handed to Get and Set therefore need two elements, while LIMITS and UNITS cover
        // the whole field alone.
        static constexpr vireo_uint32 FIELD_COUNT = 2;
        static constexpr bool HAS_FRACTION = true;
        static constexpr vireo_uint32 LIMITS[WHOLE_COUNT] = {999999999U};
        static constexpr vireo_uint64 UNITS[WHOLE_COUNT] = {1U};
        static constexpr char SEPARATORS[] = ".";
        static constexpr SupportErrorType INVALID_VALUE = VE_ERR_INVALID_SECOND_INTERVAL_VALUE;

        // The sign is not part of the array, so code that needs it must read m_isNegative from the
        // interval.
        static void Get(const ZUZSecondInterval& in_value, vireo_uint32* out_fields)
        {
            out_fields[0] = in_value.m_second;
            out_fields[1] = in_value.m_fraction;
        }

        // Must keep the same slot order as Get, or seconds and fraction would change places on a
        // round trip. The sign is left as it was, so a caller that changes it has to do so
        // separately.
        static void Set(ZUZSecondInterval& io_value, const vireo_uint32* in_fields)
        {
            io_value.m_second = in_fields[0];
            io_value.m_fraction = in_fields[1];
        }
    };

    ZUZSecondInterval::ZUZSecondInterval(vireo_uint32 in_second, vireo_uint32 in_fraction,
                                         bool in_isNegative)
        : m_second(in_second), m_fraction(in_fraction), m_isNegative(in_isNegative)
    {
        // Runs in the body, once all three members hold the caller's values, because the helper
        // receives the finished object and not the separate arguments.
        IntervalCommon::FinishFieldConstruction(*this);
    }

    void ZUZSecondInterval::FromSortKey(const unsigned char* in_sortkeyBuffer,
                                        vireo_uint32 in_length, bool in_validate)
    {
        // Always checked: the engine, the only reader, always asks for it.
        (void)in_validate;
        IntervalCommon::ConstructFromSortKey(*this, in_sortkeyBuffer, in_length, true);
    }

    // Delegating to the default constructor first means Set starts from an initialized object, not
    // from indeterminate members.
    ZUZSecondInterval::ZUZSecondInterval(const std::string& in_value, bool throwOnError)
        : ZUZSecondInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZSecondInterval::ZUZSecondInterval(const vireo_wstring& in_value, bool throwOnError)
        : ZUZSecondInterval()
    {
        Set(in_value, throwOnError);
    }

    // Takes the same wide-text route as the plain constructor, but the callback picks the Set
    // overload with explicit precisions. The lambda captures the parameters by reference, so it
    // may be used only while this constructor is running.
    ZUZSecondInterval::ZUZSecondInterval(const vireo_wstring& in_value,
                                         vireo_uint32 in_leadingPrecision,
                                         vireo_uint32 in_fractionalPrecision, bool throwOnError)
        : ZUZSecondInterval()
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length) {
                                    Set(in_text, in_length, in_leadingPrecision,
                                        in_fractionalPrecision, throwOnError);
                                });
    }

    void ZUZSecondInterval::Set(const char* in_value, vireo_uint32 in_length, bool throwOnError)
    {
        // The two null pointers stand for precisions the caller did not give; the overload below
        // passes addresses instead. That keeps an omitted precision distinct from an explicit
        // precision of 0.
        IntervalCommon::SetSeconds(*this, in_value, in_length, 0, nullptr, nullptr, throwOnError);
    }

    void ZUZSecondInterval::Set(const char* in_value, vireo_uint32 in_length,
                                vireo_uint32 in_leadingPrecision,
                                vireo_uint32 in_fractionalPrecision, bool throwOnError)
    {
        // These addresses point at by-value parameters and are good only until this call returns.
        IntervalCommon::SetSeconds(*this, in_value, in_length, 0, &in_leadingPrecision,
                                   &in_fractionalPrecision, throwOnError);
    }

    void ZUZSecondInterval::Set(const char* in_value, bool throwOnError)
    {
        // Has to come before strlen, which needs a valid null-terminated string and has undefined
        // behaviour on a null pointer.
        IntervalCommon::AssertText(in_value);
        Set(in_value, static_cast<vireo_uint32>(std::strlen(in_value)), throwOnError);
    }

    void ZUZSecondInterval::Set(const std::string& in_value, bool throwOnError)
    {
        // Passing data and size avoids a search for a terminator, so a null character inside the
        // string does not shorten the text handed on.
        Set(in_value.data(), static_cast<vireo_uint32>(in_value.size()), throwOnError);
    }

    void ZUZSecondInterval::Set(const vireo_wstring& in_value, bool throwOnError)
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length)
                                { Set(in_text, in_length, throwOnError); });
    }

    bool ZUZSecondInterval::IsValid() const
    {
        return IntervalCommon::IsValid(*this);
    }

    // Tests loose field values without building an interval, so the sign plays no part. The array
    // follows the slot order of the layout. The fraction has its own inclusive bound:
    // MAX_VALID_FRACTION itself passes and one more fails.
    bool ZUZSecondInterval::Validate(vireo_uint32 in_second, vireo_uint32 in_fraction)
    {
        const vireo_uint32 fields[] = {in_second, in_fraction};
        return IntervalCommon::AreWholeFieldsValid<ZUZSecondInterval>(fields) &&
               (in_fraction <= IntervalCommon::MAX_VALID_FRACTION);
    }

    void ZUZSecondInterval::SetToInvalidValue()
    {
        IntervalCommon::SetToInvalidValue(*this);
    }

    std::string ZUZSecondInterval::ToString(vireo_uint16 in_precision,
                                            bool in_keepZeroFraction) const
    {
        return IntervalCommon::FormatChecked(*this, in_precision, in_keepZeroFraction,
                                             "TypedDataWrapper/ZUZSecondInterval", __LINE__);
    }

    std::string ZUZSecondInterval::ToString() const
    {
        // A zero fraction asks for precision 0 without consulting DecimalDigits.
        const vireo_uint16 digits =
            (0 == m_fraction)
                ? 0
                : static_cast<vireo_uint16>(IntervalCommon::DecimalDigits(m_fraction));
        return ToString(digits, false);
    }

    // This and the five operators below test the sign of the same Compare result, which keeps them
    // consistent with one another. A change to the ordering belongs in Compare, not in a single
    // operator.
    bool ZUZSecondInterval::operator==(const ZUZSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) == 0;
    }

    bool ZUZSecondInterval::operator!=(const ZUZSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) != 0;
    }

    bool ZUZSecondInterval::operator<(const ZUZSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) < 0;
    }

    bool ZUZSecondInterval::operator<=(const ZUZSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) <= 0;
    }

    bool ZUZSecondInterval::operator>(const ZUZSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) > 0;
    }

    bool ZUZSecondInterval::operator>=(const ZUZSecondInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) >= 0;
    }

    // Counterpart of FromSortKey. Both directions leave the key format to IntervalCommon, so a
    // change to it must cover writing and reading together.
    vireo_uint32 ZUZSecondInterval::GetSortKey(unsigned char* io_buffer,
                                               vireo_uint32 in_length) const
    {
        return IntervalCommon::GetSortKey(*this, io_buffer, in_length);
    }

    // Hashes the data behind in_data, not this object: the members are never read, and the
    // interval it is called on does not affect the result.
    vireo_uint64 ZUZSecondInterval::Hash(const void* in_data, vireo_uint32 in_seed) const
    {
        return IntervalCommon::Hash<ZUZSecondInterval>(in_data, in_seed);
    }

    // Negates in place and returns the same object, so after y = -x both x and y have the flipped
    // sign. Copy first if the original must survive. A second call restores the sign.
    ZUZSecondInterval& ZUZSecondInterval::operator-()
    {
        m_isNegative = !m_isNegative;
        return *this;
    }

    ZUZSecondInterval ZUZSecondInterval::Add(const ZUZSecondInterval& in_other,
                                             vireo_int16 in_precision) const
    {
        // The flag selects the operation: false adds and true, as in Subtract, takes in_other
        // away. Both share one routine and leave the operands unchanged.
        return IntervalArithmetic::AddFracSecs(*this, in_other, false, in_precision);
    }

    ZUZSecondInterval ZUZSecondInterval::Subtract(const ZUZSecondInterval& in_other,
                                                  vireo_int16 in_precision) const
    {
        return IntervalArithmetic::AddFracSecs(*this, in_other, true, in_precision);
    }

    ZUZSecondInterval ZUZSecondInterval::DoMultiply(vireo_int64 in_factor,
                                                    vireo_int16 in_precision) const
    {
        // Splits the signed factor into magnitude and sign, so signed and unsigned factors share
        // one routine. For example, -3 is passed as 3 with true, and 3 as 3 with false.
        return IntervalArithmetic::DoMultiply(*this, IntervalArithmetic::Magnitude(in_factor),
                                              in_factor < 0, in_precision);
    }

    ZUZSecondInterval ZUZSecondInterval::DoMultiply(vireo_uint64 in_factor,
                                                    vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoMultiply(*this, in_factor, false, in_precision);
    }

    ZUZSecondInterval ZUZSecondInterval::DoMultiply(double in_factor,
                                                    vireo_int16 in_precision) const
    {
        // No split here: a double carries its own sign into the overload that takes it whole.
        return IntervalArithmetic::DoMultiply(*this, in_factor, in_precision);
    }

    ZUZSecondInterval ZUZSecondInterval::DoDivide(vireo_int64 in_divisor,
                                                  vireo_int16 in_precision) const
    {
        // Same split as for multiplication: a divisor of -4 is passed as 4 with true.
        return IntervalArithmetic::DoDivide(*this, IntervalArithmetic::Magnitude(in_divisor),
                                            in_divisor < 0, in_precision);
    }

    ZUZSecondInterval ZUZSecondInterval::DoDivide(vireo_uint64 in_divisor,
                                                  vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoDivide(*this, in_divisor, false, in_precision);
    }

    ZUZSecondInterval ZUZSecondInterval::DoDivide(double in_divisor, vireo_int16 in_precision) const
    {
        return IntervalArithmetic::DoDivide(*this, in_divisor, in_precision);
    }

    ZUZSecondInterval ZUZSecondInterval::Multiply(const ZUZExactNumericType& in_factor,
                                                  vireo_int16 in_precision) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor, in_precision);
    }

    ZUZSecondInterval ZUZSecondInterval::Divide(const ZUZExactNumericType& in_divisor,
                                                vireo_int16 in_precision) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor, in_precision);
    }
}
}
