/*
 * Implements a signed interval of years and months as a thin layer over shared templates. The
 * layout specialization describes the two fields, and the methods pass the object on to
 * IntervalCommon for text, validity, comparison, sort keys and hashing, and to IntervalArithmetic
 * for calculation. Text in any form ends up in the Set that takes a leading field precision; wide
 * text gets there through a callback given to SetWide. The sign is a flag beside the fields, which
 * are unsigned magnitudes.
 */
#include "Support/ZUZYearMonthInterval.h"

#include "IntervalArithmetic.h"
#include "IntervalCommon.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // A specialization has to be declared before the first use that would instantiate the template
    // for this type, so it stands ahead of the methods. Its arrays, Get and Set share one order,
    // years at index 0 and months at index 1; a change to one must be made in all.
    template <>
    struct IntervalLayout<ZUZYearMonthInterval>
    {
        static constexpr vireo_uint32 WHOLE_COUNT = 2;
        static constexpr vireo_uint32 FIELD_COUNT = 2;
        static constexpr bool HAS_FRACTION = false;
        // Months stop at 11 because twelve of them make a year.
        static constexpr vireo_uint32 LIMITS[WHOLE_COUNT] = {999999999U, 11U};
        // The weight of each field in months: 2 years and 3 months are 2 * 12 + 3 = 27. The
        // largest interval is 999999999 * 12 + 11 = 11999999999 months, more than 32 bits hold,
        // hence the 64-bit type.
        static constexpr vireo_uint64 UNITS[WHOLE_COUNT] = {12U, 1U};
        static constexpr char SEPARATORS[] = "-";
        static constexpr SupportErrorType INVALID_VALUE = VE_ERR_INVALID_YEARMONTH_INTERVAL_VALUE;

        static void Get(const ZUZYearMonthInterval& in_value, vireo_uint32* out_fields)
        {
            out_fields[0] = in_value.m_year;
            out_fields[1] = in_value.m_month;
        }

        // Writes the magnitudes only. m_isNegative keeps its former value, so whoever computes a
        // new value has to set the sign separately.
        static void Set(ZUZYearMonthInterval& io_value, const vireo_uint32* in_fields)
        {
            io_value.m_year = in_fields[0];
            io_value.m_month = in_fields[1];
        }
    };

    // The fields are stored as given, and only then does FinishFieldConstruction receive the
    // filled object.
    ZUZYearMonthInterval::ZUZYearMonthInterval(vireo_uint32 in_year, vireo_uint32 in_month,
                                               bool in_isNegative)
        : m_year(in_year), m_month(in_month), m_isNegative(in_isNegative)
    {
        IntervalCommon::FinishFieldConstruction(*this);
    }

    void ZUZYearMonthInterval::FromSortKey(const unsigned char* in_sortkeyBuffer,
                                           vireo_uint32 in_length, bool in_validate)
    {
        IntervalCommon::ConstructFromSortKey(*this, in_sortkeyBuffer, in_length, in_validate);
    }

    // Delegating to the default constructor first gives Set a fully constructed object to work on;
    // the same holds for the two wide-string constructors.
    ZUZYearMonthInterval::ZUZYearMonthInterval(const std::string& in_value, bool throwOnError)
        : ZUZYearMonthInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZYearMonthInterval::ZUZYearMonthInterval(const vireo_wstring& in_value, bool throwOnError)
        : ZUZYearMonthInterval()
    {
        Set(in_value, throwOnError);
    }

    ZUZYearMonthInterval::ZUZYearMonthInterval(const vireo_wstring& in_value,
                                               vireo_uint32 in_leadingFieldPrecision,
                                               bool throwOnError)
        : ZUZYearMonthInterval()
    {
        // The callback captures by reference, so it may be used only while this constructor runs.
        // It carries the caller's precision, where the wide Set's callback falls back on the
        // default one.
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length) {
                                    Set(in_text, in_length, in_leadingFieldPrecision, throwOnError);
                                });
    }

    // The other Set overloads and the text constructors lead here, so a change in how text is read
    // belongs here or in SetWhole.
    void ZUZYearMonthInterval::Set(const char* in_value, vireo_uint32 in_length,
                                   vireo_uint32 in_leadingFieldPrecision, bool throwOnError)
    {
        IntervalCommon::SetWhole(*this, in_value, in_length, in_leadingFieldPrecision,
                                 throwOnError);
    }

    void ZUZYearMonthInterval::Set(const char* in_value, vireo_uint32 in_length, bool throwOnError)
    {
        Set(in_value, in_length, IntervalCommon::DEFAULT_LEADING_PRECISION, throwOnError);
    }

    void ZUZYearMonthInterval::Set(const char* in_value, bool throwOnError)
    {
        // AssertText has to come before strlen, which reads through the pointer and has no defined
        // result for null.
        IntervalCommon::AssertText(in_value);
        Set(in_value, static_cast<vireo_uint32>(std::strlen(in_value)), throwOnError);
    }

    void ZUZYearMonthInterval::Set(const std::string& in_value, bool throwOnError)
    {
        // The size is passed along, so a zero character inside the string does not end the text as
        // it does in the overload for a plain pointer.
        Set(in_value.data(), static_cast<vireo_uint32>(in_value.size()), throwOnError);
    }

    void ZUZYearMonthInterval::Set(const vireo_wstring& in_value, bool throwOnError)
    {
        IntervalCommon::SetWide(*this, in_value, throwOnError,
                                [&](const char* in_text, vireo_uint32 in_length)
                                { Set(in_text, in_length, throwOnError); });
    }

    bool ZUZYearMonthInterval::IsValid() const
    {
        return IntervalCommon::IsValid(*this);
    }

    bool ZUZYearMonthInterval::Validate(vireo_uint32 in_year, vireo_uint32 in_month)
    {
        // The order must be that of LIMITS, years first. The fields of this object play no part,
        // and neither does a sign.
        const vireo_uint32 fields[] = {in_year, in_month};
        return IntervalCommon::AreWholeFieldsValid<ZUZYearMonthInterval>(fields);
    }

    void ZUZYearMonthInterval::SetToInvalidValue()
    {
        IntervalCommon::SetToInvalidValue(*this);
    }

    std::string ZUZYearMonthInterval::ToString() const
    {
        // An invalid value has no text form: it ends in ThrowInvalidOperation, and Format is given
        // valid values only.
        if (!IsValid())
        {
            IntervalCommon::ThrowInvalidOperation("TypedDataWrapper/ZUZYearMonthInterval",
                                                  __LINE__);
        }
        return IntervalCommon::Format(*this, 0);
    }

    // All six comparison operators test the sign of the same Compare result, which keeps them
    // consistent with one another. A change to the ordering belongs in Compare, not in one
    // operator.
    bool ZUZYearMonthInterval::operator==(const ZUZYearMonthInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) == 0;
    }

    bool ZUZYearMonthInterval::operator!=(const ZUZYearMonthInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) != 0;
    }

    bool ZUZYearMonthInterval::operator<(const ZUZYearMonthInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) < 0;
    }

    bool ZUZYearMonthInterval::operator<=(const ZUZYearMonthInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) <= 0;
    }

    bool ZUZYearMonthInterval::operator>(const ZUZYearMonthInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) > 0;
    }

    bool ZUZYearMonthInterval::operator>=(const ZUZYearMonthInterval& in_other) const
    {
        return IntervalCommon::Compare(*this, in_other) >= 0;
    }

    vireo_uint32 ZUZYearMonthInterval::GetSortKey(unsigned char* io_buffer,
                                                  vireo_uint32 in_length) const
    {
        return IntervalCommon::GetSortKey(*this, io_buffer, in_length);
    }

    // What is hashed comes from in_data; the fields of the object it is called on are not used.
    vireo_uint64 ZUZYearMonthInterval::Hash(const void* in_data, vireo_uint32 in_seed) const
    {
        return IntervalCommon::Hash<ZUZYearMonthInterval>(in_data, in_seed);
    }

    // Negates in place and returns this same object, not a copy: after -a, a itself has changed,
    // and a second -a restores it. Only the flag flips, so an interval of zero can carry it too.
    ZUZYearMonthInterval& ZUZYearMonthInterval::operator-()
    {
        m_isNegative = !m_isNegative;
        return *this;
    }

    ZUZYearMonthInterval ZUZYearMonthInterval::operator+(const ZUZYearMonthInterval& in_other) const
    {
        return IntervalArithmetic::Add(*this, in_other, false);
    }

    ZUZYearMonthInterval ZUZYearMonthInterval::operator-(const ZUZYearMonthInterval& in_other) const
    {
        // The flag makes Add subtract. Unary minus could not serve here, as it modifies its
        // operand and in_other is const.
        return IntervalArithmetic::Add(*this, in_other, true);
    }

    ZUZYearMonthInterval& ZUZYearMonthInterval::operator+=(const ZUZYearMonthInterval& in_other)
    {
        IntervalArithmetic::AddInPlace(*this, in_other);
        return *this;
    }

    ZUZYearMonthInterval ZUZYearMonthInterval::Multiply(vireo_int64 in_factor) const
    {
        // The factor is split into magnitude and sign, -3 into 3 and true. The lowest vireo_int64
        // has the magnitude 2^63, which only an unsigned type can hold.
        return IntervalArithmetic::Multiply(*this, IntervalArithmetic::Magnitude(in_factor),
                                            in_factor < 0);
    }

    // Takes factors above the signed range as they are; an unsigned factor never turns the sign,
    // hence the fixed false.
    ZUZYearMonthInterval ZUZYearMonthInterval::Multiply(vireo_uint64 in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor, false);
    }

    ZUZYearMonthInterval ZUZYearMonthInterval::Multiply(double in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor);
    }

    ZUZYearMonthInterval ZUZYearMonthInterval::Divide(vireo_int64 in_divisor) const
    {
        // Split like a factor: -4 becomes 4 and true. A divisor of 0 is passed on as 0 and false,
        // so dealing with it is up to IntervalArithmetic.
        return IntervalArithmetic::Divide(*this, IntervalArithmetic::Magnitude(in_divisor),
                                          in_divisor < 0);
    }

    ZUZYearMonthInterval ZUZYearMonthInterval::Divide(vireo_uint64 in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor, false);
    }

    ZUZYearMonthInterval ZUZYearMonthInterval::Divide(double in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor);
    }

    ZUZYearMonthInterval ZUZYearMonthInterval::operator*(const ZUZExactNumericType& in_factor) const
    {
        return IntervalArithmetic::Multiply(*this, in_factor);
    }

    ZUZYearMonthInterval
    ZUZYearMonthInterval::operator/(const ZUZExactNumericType& in_divisor) const
    {
        return IntervalArithmetic::Divide(*this, in_divisor);
    }
}
}
