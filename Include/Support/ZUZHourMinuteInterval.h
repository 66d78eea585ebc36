#ifndef VIREO_SUPPORT_ZUZHOURMINUTEINTERVAL_H
#define VIREO_SUPPORT_ZUZHOURMINUTEINTERVAL_H

#include <string>

#include "Support/VireoTypes.h"
#include "Support/ZUZIntervalDefns.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ZUZExactNumericType;

    // An HOUR TO MINUTE interval; its smallest unit is the minute.
    // A plain value with public fields, magnitude and sign apart. Valid when
    // the leading field is at most 999999999 and the others are in their
    // ranges; the invalid marker (every field 4294967295) is left by a text
    // reader that fails without throwing.
    class ZUZHourMinuteInterval
    {
    public:
        static constexpr vireo_uint32 SORTKEY_LENGTH = 9;

        // Zero, non-negative.
        ZUZHourMinuteInterval() : m_hour(0), m_minute(0), m_isNegative(false) {}

        // Refuses an invalid value with "InvalidHourMinuteIntervalValue"; a zero is
        // made non-negative.
        ZUZHourMinuteInterval(vireo_uint32 in_hour, vireo_uint32 in_minute, bool in_isNegative);

        // Reads a key of GetSortKey back. An invalid value throws
        // "InvalidSingleFieldIntervalValue" when in_validate is set.
        template <typename B, IntervalPointerTo<B, unsigned char> = 0>
        ZUZHourMinuteInterval(const B* in_sortkeyBuffer, vireo_uint32 in_length, bool in_validate)
            : ZUZHourMinuteInterval()
        {
            FromSortKey(in_sortkeyBuffer, in_length, in_validate);
        }

        // The text constructors start from zero and Set.
        template <typename C, IntervalPointerTo<C, char> = 0>
        ZUZHourMinuteInterval(const C* in_value, bool throwOnError) : ZUZHourMinuteInterval()
        {
            Set(in_value, throwOnError);
        }

        template <typename C, IntervalPointerTo<C, char> = 0>
        ZUZHourMinuteInterval(const C* in_value, vireo_uint32 in_length, bool throwOnError)
            : ZUZHourMinuteInterval()
        {
            Set(in_value, in_length, throwOnError);
        }

        ZUZHourMinuteInterval(const std::string& in_value, bool throwOnError);
        ZUZHourMinuteInterval(const vireo_wstring& in_value, bool throwOnError);
        ZUZHourMinuteInterval(const vireo_wstring& in_value, vireo_uint32 in_leadingFieldPrecision,
                              bool throwOnError);

        // Reads "[+|-]H:M": each field an optional "+" and digits. Bad text
        // throws "InvalidHourMinuteIntervalValue" with the text after the sign, a
        // leading field of more than in_leadingFieldPrecision digits
        // "LeadingPrecisionExceeded"; without throwOnError both leave the invalid
        // marker, and out-of-range fields are stored as read.
        void Set(const char* in_value, vireo_uint32 in_length,
                 vireo_uint32 in_leadingFieldPrecision, bool throwOnError);
        // The same with leading precision 9.
        void Set(const char* in_value, bool throwOnError);
        void Set(const char* in_value, vireo_uint32 in_length, bool throwOnError);
        void Set(const std::string& in_value, bool throwOnError);
        void Set(const vireo_wstring& in_value, bool throwOnError);

        bool IsValid() const;
        static bool Validate(vireo_uint32 in_hour, vireo_uint32 in_minute);
        void SetToInvalidValue();

        // An invalid value throws "InvalidOperation".
        std::string ToString() const;

        // By sign, then the fields leading first; a negative zero is below zero
        // and unequal to it.
        bool operator==(const ZUZHourMinuteInterval& in_other) const;
        bool operator!=(const ZUZHourMinuteInterval& in_other) const;
        bool operator<(const ZUZHourMinuteInterval& in_other) const;
        bool operator<=(const ZUZHourMinuteInterval& in_other) const;
        bool operator>(const ZUZHourMinuteInterval& in_other) const;
        bool operator>=(const ZUZHourMinuteInterval& in_other) const;

        // Byte order is value order. Returns SORTKEY_LENGTH.
        vireo_uint32 GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const;

        // The value stored at in_data (any alignment); in_seed for a null pointer.
        vireo_uint64 Hash(const void* in_data, vireo_uint32 in_seed) const;

        // Negates in place: a zero becomes a negative zero.
        ZUZHourMinuteInterval& operator-();

        // Refused like the field constructor when out of range.
        ZUZHourMinuteInterval operator+(const ZUZHourMinuteInterval& in_other) const;
        ZUZHourMinuteInterval operator-(const ZUZHourMinuteInterval& in_other) const;

        // Stores the sum untested (it may fail IsValid) and keeps a negative zero.
        ZUZHourMinuteInterval& operator+=(const ZUZHourMinuteInterval& in_other);

        // An invalid operand, a result beyond the limit, a zero divisor or a
        // non-finite double throw "IntervalArithOverflow"; an exact result
        // beyond 64 bits throws the exact numeric's range error. Dividing an
        // invalid value is an assertion failure. Quotients truncate.
        ZUZHourMinuteInterval Multiply(vireo_int64 in_factor) const;
        ZUZHourMinuteInterval Multiply(vireo_uint64 in_factor) const;
        ZUZHourMinuteInterval Multiply(double in_factor) const;
        ZUZHourMinuteInterval Divide(vireo_int64 in_divisor) const;
        ZUZHourMinuteInterval Divide(vireo_uint64 in_divisor) const;
        ZUZHourMinuteInterval Divide(double in_divisor) const;
        ZUZHourMinuteInterval operator*(const ZUZExactNumericType& in_factor) const;
        ZUZHourMinuteInterval operator/(const ZUZExactNumericType& in_divisor) const;

        vireo_uint32 m_hour;
        vireo_uint32 m_minute;
        bool m_isNegative;

    private:
        void FromSortKey(const unsigned char* in_sortkeyBuffer, vireo_uint32 in_length,
                         bool in_validate);
    };
}
}

#endif
