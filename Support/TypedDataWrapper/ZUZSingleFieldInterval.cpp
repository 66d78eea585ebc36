/*
 * Implements an interval that holds one unsigned whole number and a separate sign flag. Parsing,
 * sort keys, comparison and hashing go through IntervalCommon by way of the layout specialization,
 * but most of the arithmetic is worked out here. The operations compute a magnitude and a sign
 * apart, then let IntervalArithmetic build the result. Multiplication reports an invalid interval
 * as overflow, whereas division tests for a zero divisor first and then hands an invalid interval
 * back unchanged.
 */
#include "Support/ZUZSingleFieldInterval.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "IntervalArithmetic.h"
#include "IntervalCommon.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // Describes the single field to the shared templates and must be declared before the members
    // that instantiate them. With no fraction, FIELD_COUNT equals WHOLE_COUNT, so Get and Set may
    // touch only element 0 of the array.
    template <>
    struct IntervalLayout<ZUZSingleFieldInterval>
    {
        static constexpr vireo_uint32 WHOLE_COUNT = 1;
        static constexpr vireo_uint32 FIELD_COUNT = 1;
        static constexpr bool HAS_FRACTION = false;
        static constexpr vireo_uint32 LIMITS[WHOLE_COUNT] = {999999999U};
        static constexpr vireo_uint64 UNITS[WHOLE_COUNT] = {1U};
        static constexpr char SEPARATORS[] = "";
        static constexpr SupportErrorType INVALID_VALUE =
            VE_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE;

        static void Get(const ZUZSingleFieldInterval& in_value, vireo_uint32* out_fields)
        {
            out_fields[0] = in_value.m_value;
        }

        // Leaves m_isNegative alone; the sign travels outside the field array.
        static void Set(ZUZSingleFieldInterval& io_value, const vireo_uint32* in_fields)
        {
            io_value.m_value = in_fields[0];
        }
    };

    ZUZSingleFieldInterval::ZUZSingleFieldInterval(vireo_uint32 in_value, bool in_isNegative)
        : m_value(in_value), m_isNegative(in_isNegative)
    {
        IntervalCommon::FinishFieldConstruction(*this);
    }

    // The caller's in_validate is passed through, so it decides whether validation is requested.
    void ZUZSingleFieldInterval::FromSortKey(const unsigned char* in_sortkeyBuffer,
                                             vireo_uint32 in_length, bool in_validate)
    {
        IntervalCommon::ConstructFromSortKey(*this, in_sortkeyBuffer, in_length, in_validate);
    }

    ZUZSingleFieldInterval::ZUZSingleFieldInterval(const std::string& in_value, bool throwOnError)
        : ZUZSingleFieldInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZSingleFieldInterval::ZUZSingleFieldInterval(const vireo_wstring& in_value, bool throwOnError)
        : ZUZSingleFieldInterval()
    {
        Set(in_value, throwOnError);
    }

    // The callback calls the Set overload that takes a precision directly, bypassing the default
    // used by the other text constructors. Its captures are references, valid only during this
    // call.
    ZUZSingleFieldInterval::ZUZSingleFieldInterval(const vireo_wstring& in_value,
                                                   vireo_uint32 in_leadingFieldPrecision,
                                                   bool throwOnError)
        : ZUZSingleFieldInterval()
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length) {
                                    Set(in_text, in_length, in_leadingFieldPrecision, throwOnError);
                                });
    }

    // The other Set overloads lead here once they have narrow text, a length and a precision.
    void ZUZSingleFieldInterval::Set(const char* in_value, vireo_uint32 in_length,
                                     vireo_uint32 in_leadingFieldPrecision, bool throwOnError)
    {
        IntervalCommon::SetWhole(*this, in_value, in_length, in_leadingFieldPrecision,
                                 throwOnError);
    }

    void ZUZSingleFieldInterval::Set(const char* in_value, vireo_uint32 in_length,
                                     bool throwOnError)
    {
        // Supplies the default leading precision, which therefore also applies to the string,
        // wide-string and null-terminated overloads below, since they all route through this one.
        Set(in_value, in_length, IntervalCommon::DEFAULT_LEADING_PRECISION, throwOnError);
    }

    void ZUZSingleFieldInterval::Set(const char* in_value, bool throwOnError)
    {
        // Must precede strlen, whose behaviour on a null pointer is undefined.
        IntervalCommon::AssertText(in_value);
        Set(in_value, static_cast<vireo_uint32>(std::strlen(in_value)), throwOnError);
    }

    void ZUZSingleFieldInterval::Set(const std::string& in_value, bool throwOnError)
    {
        Set(in_value.data(), static_cast<vireo_uint32>(in_value.size()), throwOnError);
    }

    void ZUZSingleFieldInterval::Set(const vireo_wstring& in_value, bool throwOnError)
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length)
                                { Set(in_text, in_length, throwOnError); });
    }

    bool ZUZSingleFieldInterval::IsValid() const
    {
        return IntervalCommon::IsValid(*this);
    }

    bool ZUZSingleFieldInterval::Validate(vireo_uint32 in_value)
    {
        const vireo_uint32 fields[] = {in_value};
        return IntervalCommon::AreWholeFieldsValid<ZUZSingleFieldInterval>(fields);
    }

    void ZUZSingleFieldInterval::SetToInvalidValue()
    {
        IntervalCommon::SetToInvalidValue(*this);
    }

    std::string ZUZSingleFieldInterval::ToString() const
    {
        // Checked first so that Format is not asked to print an invalid value as if it were an
        // ordinary number.
        if (!IsValid())
        {
            IntervalCommon::ThrowInvalidOperation("TypedDataWrapper/ZUZSingleFieldInterval",
                                                  __LINE__);
        }
        return IntervalCommon::Format(*this, 0);
    }

    bool ZUZSingleFieldInterval::operator==(const ZUZSingleFieldInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) == 0;
    }

    bool ZUZSingleFieldInterval::operator!=(const ZUZSingleFieldInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) != 0;
    }

    bool ZUZSingleFieldInterval::operator<(const ZUZSingleFieldInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) < 0;
    }

    bool ZUZSingleFieldInterval::operator<=(const ZUZSingleFieldInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) <= 0;
    }

    bool ZUZSingleFieldInterval::operator>(const ZUZSingleFieldInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) > 0;
    }

    bool ZUZSingleFieldInterval::operator>=(const ZUZSingleFieldInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) >= 0;
    }

    vireo_uint32 ZUZSingleFieldInterval::GetSortKey(unsigned char* io_buffer,
                                                    vireo_uint32 in_length) const
    {
        return IntervalCommon::GetSortKey(*this, io_buffer, in_length);
    }

    // Works on in_data alone; the value and sign of the object it is called on are not read.
    vireo_uint64 ZUZSingleFieldInterval::Hash(const void* in_data, vireo_uint32 in_seed) const
    {
        return IntervalCommon::Hash<ZUZSingleFieldInterval>(in_data, in_seed);
    }

    // Flips the sign of this object and returns a reference to it, so the operand itself changes.
    // The binary operator- further down leaves both operands alone.
    ZUZSingleFieldInterval& ZUZSingleFieldInterval::operator-()
    {
        m_isNegative = !m_isNegative;
        return *this;
    }

    // Signed values for the sum: magnitudes below 2^32 never wrap 64 bits.
    namespace
    {
        vireo_int64 SingleFieldSigned(const ZUZSingleFieldInterval& in_value)
        {
            // Widened to signed 64 bits before negation. Negating the unsigned 32-bit member
            // directly would wrap, turning 5 into 4294967291 instead of -5.
            const vireo_int64 magnitude = in_value.m_value;
            return in_value.m_isNegative ? -magnitude : magnitude;
        }

        // The callers go straight on to the division after this call, so it must not return.
        void ThrowSingleFieldDivisionByZero(const char* in_what)
        {
            VIREO_THROW(std::runtime_error(in_what));
        }

        // V x M within the limit, tested before multiplying so nothing wraps.
        bool SingleFieldProductFits(vireo_uint32 in_value, vireo_uint64 in_factor)
        {
            // Handled apart because the test below divides by in_value. The factor is still held
            // to the limit, so a zero interval does not accept an arbitrarily large one.
            if (0 == in_value)
            {
                return in_factor <= IntervalCommon::MAX_LEADING_FIELD;
            }
            // The quotient test comes first and short-circuits, so the multiplication runs only
            // when it cannot wrap. With a limit of 999999999 and a value of 4, the quotient is
            // 249999999: that factor passes with a product of 999999996, and 250000000 is refused.
            return (in_factor <= IntervalCommon::MAX_LEADING_FIELD / in_value) &&
                   (in_value * in_factor <= IntervalCommon::MAX_LEADING_FIELD);
        }
    }

    ZUZSingleFieldInterval
    ZUZSingleFieldInterval::operator+(const ZUZSingleFieldInterval& in_other) const
    {
        // Adding signed values covers mixed signs without separate cases. For 3 and -5 the sum is
        // -2, passed on as magnitude 2 with the negative flag set; 5 and -5 give 0 with the flag
        // clear.
        const vireo_int64 sum = SingleFieldSigned(*this) + SingleFieldSigned(in_other);
        return IntervalArithmetic::MakeChecked<ZUZSingleFieldInterval>(
            IntervalArithmetic::Magnitude(sum), 0, sum < 0);
    }

    ZUZSingleFieldInterval
    ZUZSingleFieldInterval::operator-(const ZUZSingleFieldInterval& in_other) const
    {
        // Order matters here: 3 minus 5 gives magnitude 2, negative, while 5 minus 3 gives
        // magnitude 2, positive.
        const vireo_int64 difference = SingleFieldSigned(*this) - SingleFieldSigned(in_other);
        return IntervalArithmetic::MakeChecked<ZUZSingleFieldInterval>(
            IntervalArithmetic::Magnitude(difference), 0, difference < 0);
    }

    ZUZSingleFieldInterval&
    ZUZSingleFieldInterval::operator+=(const ZUZSingleFieldInterval& in_other)
    {
        // The sum is complete before *this is overwritten, so adding an interval to itself works.
        // The result is built with Make, not with MakeChecked as in operator+, so the two need not
        // treat an out-of-range sum alike.
        const vireo_int64 sum = SingleFieldSigned(*this) + SingleFieldSigned(in_other);
        *this = IntervalArithmetic::Make<ZUZSingleFieldInterval>(IntervalArithmetic::Magnitude(sum),
                                                                 0, sum < 0);
        return *this;
    }

    ZUZSingleFieldInterval ZUZSingleFieldInterval::Multiply(vireo_int64 in_factor) const
    {
        // The lowest 64-bit value has no positive counterpart in its own type, so it is settled
        // before Magnitude is called. Times any nonzero value it is far beyond the limit; times
        // zero the answer is a default-constructed interval, whereas the unsigned overload would
        // refuse so large a factor.
        if (std::numeric_limits<vireo_int64>::min() == in_factor)
        {
            if (0 != m_value)
            {
                IntervalArithmetic::ThrowOverflow(L"*");
            }
            return ZUZSingleFieldInterval();
        }
        // The unsigned overload does the validity and range checks and throws on overflow, so
        // nothing needs testing again here.
        ZUZSingleFieldInterval result = Multiply(IntervalArithmetic::Magnitude(in_factor));
        // Replaces the sign set by the unsigned overload, which saw only the magnitude. For -4
        // times -3 that overload returns -12; both flags are true, so they compare equal and the
        // result becomes 12.
        result.m_isNegative = (m_isNegative != (in_factor < 0));
        return result;
    }

    ZUZSingleFieldInterval ZUZSingleFieldInterval::Multiply(vireo_uint64 in_factor) const
    {
        // Both tests come before the multiplication. An invalid interval is reported as overflow
        // and is not passed through, unlike in Divide.
        if (!IsValid() || !SingleFieldProductFits(m_value, in_factor))
        {
            IntervalArithmetic::ThrowOverflow(L"*");
        }
        return IntervalArithmetic::Make<ZUZSingleFieldInterval>(m_value * in_factor, 0,
                                                                m_isNegative);
    }

    ZUZSingleFieldInterval ZUZSingleFieldInterval::Multiply(double in_factor) const
    {
        double product = m_value * in_factor;
        // The sign must be recorded before fabs removes it. It reflects the factor alone, since
        // m_value is unsigned; the interval's own sign joins in at the return.
        const bool invert = product < 0;
        product = std::fabs(product);
        // The range test is written as a negated <= so that NaN, which fails every ordered
        // comparison, is refused as well. An infinite factor times a zero value yields NaN, for
        // instance.
        if (!std::isfinite(in_factor) || !IsValid() ||
            !(product <= IntervalCommon::MAX_LEADING_FIELD))
        {
            IntervalArithmetic::ThrowOverflow(L"*");
        }
        // The cast is reached only with a value in range and drops the fraction: 7 times -0.5
        // gives -3.5, which becomes magnitude 3 with the sign inverted.
        return IntervalArithmetic::Make<ZUZSingleFieldInterval>(static_cast<vireo_uint64>(product),
                                                                0, m_isNegative != invert);
    }

    ZUZSingleFieldInterval
    ZUZSingleFieldInterval::operator*(const ZUZExactNumericType& in_factor) const
    {
        ZUZExactNumericType product = in_factor * static_cast<unsigned long long>(m_value);
        bool isNegative = m_isNegative;
        // Moves the sign out of the product so that a magnitude remains to be read as unsigned.
        // The bare -product statement discards its result, so it depends on that operator changing
        // the object in place.
        if (!product.IsPositive())
        {
            isNegative = !isNegative;
            -product;
        }
        const vireo_uint32 value = product.GetUInt32();
        if (!IsValid() || (value > IntervalCommon::MAX_LEADING_FIELD))
        {
            IntervalArithmetic::ThrowOverflow(L"*");
        }
        return IntervalArithmetic::Make<ZUZSingleFieldInterval>(value, 0, isNegative);
    }

    ZUZSingleFieldInterval ZUZSingleFieldInterval::Divide(vireo_int64 in_divisor) const
    {
        // Tested before validity, so dividing an invalid interval by zero also throws.
        if (0 == in_divisor)
        {
            ThrowSingleFieldDivisionByZero(
                "ZUZSingleFieldInterval::Divide(vireo_int64): Division by zero!");
        }
        // An invalid interval is returned as it is, without dividing its stored value, so
        // invalidity carries through the calculation.
        if (!IsValid())
        {
            return *this;
        }
        // The lowest divisor is replaced by the largest positive value, one less than its true
        // magnitude. The result does not change: m_value is below 2^32, so the integer quotient is
        // 0 either way.
        const vireo_uint64 magnitude =
            (std::numeric_limits<vireo_int64>::min() == in_divisor)
                ? static_cast<vireo_uint64>(std::numeric_limits<vireo_int64>::max())
                : IntervalArithmetic::Magnitude(in_divisor);
        // Integer division drops the remainder and the sign is settled separately, so results
        // round toward zero: 7 divided by -2 gives 3 with the negative flag, that is -3.
        return IntervalArithmetic::Make<ZUZSingleFieldInterval>(m_value / magnitude, 0,
                                                                m_isNegative != (in_divisor < 0));
    }

    ZUZSingleFieldInterval ZUZSingleFieldInterval::Divide(vireo_uint64 in_divisor) const
    {
        if (0 == in_divisor)
        {
            ThrowSingleFieldDivisionByZero(
                "ZUZSingleFieldInterval::Divide(vireo_uint64): Division by zero!");
        }
        if (!IsValid())
        {
            return *this;
        }
        // An unsigned divisor cannot change the sign, so the interval keeps its own.
        return IntervalArithmetic::Make<ZUZSingleFieldInterval>(m_value / in_divisor, 0,
                                                                m_isNegative);
    }

    ZUZSingleFieldInterval ZUZSingleFieldInterval::Divide(double in_divisor) const
    {
        // Matches negative zero too. NaN compares unequal and falls to the next test.
        if (0.0 == in_divisor)
        {
            ThrowSingleFieldDivisionByZero(
                "ZUZSingleFieldInterval::Divide(vireo_double64): Division by zero!");
        }
        // Comes before the validity test, so an infinite or NaN divisor is reported as overflow
        // even for an invalid interval.
        if (!std::isfinite(in_divisor))
        {
            IntervalArithmetic::ThrowOverflow(L"/");
        }
        if (!IsValid())
        {
            return *this;
        }
        double quotient = m_value / in_divisor;
        const bool invert = quotient < 0;
        quotient = std::fabs(quotient);
        // The bound is one above the limit and exclusive because the later cast truncates: a
        // quotient half a unit over the limit still lands on it. Multiply(double) is stricter and
        // refuses such a product. Small divisors make this test necessary, as 5 divided by 0.001
        // is about 5000.
        if (!(quotient < IntervalCommon::MAX_LEADING_FIELD + 1.0))
        {
            IntervalArithmetic::ThrowOverflow(L"/");
        }
        // Converting a double outside the target's range is undefined, so the cast must stay
        // behind the range test.
        return IntervalArithmetic::Make<ZUZSingleFieldInterval>(static_cast<vireo_uint64>(quotient),
                                                                0, m_isNegative != invert);
    }

    ZUZSingleFieldInterval
    ZUZSingleFieldInterval::operator/(const ZUZExactNumericType& in_divisor) const
    {
        if (in_divisor.IsZero())
        {
            ThrowSingleFieldDivisionByZero(
                "ZUZSingleFieldInterval::operator/(const ZUZExactNumericType&): Division by zero!");
        }
        if (!IsValid())
        {
            return *this;
        }
        // The value is converted first so that the division is carried out in the exact numeric
        // type, not in integers or doubles.
        ZUZExactNumericType quotient = ZUZExactNumericType(m_value) / in_divisor;
        bool isNegative = m_isNegative;
        // Same in-place negation as in operator*: a quotient that is not positive flips the
        // interval's sign and is then read as a magnitude.
        if (!quotient.IsPositive())
        {
            isNegative = !isNegative;
            -quotient;
        }
        const ZUZSingleFieldInterval interval =
            IntervalArithmetic::Make<ZUZSingleFieldInterval>(quotient.GetUInt32(), 0, isNegative);
        VIREO_ASSERT_MSG(interval.IsValid(), "%s", "interval.IsValid()");
        return interval;
    }
}
}
