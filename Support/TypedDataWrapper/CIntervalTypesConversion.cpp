#include "Support/TypedDataWrapper/CIntervalTypesConversion.h"

#include <cstring>
#include <limits>

#include "Support/ComputeCIntervalToSqlCharSize.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/IConversionListener.h"
#include "Support/IWStringConverter.h"
#include "Support/NumberConverter.h"
#include "Support/Platform.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/Vireo.h"
#include "Support/vireo_pow.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // Field slots of the two interval groups, coarsest first.
    enum IntervalSlot
    {
        DAY_SLOT = 0,
        HOUR_SLOT = 1,
        MINUTE_SLOT = 2,
        SECOND_SLOT = 3,
        YEAR_SLOT = 0,
        MONTH_SLOT = 1
    };

    const vireo_int32 SLOT_COUNT = 4;

    // Each slot counted in the group's smallest unit.
    const vireo_uint64 DAY_TIME_SLOT_UNITS[SLOT_COUNT] = {86400, 3600, 60, 1};
    const vireo_uint64 YEAR_MONTH_SLOT_UNITS[SLOT_COUNT] = {12, 1, 1, 1};

    // The largest value of a field that is not the leading one, and the
    // character written before it in text.
    const vireo_uint32 DAY_TIME_SLOT_LIMITS[SLOT_COUNT] = {0, 23, 59, 59};
    const vireo_uint32 YEAR_MONTH_SLOT_LIMITS[SLOT_COUNT] = {0, 11, 0, 0};
    const char DAY_TIME_SLOT_SEPARATORS[SLOT_COUNT] = {0, ' ', ':', ':'};
    const char YEAR_MONTH_SLOT_SEPARATORS[SLOT_COUNT] = {0, '-', 0, 0};

    const vireo_uint32 MAX_C_LEADING_FIELD = 999999999U;
    const vireo_uint32 MAX_C_FRACTION = 999999999U;
    const vireo_uint64 MAX_C_UINT32 = 0xFFFFFFFFULL;
    const vireo_int32 MAX_C_POWER_OF_TEN = 19;

    // The longest interval text with its terminator, day to second at
    // precisions 9 and 9, is 30 bytes: every text is made on the stack.
    const vireo_uint32 INTERVAL_TEXT_SIZE = 64;
    static_assert(ComputeCIntervalToSqlCharSize<ZUZ_C_INTERVAL_DAY_TO_SECOND>(
                      MAX_INTERVAL_PRECISION, MAX_INTERVAL_PRECISION) <= INTERVAL_TEXT_SIZE,
                  "the longest interval text fits the scratch");

    // Which slots an interval type carries.
    struct IntervalShape
    {
        bool m_isYearMonth;
        vireo_int32 m_first;
        vireo_int32 m_last;

        constexpr bool HasSeconds() const { return !m_isYearMonth && (SECOND_SLOT == m_last); }
    };

    constexpr IntervalShape ShapeOf(ZUZType in_type)
    {
        switch (in_type)
        {
            case ZUZ_C_INTERVAL_DAY:
            case ZUZ_SQL_INTERVAL_DAY:
                return {false, DAY_SLOT, DAY_SLOT};
            case ZUZ_C_INTERVAL_DAY_TO_HOUR:
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                return {false, DAY_SLOT, HOUR_SLOT};
            case ZUZ_C_INTERVAL_DAY_TO_MINUTE:
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                return {false, DAY_SLOT, MINUTE_SLOT};
            case ZUZ_C_INTERVAL_DAY_TO_SECOND:
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return {false, DAY_SLOT, SECOND_SLOT};
            case ZUZ_C_INTERVAL_HOUR:
            case ZUZ_SQL_INTERVAL_HOUR:
                return {false, HOUR_SLOT, HOUR_SLOT};
            case ZUZ_C_INTERVAL_HOUR_TO_MINUTE:
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                return {false, HOUR_SLOT, MINUTE_SLOT};
            case ZUZ_C_INTERVAL_HOUR_TO_SECOND:
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return {false, HOUR_SLOT, SECOND_SLOT};
            case ZUZ_C_INTERVAL_MINUTE:
            case ZUZ_SQL_INTERVAL_MINUTE:
                return {false, MINUTE_SLOT, MINUTE_SLOT};
            case ZUZ_C_INTERVAL_MINUTE_TO_SECOND:
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return {false, MINUTE_SLOT, SECOND_SLOT};
            case ZUZ_C_INTERVAL_SECOND:
            case ZUZ_SQL_INTERVAL_SECOND:
                return {false, SECOND_SLOT, SECOND_SLOT};
            case ZUZ_C_INTERVAL_YEAR:
            case ZUZ_SQL_INTERVAL_YEAR:
                return {true, YEAR_SLOT, YEAR_SLOT};
            case ZUZ_C_INTERVAL_MONTH:
            case ZUZ_SQL_INTERVAL_MONTH:
                return {true, MONTH_SLOT, MONTH_SLOT};
            default: // year to month
                return {true, YEAR_SLOT, MONTH_SLOT};
        }
    }

    // The fields of one interval by slot; slots the type lacks hold 0.
    struct IntervalFields
    {
        vireo_uint32 m_fields[SLOT_COUNT] = {0, 0, 0, 0};
        vireo_uint32 m_fraction = 0;
    };

    IntervalFields ReadCFields(const SQL_INTERVAL_STRUCT& in_source, IntervalShape in_shape)
    {
        vireo_uint32 all[SLOT_COUNT] = {0, 0, 0, 0};
        if (in_shape.m_isYearMonth)
        {
            all[YEAR_SLOT] = in_source.intval.year_month.year;
            all[MONTH_SLOT] = in_source.intval.year_month.month;
        }
        else
        {
            all[DAY_SLOT] = in_source.intval.day_second.day;
            all[HOUR_SLOT] = in_source.intval.day_second.hour;
            all[MINUTE_SLOT] = in_source.intval.day_second.minute;
            all[SECOND_SLOT] = in_source.intval.day_second.second;
        }
        IntervalFields fields;
        for (vireo_int32 slot = in_shape.m_first; slot <= in_shape.m_last; ++slot)
        {
            fields.m_fields[slot] = all[slot];
        }
        if (in_shape.HasSeconds())
        {
            fields.m_fraction = in_source.intval.day_second.fraction;
        }
        return fields;
    }

    bool IsNegativeCInterval(const SQL_INTERVAL_STRUCT& in_source)
    {
        return 1 == in_source.interval_sign;
    }

    vireo_int32 CIntervalDigits(vireo_uint32 in_value)
    {
        return NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(in_value);
    }

    void PostCIntervalFieldOverflow(TypeConversionOverflowSpecifier in_specifier,
                           IConversionListener& in_listener)
    {
        in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(in_specifier));
    }

    TypeConversionOverflowSpecifier CIntervalOverflowBySign(bool in_isNegative)
    {
        return in_isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE;
    }

    // The fraction brought from in_sourcePrecision (the application's,
    // taken in 0 to 9) to in_targetPrecision digits, exactly or not at all:
    // lost digits are never rounded.
    vireo_uint32 RescaleCFraction(vireo_uint32 in_fraction, vireo_int16 in_sourcePrecision,
                                 vireo_int16 in_targetPrecision, IConversionListener& in_listener)
    {
        const vireo_int32 sourcePrecision = ClampIntervalPrecision(in_sourcePrecision);
        bool failed = (in_targetPrecision < 0) ||
                      ((0 == sourcePrecision) && (0 != in_fraction)) ||
                      ((0 == in_targetPrecision) && (0 != in_fraction));
        vireo_uint64 result = in_fraction;
        if (!failed && (0 != sourcePrecision) && (in_targetPrecision > sourcePrecision))
        {
            const vireo_int32 gap = in_targetPrecision - sourcePrecision;
            const vireo_uint64 factor =
                vireo_pow10((gap > MAX_C_POWER_OF_TEN) ? MAX_C_POWER_OF_TEN : gap);
            result = static_cast<vireo_uint64>(in_fraction) * factor;
            failed = (factor > MAX_C_UINT32) || (result > MAX_C_UINT32);
        }
        else if (!failed && (in_targetPrecision < sourcePrecision))
        {
            const vireo_int32 gap = sourcePrecision - in_targetPrecision;
            const vireo_uint64 divisor =
                vireo_pow10((gap > MAX_C_POWER_OF_TEN) ? MAX_C_POWER_OF_TEN : gap);
            failed = (0 != in_fraction % divisor);
            result = in_fraction / divisor;
        }
        if (failed)
        {
            PostCIntervalFieldOverflow(CONV_OVERFLOW_INVALID, in_listener);
            return 0;
        }
        return static_cast<vireo_uint32>(result);
    }

    // Regroups the C fields into the SQL type's slots: fold into a finer SQL
    // leading field, split a coarser one, copy what both have.
    IntervalFields RegroupFields(const IntervalFields& in_source, IntervalShape in_cShape,
                                 vireo_int16 in_sourcePrecision, IntervalShape in_sqlShape,
                                 vireo_int16 in_targetPrecision,
                                 vireo_int32 in_targetLeadingPrecision,
                                 IConversionListener& in_listener)
    {
        const vireo_uint64* units = in_cShape.m_isYearMonth ? YEAR_MONTH_SLOT_UNITS : DAY_TIME_SLOT_UNITS;
        const vireo_uint32* c = in_source.m_fields;
        IntervalFields target;
        vireo_uint32* s = target.m_fields;
        bool isLost = false;
        vireo_int32 lastPlaced = in_cShape.m_first;
        if (in_sqlShape.m_first == in_cShape.m_first)
        {
            s[in_sqlShape.m_first] = c[in_cShape.m_first];
        }
        else if (in_sqlShape.m_first > in_cShape.m_first)
        {
            // In 64 bits: four fields of 32 bits times a day's seconds fit.
            vireo_uint64 total = 0;
            for (vireo_int32 slot = in_cShape.m_first;
                 (slot <= in_cShape.m_last) && (slot <= in_sqlShape.m_first); ++slot)
            {
                total += c[slot] * (units[slot] / units[in_sqlShape.m_first]);
            }
            s[in_sqlShape.m_first] = CIntervalTypesConversion::CheckIntervalLeadingPrecision(
                total, in_targetLeadingPrecision, in_listener);
            lastPlaced = in_sqlShape.m_first;
        }
        else
        {
            vireo_uint32 rest = c[in_cShape.m_first];
            for (vireo_int32 slot = in_sqlShape.m_first;
                 (slot < in_cShape.m_first) && (slot <= in_sqlShape.m_last); ++slot)
            {
                const vireo_uint32 perField =
                    static_cast<vireo_uint32>(units[slot] / units[in_cShape.m_first]);
                s[slot] = rest / perField;
                rest %= perField;
            }
            if (in_sqlShape.m_last >= in_cShape.m_first)
            {
                s[in_cShape.m_first] = rest;
                rest = 0;
            }
            isLost = (0 != rest);
        }
        for (vireo_int32 slot = lastPlaced + 1; slot <= in_cShape.m_last; ++slot)
        {
            if ((in_sqlShape.m_first <= slot) && (slot <= in_sqlShape.m_last))
            {
                s[slot] = c[slot];
            }
            else
            {
                isLost = isLost || (0 != c[slot]);
            }
        }
        if (in_cShape.HasSeconds() && !in_sqlShape.HasSeconds())
        {
            isLost = isLost || (0 != in_source.m_fraction);
        }
        if (isLost)
        {
            PostCIntervalFieldOverflow(CONV_OVERFLOW_INVALID, in_listener);
        }
        if (in_cShape.HasSeconds() && in_sqlShape.HasSeconds())
        {
            target.m_fraction = RescaleCFraction(in_source.m_fraction, in_sourcePrecision,
                                                in_targetPrecision, in_listener);
        }
        return target;
    }

    // The SQL value records from the slots.
    void StoreFields(const IntervalFields& in_fields, IntervalShape in_shape,
                     ZUZSingleFieldInterval& out_value)
    {
        out_value.m_value = in_fields.m_fields[in_shape.m_first];
    }

    void StoreFields(const IntervalFields& in_fields, IntervalShape, ZUZDayHourInterval& out_value)
    {
        out_value.m_day = in_fields.m_fields[DAY_SLOT];
        out_value.m_hour = in_fields.m_fields[HOUR_SLOT];
    }

    void StoreFields(const IntervalFields& in_fields, IntervalShape,
                     ZUZDayMinuteInterval& out_value)
    {
        out_value.m_day = in_fields.m_fields[DAY_SLOT];
        out_value.m_hour = in_fields.m_fields[HOUR_SLOT];
        out_value.m_minute = in_fields.m_fields[MINUTE_SLOT];
    }

    void StoreFields(const IntervalFields& in_fields, IntervalShape,
                     ZUZDaySecondInterval& out_value)
    {
        out_value.m_day = in_fields.m_fields[DAY_SLOT];
        out_value.m_hour = in_fields.m_fields[HOUR_SLOT];
        out_value.m_minute = in_fields.m_fields[MINUTE_SLOT];
        out_value.m_second = in_fields.m_fields[SECOND_SLOT];
        out_value.m_fraction = in_fields.m_fraction;
    }

    void StoreFields(const IntervalFields& in_fields, IntervalShape,
                     ZUZHourMinuteInterval& out_value)
    {
        out_value.m_hour = in_fields.m_fields[HOUR_SLOT];
        out_value.m_minute = in_fields.m_fields[MINUTE_SLOT];
    }

    void StoreFields(const IntervalFields& in_fields, IntervalShape,
                     ZUZHourSecondInterval& out_value)
    {
        out_value.m_hour = in_fields.m_fields[HOUR_SLOT];
        out_value.m_minute = in_fields.m_fields[MINUTE_SLOT];
        out_value.m_second = in_fields.m_fields[SECOND_SLOT];
        out_value.m_fraction = in_fields.m_fraction;
    }

    void StoreFields(const IntervalFields& in_fields, IntervalShape,
                     ZUZMinuteSecondInterval& out_value)
    {
        out_value.m_minute = in_fields.m_fields[MINUTE_SLOT];
        out_value.m_second = in_fields.m_fields[SECOND_SLOT];
        out_value.m_fraction = in_fields.m_fraction;
    }

    void StoreFields(const IntervalFields& in_fields, IntervalShape, ZUZSecondInterval& out_value)
    {
        out_value.m_second = in_fields.m_fields[SECOND_SLOT];
        out_value.m_fraction = in_fields.m_fraction;
    }

    void StoreFields(const IntervalFields& in_fields, IntervalShape,
                     ZUZYearMonthInterval& out_value)
    {
        out_value.m_year = in_fields.m_fields[YEAR_SLOT];
        out_value.m_month = in_fields.m_fields[MONTH_SLOT];
    }

    // Whether a SQL interval value is within its type's ranges.
    bool IsValidInterval(const ZUZSingleFieldInterval& in_value)
    {
        return ZUZSingleFieldInterval::Validate(in_value.m_value);
    }

    bool IsValidInterval(const ZUZDayHourInterval& in_value)
    {
        return ZUZDayHourInterval::Validate(in_value.m_day, in_value.m_hour);
    }

    bool IsValidInterval(const ZUZDayMinuteInterval& in_value)
    {
        return ZUZDayMinuteInterval::Validate(in_value.m_day, in_value.m_hour, in_value.m_minute);
    }

    bool IsValidInterval(const ZUZDaySecondInterval& in_value)
    {
        return ZUZDaySecondInterval::Validate(in_value.m_day, in_value.m_hour, in_value.m_minute,
                                              in_value.m_second, in_value.m_fraction);
    }

    bool IsValidInterval(const ZUZHourMinuteInterval& in_value)
    {
        return ZUZHourMinuteInterval::Validate(in_value.m_hour, in_value.m_minute);
    }

    bool IsValidInterval(const ZUZHourSecondInterval& in_value)
    {
        return ZUZHourSecondInterval::Validate(in_value.m_hour, in_value.m_minute,
                                               in_value.m_second, in_value.m_fraction);
    }

    bool IsValidInterval(const ZUZMinuteSecondInterval& in_value)
    {
        return ZUZMinuteSecondInterval::Validate(in_value.m_minute, in_value.m_second,
                                                 in_value.m_fraction);
    }

    bool IsValidInterval(const ZUZSecondInterval& in_value)
    {
        return ZUZSecondInterval::Validate(in_value.m_second, in_value.m_fraction);
    }

    bool IsValidInterval(const ZUZYearMonthInterval& in_value)
    {
        return ZUZYearMonthInterval::Validate(in_value.m_year, in_value.m_month);
    }

    // Whether the fields are within the interval's own ranges.
    bool AreTextFieldsValid(const IntervalFields& in_fields, IntervalShape in_shape)
    {
        const vireo_uint32* limits = in_shape.m_isYearMonth ? YEAR_MONTH_SLOT_LIMITS : DAY_TIME_SLOT_LIMITS;
        if (in_fields.m_fields[in_shape.m_first] > MAX_C_LEADING_FIELD)
        {
            return false;
        }
        for (vireo_int32 slot = in_shape.m_first + 1; slot <= in_shape.m_last; ++slot)
        {
            if (in_fields.m_fields[slot] > limits[slot])
            {
                return false;
            }
        }
        return !in_shape.HasSeconds() || (in_fields.m_fraction <= MAX_C_FRACTION);
    }

    // Digits right-aligned in a field of in_width characters already
    // filled with "0".
    void WriteIntervalDigits(vireo_uint32 in_value, vireo_int32 in_width, char* out_field)
    {
        for (char* digit = out_field + in_width - 1; (0 != in_value) && (digit >= out_field);
             --digit)
        {
            *digit = static_cast<char>('0' + in_value % 10);
            in_value /= 10;
        }
    }

    // The interval text, composed in a scratch that stays on the stack when
    // it is small. The precisions have been checked against the fields.
    class CIntervalText
    {
    public:
        CIntervalText(const IntervalFields& in_fields, IntervalShape in_shape, bool in_isNegative,
                     vireo_int32 in_leadingPrecision, vireo_int16 in_fractionalPrecision,
                     vireo_uint32 in_size, bool in_isPadding, IConversionListener& in_listener)
        {
            // The precisions are taken in 0 to 9, so every text fits.
            VIREO_ASSERT(in_size <= INTERVAL_TEXT_SIZE);
            char* scratch = m_text;
            // Sign and leading digits end before byte lp + 1, which the
            // writer makes a NUL and the first separator replaces.
            m_start = GetLeadingIntervalField(in_fields.m_fields[in_shape.m_first], in_isNegative,
                                              in_leadingPrecision, scratch,
                                              static_cast<vireo_uint16>(in_leadingPrecision + 2),
                                              in_isPadding);
            char* position = scratch + in_leadingPrecision + 1;
            const char* separators =
                in_shape.m_isYearMonth ? YEAR_MONTH_SLOT_SEPARATORS : DAY_TIME_SLOT_SEPARATORS;
            for (vireo_int32 slot = in_shape.m_first + 1; slot <= in_shape.m_last; ++slot)
            {
                *position++ = separators[slot];
                std::memset(position, '0', 2);
                WriteIntervalDigits(in_fields.m_fields[slot], 2, position);
                position += 2;
            }
            if (in_shape.HasSeconds() && (0 < in_fractionalPrecision))
            {
                *position++ = '.';
                std::memset(position, '0', static_cast<size_t>(in_fractionalPrecision));
                if (CIntervalDigits(in_fields.m_fraction) > in_fractionalPrecision)
                {
                    // The text goes on with a fraction of zeros.
                    in_listener.Post(*ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
                }
                else
                {
                    WriteIntervalDigits(in_fields.m_fraction, in_fractionalPrecision, position);
                }
                position += in_fractionalPrecision;
            }
            else if (in_shape.HasSeconds() && (0 != in_fields.m_fraction))
            {
                // No digit to show it in: reported, never dropped silently.
                in_listener.Post(*ConversionResult::MAKE_INVALID_FRACTIONAL_PRECISION());
            }
            m_length = static_cast<vireo_int32>(position - m_start);
        }

        const char* GetText() const { return m_start; }

        vireo_int32 GetLength() const { return m_length; }

    private:
        CIntervalText(const CIntervalText&) = delete;
        CIntervalText& operator=(const CIntervalText&) = delete;

        char m_text[INTERVAL_TEXT_SIZE];
        const char* m_start = nullptr;
        vireo_int32 m_length = 0;
    };

    // The fraction digits a text shows: the application's precision, taken
    // in 0 to 9, for the types with seconds.
    vireo_int16 TextFractionDigits(IntervalShape in_shape, vireo_int16 in_fractionalPrecision)
    {
        return in_shape.HasSeconds()
                   ? static_cast<vireo_int16>(ClampIntervalPrecision(in_fractionalPrecision))
                   : static_cast<vireo_int16>(0);
    }

    // The checks before any text: field ranges, then the leading precision.
    // False when one failed and was posted.
    bool CheckTextFields(const IntervalFields& in_fields, IntervalShape in_shape,
                         vireo_int32 in_leadingPrecision, IConversionListener& in_listener)
    {
        if (!AreTextFieldsValid(in_fields, in_shape))
        {
            PostCIntervalFieldOverflow(CONV_OVERFLOW_INVALID, in_listener);
            return false;
        }
        if (in_leadingPrecision < CIntervalDigits(in_fields.m_fields[in_shape.m_first]))
        {
            in_listener.Post(*ConversionResult::MAKE_INVALID_LEADING_PRECISION());
            return false;
        }
        return true;
    }

    // The structure comes from an application buffer with no alignment
    // promise.
    SQL_INTERVAL_STRUCT CopyCInterval(const SQL_INTERVAL_STRUCT& in_source)
    {
        SQL_INTERVAL_STRUCT copy;
        std::memcpy(&copy, &in_source, sizeof(copy));
        return copy;
    }
}

    template <ZUZType T>
    vireo_uint32 CIntervalTypesConversion::GetLeadingFieldValue(
        const typename CIntervalValueOf<T>::Type& in_value)
    {
        constexpr IntervalShape SHAPE = ShapeOf(T);
        if constexpr (IsCIntervalType(T))
        {
            return ReadCFields(in_value, SHAPE).m_fields[SHAPE.m_first];
        }
        else
        {
            // Every value record starts with its leading field.
            vireo_uint32 leading = 0;
            std::memcpy(&leading, &in_value, sizeof(leading));
            return leading;
        }
    }

    template <ZUZType S>
    void CIntervalTypesConversion::StoreSqlInterval(void* out_target,
                                                    const vireo_uint32 (&in_fields)[4],
                                                    vireo_uint32 in_fraction, bool in_isNegative)
    {
        IntervalFields fields;
        std::memcpy(fields.m_fields, in_fields, sizeof(fields.m_fields));
        fields.m_fraction = in_fraction;
        typename CToSqlValueRecord<S>::Type value;
        StoreFields(fields, ShapeOf(S), value);
        value.m_isNegative = in_isNegative;
        std::memcpy(out_target, &value, sizeof(value));
    }

    vireo_uint32 CIntervalTypesConversion::CheckIntervalLeadingPrecision(
        vireo_uint64 in_value, vireo_int32 in_leadingPrecision, IConversionListener& in_listener)
    {
        const vireo_int32 digits =
            NumberConverter::Integer_Only_Impl<vireo_uint64>::GetNumberOfDigits(in_value);
        if ((digits > in_leadingPrecision) || (in_value > MAX_C_UINT32))
        {
            PostCIntervalFieldOverflow(CONV_OVERFLOW_INVALID, in_listener);
            return 0;
        }
        return static_cast<vireo_uint32>(in_value);
    }

    template <ZUZType C, ZUZType S>
    void CIntervalTypesConversion::CopyFieldsCIntervalToSqlInterval(
        const SQL_INTERVAL_STRUCT& in_source, vireo_int16 in_sourcePrecision,
        vireo_int32 /* in_sourceLeadingPrecision */, typename CToSqlValueRecord<S>::Type& io_target,
        vireo_int16 in_targetPrecision, vireo_int32 in_targetLeadingPrecision,
        IConversionListener& in_listener)
    {
        constexpr IntervalShape C_SHAPE = ShapeOf(C);
        constexpr IntervalShape S_SHAPE = ShapeOf(S);
        const IntervalFields fields =
            RegroupFields(ReadCFields(CopyCInterval(in_source), C_SHAPE), C_SHAPE, in_sourcePrecision,
                          S_SHAPE, in_targetPrecision, in_targetLeadingPrecision, in_listener);
        StoreFields(fields, S_SHAPE, io_target);
    }

    template <ZUZType C, ZUZType S>
    void CIntervalTypesConversion::ConvertCIntervalToSqlInterval(
        const SQL_INTERVAL_STRUCT& in_source, vireo_int16 in_sourcePrecision,
        vireo_int32 in_sourceLeadingPrecision, typename CToSqlValueRecord<S>::Type& out_target,
        vireo_int16 in_targetPrecision, vireo_int32 in_targetLeadingPrecision,
        vireo_int32& io_targetLength, IConversionListener& in_listener)
    {
        typedef typename CToSqlValueRecord<S>::Type Value;
        const SQL_INTERVAL_STRUCT source = CopyCInterval(in_source);
        Value value;
        value.m_isNegative = IsNegativeCInterval(source);
        CopyFieldsCIntervalToSqlInterval<C, S>(source, in_sourcePrecision,
                                               in_sourceLeadingPrecision, value,
                                               in_targetPrecision, in_targetLeadingPrecision,
                                               in_listener);
        out_target = value;
        io_targetLength = static_cast<vireo_int32>(sizeof(Value));
        // Fields the source held out of range and the target keeps as they
        // are (an hour of 25 in a day to second) make no interval to send.
        if (!IsValidInterval(value))
        {
            PostCIntervalFieldOverflow(CONV_OVERFLOW_INVALID, in_listener);
        }
        if (CIntervalDigits(GetLeadingFieldValue<S>(value)) > in_targetLeadingPrecision)
        {
            PostCIntervalFieldOverflow(CIntervalOverflowBySign(value.m_isNegative), in_listener);
        }
    }

    template <ZUZType C>
    void CIntervalTypesConversion::ConvertCIntervalToSqlExactNumeric(
        const SQL_INTERVAL_STRUCT& in_source, ZUZExactNumericType& out_target,
        vireo_uint32 in_maxIntegralDigits, vireo_int32& io_targetLength,
        IConversionListener& in_listener)
    {
        const SQL_INTERVAL_STRUCT source = CopyCInterval(in_source);
        const vireo_uint32 value = GetLeadingFieldValue<C>(source);
        if ((0 != value) && (static_cast<vireo_uint32>(CIntervalDigits(value)) > in_maxIntegralDigits))
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        out_target = ZUZExactNumericType(value);
        if (IsNegativeCInterval(source))
        {
            -out_target;
        }
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZExactNumericType));
    }

    void CIntervalTypesConversion::ConvertCIntervalSecondToSqlExactNumeric(
        const SQL_INTERVAL_STRUCT& in_source, vireo_int16 in_sourcePrecision,
        ZUZExactNumericType& out_target, vireo_int16 in_targetPrecision,
        vireo_int16 in_targetScale, vireo_int32& io_targetLength, IConversionListener& in_listener)
    {
        const SQL_INTERVAL_STRUCT source = CopyCInterval(in_source);
        const vireo_int32 sourcePrecision = ClampIntervalPrecision(in_sourcePrecision);
        const vireo_uint32 seconds = source.intval.day_second.second;
        const vireo_uint32 fraction = source.intval.day_second.fraction;
        const vireo_int32 fractionDigits = (0 == fraction) ? 0 : CIntervalDigits(fraction);
        if (fractionDigits > sourcePrecision)
        {
            PostCIntervalFieldOverflow(CONV_OVERFLOW_INVALID, in_listener);
            return;
        }
        // Only whole seconds can leave the column; 0 has no integral digit.
        // A scale above the precision leaves no integral digit either.
        const vireo_int32 integralDigits =
            (in_targetScale < in_targetPrecision) ? (in_targetPrecision - in_targetScale) : 0;
        if (((0 == seconds) ? 0 : CIntervalDigits(seconds)) > integralDigits)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        // Ten digits of seconds and nine of fraction fit 64 bits.
        ZUZExactNumericType value(
            static_cast<vireo_uint64>(seconds) * vireo_pow10(sourcePrecision) + fraction,
            sourcePrecision, static_cast<vireo_int16>(1));
        bool isOutOfRange = false;
        const bool isCut = value.SetScale(in_targetScale, isOutOfRange);
        if (isOutOfRange)
        {
            // Whole digits a negative scale would drop.
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            return;
        }
        const bool isNegative = IsNegativeCInterval(source);
        if (isNegative)
        {
            -value;
        }
        out_target = value;
        io_targetLength = static_cast<vireo_int32>(sizeof(ZUZExactNumericType));
        // Digits beyond the column's scale are cut, not rounded, and the
        // value is sent with a warning.
        if (isCut)
        {
            in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
                isNegative ? CONV_TRUNCATION_ROUNDED_UP : CONV_TRUNCATION_ROUNDED_DOWN));
        }
    }

    template <ZUZType C, typename T>
    void CIntervalTypesConversion::ConvertCIntervalToSqlInteger(const SQL_INTERVAL_STRUCT& in_source,
                                                                void* out_target,
                                                                vireo_int32& io_targetLength,
                                                                IConversionListener& in_listener)
    {
        const SQL_INTERVAL_STRUCT source = CopyCInterval(in_source);
        const vireo_uint64 magnitude = GetLeadingFieldValue<C>(source);
        io_targetLength = static_cast<vireo_int32>(sizeof(T));
        T value = 0;
        if (IsNegativeCInterval(source))
        {
            // The magnitude of the smallest value; none for unsigned types.
            const vireo_uint64 limit =
                std::numeric_limits<T>::is_signed
                    ? static_cast<vireo_uint64>(std::numeric_limits<T>::max()) + 1
                    : 0;
            if (!std::numeric_limits<T>::is_signed || (magnitude > limit))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                return;
            }
            value = static_cast<T>(-static_cast<vireo_int64>(magnitude));
        }
        else
        {
            if (magnitude > static_cast<vireo_uint64>(std::numeric_limits<T>::max()))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            value = static_cast<T>(magnitude);
        }
        std::memcpy(out_target, &value, sizeof(value));
    }

    template <ZUZType C>
    void CIntervalTypesConversion::ConvertCIntervalToSqlChar(
        const SQL_INTERVAL_STRUCT& in_source, vireo_int32 in_leadingPrecision,
        vireo_int16 in_fractionalPrecision, char* out_target, vireo_int32& io_targetLength,
        IConversionListener& in_listener, bool in_isPadding)
    {
        constexpr IntervalShape SHAPE = ShapeOf(C);
        const SQL_INTERVAL_STRUCT source = CopyCInterval(in_source);
        const IntervalFields fields = ReadCFields(source, SHAPE);
        const vireo_int32 leadingPrecision = ClampIntervalPrecision(in_leadingPrecision);
        if (!CheckTextFields(fields, SHAPE, leadingPrecision, in_listener))
        {
            return;
        }
        const vireo_int16 fractionDigits = TextFractionDigits(SHAPE, in_fractionalPrecision);
        const CIntervalText text(fields, SHAPE, IsNegativeCInterval(source), leadingPrecision,
                                fractionDigits,
                                ComputeCIntervalToSqlCharSize<C>(leadingPrecision, fractionDigits),
                                in_isPadding, in_listener);
        if (io_targetLength < text.GetLength())
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        std::memcpy(out_target, text.GetText(), static_cast<size_t>(text.GetLength()));
        io_targetLength = text.GetLength();
    }

    template <ZUZType C>
    void CIntervalTypesConversion::ConvertCIntervalToSqlWChar(
        const SQL_INTERVAL_STRUCT& in_source, vireo_int32 in_leadingPrecision,
        vireo_int16 in_fractionalPrecision, void* out_target, EncodingType in_encoding,
        vireo_int32& io_targetLength, IConversionListener& in_listener, bool in_isPadding)
    {
        constexpr IntervalShape SHAPE = ShapeOf(C);
        const SQL_INTERVAL_STRUCT source = CopyCInterval(in_source);
        const IntervalFields fields = ReadCFields(source, SHAPE);
        const vireo_int32 leadingPrecision = ClampIntervalPrecision(in_leadingPrecision);
        if (!CheckTextFields(fields, SHAPE, leadingPrecision, in_listener))
        {
            return;
        }
        const vireo_int16 fractionDigits = TextFractionDigits(SHAPE, in_fractionalPrecision);
        const CIntervalText text(fields, SHAPE, IsNegativeCInterval(source), leadingPrecision,
                                fractionDigits,
                                ComputeCIntervalToSqlCharSize<C>(leadingPrecision, fractionDigits),
                                in_isPadding, in_listener);
        const vireo_int64 bytes =
            static_cast<vireo_int64>(text.GetLength()) * CToSqlCodeUnitWidth(in_encoding);
        if ((io_targetLength < bytes) ||
            !Platform::GetPlatform()->GetWStringConverter()->ConvertFromASCIIString(
                text.GetText(), text.GetLength(), out_target, static_cast<vireo_int32>(bytes),
                in_encoding, false))
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        io_targetLength = static_cast<vireo_int32>(bytes);
    }

#define VIREO_C_INTERVAL_TYPES(X)                                                                \
    X(ZUZ_C_INTERVAL_DAY)                                                                        \
    X(ZUZ_C_INTERVAL_DAY_TO_HOUR)                                                                \
    X(ZUZ_C_INTERVAL_DAY_TO_MINUTE)                                                              \
    X(ZUZ_C_INTERVAL_DAY_TO_SECOND)                                                              \
    X(ZUZ_C_INTERVAL_HOUR)                                                                       \
    X(ZUZ_C_INTERVAL_HOUR_TO_MINUTE)                                                             \
    X(ZUZ_C_INTERVAL_HOUR_TO_SECOND)                                                             \
    X(ZUZ_C_INTERVAL_MINUTE)                                                                     \
    X(ZUZ_C_INTERVAL_MINUTE_TO_SECOND)                                                           \
    X(ZUZ_C_INTERVAL_SECOND)                                                                     \
    X(ZUZ_C_INTERVAL_YEAR)                                                                       \
    X(ZUZ_C_INTERVAL_MONTH)                                                                      \
    X(ZUZ_C_INTERVAL_YEAR_TO_MONTH)

#define VIREO_SQL_INTERVAL_TYPES(X)                                                              \
    X(ZUZ_SQL_INTERVAL_DAY)                                                                      \
    X(ZUZ_SQL_INTERVAL_DAY_TO_HOUR)                                                              \
    X(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE)                                                            \
    X(ZUZ_SQL_INTERVAL_DAY_TO_SECOND)                                                            \
    X(ZUZ_SQL_INTERVAL_HOUR)                                                                     \
    X(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE)                                                           \
    X(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND)                                                           \
    X(ZUZ_SQL_INTERVAL_MINUTE)                                                                   \
    X(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND)                                                         \
    X(ZUZ_SQL_INTERVAL_SECOND)                                                                   \
    X(ZUZ_SQL_INTERVAL_YEAR)                                                                     \
    X(ZUZ_SQL_INTERVAL_MONTH)                                                                    \
    X(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH)

#define VIREO_DAY_TIME_TARGETS(X, C)                                                             \
    X(C, ZUZ_SQL_INTERVAL_DAY)                                                                   \
    X(C, ZUZ_SQL_INTERVAL_DAY_TO_HOUR)                                                           \
    X(C, ZUZ_SQL_INTERVAL_DAY_TO_MINUTE)                                                         \
    X(C, ZUZ_SQL_INTERVAL_DAY_TO_SECOND)                                                         \
    X(C, ZUZ_SQL_INTERVAL_HOUR)                                                                  \
    X(C, ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE)                                                        \
    X(C, ZUZ_SQL_INTERVAL_HOUR_TO_SECOND)                                                        \
    X(C, ZUZ_SQL_INTERVAL_MINUTE)                                                                \
    X(C, ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND)                                                      \
    X(C, ZUZ_SQL_INTERVAL_SECOND)

#define VIREO_YEAR_MONTH_TARGETS(X, C)                                                           \
    X(C, ZUZ_SQL_INTERVAL_YEAR)                                                                  \
    X(C, ZUZ_SQL_INTERVAL_MONTH)                                                                 \
    X(C, ZUZ_SQL_INTERVAL_YEAR_TO_MONTH)

#define VIREO_LEADING_FIELD_INSTANCE(T)                                                          \
    template vireo_uint32 CIntervalTypesConversion::GetLeadingFieldValue<T>(                     \
        const CIntervalValueOf<T>::Type&);

#define VIREO_STORE_INSTANCE(S)                                                                  \
    template void CIntervalTypesConversion::StoreSqlInterval<S>(void*, const vireo_uint32(&)[4], \
                                                                vireo_uint32, bool);

#define VIREO_TEXT_INSTANCES(C)                                                                  \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlChar<C>(                        \
        const SQL_INTERVAL_STRUCT&, vireo_int32, vireo_int16, char*, vireo_int32&,               \
        IConversionListener&, bool);                                                             \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlWChar<C>(                       \
        const SQL_INTERVAL_STRUCT&, vireo_int32, vireo_int16, void*, EncodingType, vireo_int32&, \
        IConversionListener&, bool);

#define VIREO_INTERVAL_PAIR_INSTANCES(C, S)                                                      \
    template void CIntervalTypesConversion::CopyFieldsCIntervalToSqlInterval<C, S>(              \
        const SQL_INTERVAL_STRUCT&, vireo_int16, vireo_int32, CToSqlValueRecord<S>::Type&,       \
        vireo_int16, vireo_int32, IConversionListener&);                                         \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlInterval<C, S>(                 \
        const SQL_INTERVAL_STRUCT&, vireo_int16, vireo_int32, CToSqlValueRecord<S>::Type&,       \
        vireo_int16, vireo_int32, vireo_int32&, IConversionListener&);

#define VIREO_DAY_TIME_ROW(C) VIREO_DAY_TIME_TARGETS(VIREO_INTERVAL_PAIR_INSTANCES, C)
#define VIREO_YEAR_MONTH_ROW(C) VIREO_YEAR_MONTH_TARGETS(VIREO_INTERVAL_PAIR_INSTANCES, C)

#define VIREO_INTEGER_INSTANCES(C)                                                               \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlInteger<C, vireo_int8>(         \
        const SQL_INTERVAL_STRUCT&, void*, vireo_int32&, IConversionListener&);                  \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlInteger<C, vireo_uint8>(        \
        const SQL_INTERVAL_STRUCT&, void*, vireo_int32&, IConversionListener&);                  \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlInteger<C, vireo_int16>(        \
        const SQL_INTERVAL_STRUCT&, void*, vireo_int32&, IConversionListener&);                  \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlInteger<C, vireo_uint16>(       \
        const SQL_INTERVAL_STRUCT&, void*, vireo_int32&, IConversionListener&);                  \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlInteger<C, vireo_int32>(        \
        const SQL_INTERVAL_STRUCT&, void*, vireo_int32&, IConversionListener&);                  \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlInteger<C, vireo_uint32>(       \
        const SQL_INTERVAL_STRUCT&, void*, vireo_int32&, IConversionListener&);                  \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlInteger<C, vireo_int64>(        \
        const SQL_INTERVAL_STRUCT&, void*, vireo_int32&, IConversionListener&);                  \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlInteger<C, vireo_uint64>(       \
        const SQL_INTERVAL_STRUCT&, void*, vireo_int32&, IConversionListener&);

#define VIREO_EXACT_INSTANCES(C)                                                                 \
    template void CIntervalTypesConversion::ConvertCIntervalToSqlExactNumeric<C>(                \
        const SQL_INTERVAL_STRUCT&, ZUZExactNumericType&, vireo_uint32, vireo_int32&,            \
        IConversionListener&);

    VIREO_C_INTERVAL_TYPES(VIREO_LEADING_FIELD_INSTANCE)
    VIREO_SQL_INTERVAL_TYPES(VIREO_LEADING_FIELD_INSTANCE)
    VIREO_C_INTERVAL_TYPES(VIREO_TEXT_INSTANCES)
    VIREO_SQL_INTERVAL_TYPES(VIREO_STORE_INSTANCE)

    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_DAY)
    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_DAY_TO_HOUR)
    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_DAY_TO_MINUTE)
    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_DAY_TO_SECOND)
    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_HOUR)
    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_HOUR_TO_MINUTE)
    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_HOUR_TO_SECOND)
    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_MINUTE)
    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_MINUTE_TO_SECOND)
    VIREO_DAY_TIME_ROW(ZUZ_C_INTERVAL_SECOND)
    VIREO_YEAR_MONTH_ROW(ZUZ_C_INTERVAL_YEAR)
    VIREO_YEAR_MONTH_ROW(ZUZ_C_INTERVAL_MONTH)
    VIREO_YEAR_MONTH_ROW(ZUZ_C_INTERVAL_YEAR_TO_MONTH)

    VIREO_INTEGER_INSTANCES(ZUZ_C_INTERVAL_DAY)
    VIREO_INTEGER_INSTANCES(ZUZ_C_INTERVAL_HOUR)
    VIREO_INTEGER_INSTANCES(ZUZ_C_INTERVAL_MINUTE)
    VIREO_INTEGER_INSTANCES(ZUZ_C_INTERVAL_SECOND)
    VIREO_INTEGER_INSTANCES(ZUZ_C_INTERVAL_YEAR)
    VIREO_INTEGER_INSTANCES(ZUZ_C_INTERVAL_MONTH)

    VIREO_EXACT_INSTANCES(ZUZ_C_INTERVAL_DAY)
    VIREO_EXACT_INSTANCES(ZUZ_C_INTERVAL_HOUR)
    VIREO_EXACT_INSTANCES(ZUZ_C_INTERVAL_MINUTE)
    VIREO_EXACT_INSTANCES(ZUZ_C_INTERVAL_YEAR)
    VIREO_EXACT_INSTANCES(ZUZ_C_INTERVAL_MONTH)

#undef VIREO_EXACT_INSTANCES
#undef VIREO_INTEGER_INSTANCES
#undef VIREO_YEAR_MONTH_ROW
#undef VIREO_DAY_TIME_ROW
#undef VIREO_INTERVAL_PAIR_INSTANCES
#undef VIREO_TEXT_INSTANCES
#undef VIREO_STORE_INSTANCE
#undef VIREO_LEADING_FIELD_INSTANCE
#undef VIREO_YEAR_MONTH_TARGETS
#undef VIREO_DAY_TIME_TARGETS
#undef VIREO_SQL_INTERVAL_TYPES
#undef VIREO_C_INTERVAL_TYPES
}
}
