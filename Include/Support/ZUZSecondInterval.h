#ifndef VIREO_SUPPORT_ZUZSECONDINTERVAL_H
#define VIREO_SUPPORT_ZUZSECONDINTERVAL_H

#include <string>

#include "Support/VireoTypes.h"
#include "Support/ZUZIntervalDefns.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ZUZExactNumericType;

    // A SECOND interval.
    // m_fraction counts units of 10^-p seconds; p, the fractional-seconds
    // precision, is not held here: the holder's type knows it, and the
    // operations that need it take it.
    // A plain value with public fields, magnitude and sign apart. Valid when
    // the leading field is at most 999999999 and the others are in their
    // ranges; the invalid marker (every field 4294967295) is left by a text
    // reader that fails without throwing.
    class ZUZSecondInterval
    {
    public:
        static constexpr vireo_uint32 SORTKEY_LENGTH = 9;

        // Zero, non-negative.
        ZUZSecondInterval() : m_second(0), m_fraction(0), m_isNegative(false) {}

        // Refuses an invalid value with "InvalidSecondIntervalValue"; a zero is
        // made non-negative.
        ZUZSecondInterval(vireo_uint32 in_second, vireo_uint32 in_fraction, bool in_isNegative);

        // Reads a key of GetSortKey back. An invalid value throws
        // "InvalidSingleFieldIntervalValue" (checked whatever in_validate says).
        template <typename B, IntervalPointerTo<B, unsigned char> = 0>
        ZUZSecondInterval(const B* in_sortkeyBuffer, vireo_uint32 in_length, bool in_validate)
            : ZUZSecondInterval()
        {
            FromSortKey(in_sortkeyBuffer, in_length, in_validate);
        }

        // The text constructors start from zero and Set.
        template <typename C, IntervalPointerTo<C, char> = 0>
        ZUZSecondInterval(const C* in_value, bool throwOnError) : ZUZSecondInterval()
        {
            Set(in_value, throwOnError);
        }

        template <typename C, IntervalPointerTo<C, char> = 0>
        ZUZSecondInterval(const C* in_value, vireo_uint32 in_length, bool throwOnError)
            : ZUZSecondInterval()
        {
            Set(in_value, in_length, throwOnError);
        }

        ZUZSecondInterval(const std::string& in_value, bool throwOnError);
        ZUZSecondInterval(const vireo_wstring& in_value, bool throwOnError);
        ZUZSecondInterval(const vireo_wstring& in_value, vireo_uint32 in_leadingPrecision,
                          vireo_uint32 in_fractionalPrecision, bool throwOnError);

        // Reads "[+|-]S[.F]", fields of any width; the fraction is kept as its
        // digits read (".50" is 50). Bad text throws "InvalidSecondIntervalValue"
        // with the text after the sign, or, without throwOnError, leaves the
        // invalid marker; out-of-range fields are then stored as read.
        void Set(const char* in_value, vireo_uint32 in_length, bool throwOnError);
        void Set(const char* in_value, bool throwOnError);
        void Set(const std::string& in_value, bool throwOnError);
        void Set(const vireo_wstring& in_value, bool throwOnError);

        // The literal form: the leading field below 10^in_leadingPrecision
        // ("LeadingPrecisionExceeded"), at most in_fractionalPrecision fraction
        // digits ("FractionalPrecisionExceeded"), the fraction scaled to units of
        // 10^-in_fractionalPrecision (".5" at 3 is 500).
        void Set(const char* in_value, vireo_uint32 in_length, vireo_uint32 in_leadingPrecision,
                 vireo_uint32 in_fractionalPrecision, bool throwOnError);

        bool IsValid() const;
        // The fields as IsValid tests them, and the fraction below 10^9.
        static bool Validate(vireo_uint32 in_second, vireo_uint32 in_fraction);
        void SetToInvalidValue();

        // The fraction with exactly in_precision digits; a zero fraction is left
        // out unless in_keepZeroFraction. An invalid value throws
        // "InvalidOperation", a fraction with more digits than in_precision
        // "InvalidArgument".
        std::string ToString(vireo_uint16 in_precision, bool in_keepZeroFraction) const;

        // The fraction printed with its own digits: 5 prints ".5", which is
        // 5 tenths only at precision 1. Callers that know the precision pass it.
        std::string ToString() const;

        // By sign, then the fields leading first; a negative zero is below zero
        // and unequal to it.
        bool operator==(const ZUZSecondInterval& in_other) const;
        bool operator!=(const ZUZSecondInterval& in_other) const;
        bool operator<(const ZUZSecondInterval& in_other) const;
        bool operator<=(const ZUZSecondInterval& in_other) const;
        bool operator>(const ZUZSecondInterval& in_other) const;
        bool operator>=(const ZUZSecondInterval& in_other) const;

        // Byte order is value order. Returns SORTKEY_LENGTH.
        vireo_uint32 GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const;

        // The value stored at in_data (any alignment); in_seed for a null pointer.
        vireo_uint64 Hash(const void* in_data, vireo_uint32 in_seed) const;

        // Negates in place: a zero becomes a negative zero.
        ZUZSecondInterval& operator-();

        // The sum or difference at fractional precision in_precision (0 to 9),
        // refused like the field constructor when out of range.
        ZUZSecondInterval Add(const ZUZSecondInterval& in_other, vireo_int16 in_precision) const;
        ZUZSecondInterval Subtract(const ZUZSecondInterval& in_other,
                                   vireo_int16 in_precision) const;

        // Fraction digits below 10^-p are dropped. A leading field beyond the
        // limit, an invalid operand, a zero divisor or a non-finite double throw
        // "IntervalArithOverflow"; an exact result beyond 64 bits throws the
        // exact numeric's range error. Dividing an invalid value is an assertion
        // failure. A negative precision counts as 0, one above 9 as 9.
        ZUZSecondInterval DoMultiply(vireo_int64 in_factor, vireo_int16 in_precision) const;
        ZUZSecondInterval DoMultiply(vireo_uint64 in_factor, vireo_int16 in_precision) const;
        ZUZSecondInterval DoMultiply(double in_factor, vireo_int16 in_precision) const;
        ZUZSecondInterval DoDivide(vireo_int64 in_divisor, vireo_int16 in_precision) const;
        ZUZSecondInterval DoDivide(vireo_uint64 in_divisor, vireo_int16 in_precision) const;
        ZUZSecondInterval DoDivide(double in_divisor, vireo_int16 in_precision) const;
        ZUZSecondInterval Multiply(const ZUZExactNumericType& in_factor,
                                   vireo_int16 in_precision) const;
        ZUZSecondInterval Divide(const ZUZExactNumericType& in_divisor,
                                 vireo_int16 in_precision) const;

        vireo_uint32 m_second;
        vireo_uint32 m_fraction;
        bool m_isNegative;

    private:
        void FromSortKey(const unsigned char* in_sortkeyBuffer, vireo_uint32 in_length,
                         bool in_validate);
    };
}
}

#endif
