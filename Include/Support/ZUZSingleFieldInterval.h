#ifndef VIREO_SUPPORT_ZUZSINGLEFIELDINTERVAL_H
#define VIREO_SUPPORT_ZUZSINGLEFIELDINTERVAL_H

#include <string>

#include "Support/VireoTypes.h"
#include "Support/ZUZIntervalDefns.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
    class ZUZExactNumericType;

    // An interval of one field: years, months, days, hours or minutes; the SQL
    // type of its holder says which.
    // A plain value with public fields, magnitude and sign apart. Valid when
    // the leading field is at most 999999999 and the others are in their
    // ranges; the invalid marker (every field 4294967295) is left by a text
    // reader that fails without throwing.
    class ZUZSingleFieldInterval
    {
    public:
        static constexpr vireo_uint32 SORTKEY_LENGTH = 5;

        // Zero, non-negative.
        ZUZSingleFieldInterval() : m_value(0), m_isNegative(false) {}

        // Refuses an invalid value with "InvalidSingleFieldIntervalValue"; a zero is
        // made non-negative.
        ZUZSingleFieldInterval(vireo_uint32 in_value, bool in_isNegative);

        // Reads a key of GetSortKey back. An invalid value throws
        // "InvalidSingleFieldIntervalValue" when in_validate is set.
        template <typename B, IntervalPointerTo<B, unsigned char> = 0>
        ZUZSingleFieldInterval(const B* in_sortkeyBuffer, vireo_uint32 in_length, bool in_validate)
            : ZUZSingleFieldInterval()
        {
            FromSortKey(in_sortkeyBuffer, in_length, in_validate);
        }

        // The text constructors start from zero and Set.
        template <typename C, IntervalPointerTo<C, char> = 0>
        ZUZSingleFieldInterval(const C* in_value, bool throwOnError) : ZUZSingleFieldInterval()
        {
            Set(in_value, throwOnError);
        }

        template <typename C, IntervalPointerTo<C, char> = 0>
        ZUZSingleFieldInterval(const C* in_value, vireo_uint32 in_length, bool throwOnError)
            : ZUZSingleFieldInterval()
        {
            Set(in_value, in_length, throwOnError);
        }

        ZUZSingleFieldInterval(const std::string& in_value, bool throwOnError);
        ZUZSingleFieldInterval(const vireo_wstring& in_value, bool throwOnError);
        ZUZSingleFieldInterval(const vireo_wstring& in_value, vireo_uint32 in_leadingFieldPrecision,
                               bool throwOnError);

        // Reads "[+|-]V": each field an optional "+" and digits. Bad text
        // throws "InvalidSingleFieldIntervalValue" with the text after the sign, a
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
        static bool Validate(vireo_uint32 in_value);
        void SetToInvalidValue();

        // An invalid value throws "InvalidOperation".
        std::string ToString() const;

        // By sign, then the fields leading first; a negative zero is below zero
        // and unequal to it.
        bool operator==(const ZUZSingleFieldInterval& in_other) const;
        bool operator!=(const ZUZSingleFieldInterval& in_other) const;
        bool operator<(const ZUZSingleFieldInterval& in_other) const;
        bool operator<=(const ZUZSingleFieldInterval& in_other) const;
        bool operator>(const ZUZSingleFieldInterval& in_other) const;
        bool operator>=(const ZUZSingleFieldInterval& in_other) const;

        // Byte order is value order. Returns SORTKEY_LENGTH.
        vireo_uint32 GetSortKey(unsigned char* io_buffer, vireo_uint32 in_length) const;

        // The value stored at in_data (any alignment); in_seed for a null pointer.
        vireo_uint64 Hash(const void* in_data, vireo_uint32 in_seed) const;

        // Negates in place: a zero becomes a negative zero.
        ZUZSingleFieldInterval& operator-();

        // Refused like the field constructor when out of range.
        ZUZSingleFieldInterval operator+(const ZUZSingleFieldInterval& in_other) const;
        ZUZSingleFieldInterval operator-(const ZUZSingleFieldInterval& in_other) const;

        // Stores the sum untested (it may fail IsValid) and keeps a negative zero.
        ZUZSingleFieldInterval& operator+=(const ZUZSingleFieldInterval& in_other);

        // Multiplication refuses an invalid operand or a product beyond the
        // limit with "IntervalArithOverflow" ("*"). Division by zero throws
        // std::runtime_error; an invalid value divides to itself; a double
        // quotient beyond the limit or a non-finite double throws
        // "IntervalArithOverflow". An exact result beyond 32 bits throws the
        // exact numeric's range error.
        ZUZSingleFieldInterval Multiply(vireo_int64 in_factor) const;
        ZUZSingleFieldInterval Multiply(vireo_uint64 in_factor) const;
        ZUZSingleFieldInterval Multiply(double in_factor) const;
        ZUZSingleFieldInterval Divide(vireo_int64 in_divisor) const;
        ZUZSingleFieldInterval Divide(vireo_uint64 in_divisor) const;
        ZUZSingleFieldInterval Divide(double in_divisor) const;
        ZUZSingleFieldInterval operator*(const ZUZExactNumericType& in_factor) const;
        ZUZSingleFieldInterval operator/(const ZUZExactNumericType& in_divisor) const;

        vireo_uint32 m_value;
        bool m_isNegative;

    private:
        void FromSortKey(const unsigned char* in_sortkeyBuffer, vireo_uint32 in_length,
                         bool in_validate);
    };
}
}

#endif
