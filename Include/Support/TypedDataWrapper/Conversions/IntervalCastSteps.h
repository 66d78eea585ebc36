#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_INTERVALCASTSTEPS_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_INTERVALCASTSTEPS_H

#include <sqlext.h>
#include <sqltypes.h>

#include <type_traits>

#include "Support/AutoArrayPtr.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/IntervalToOtherTypesConversion.h"
#include "Support/NumberConverter.h"
#include "Support/SingleRowConversionListener.h"
#include "Support/SqlData.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"
#include "Support/vireo_number_cast.h"
#include "vireotools.h"

// The steps that the SQL-to-SQL casts into and out of intervals share after
// their own assertions: numbers into the single field or the seconds of an
// interval, and an interval value into numbers and text. Each converter
// asserts first, in its own file, so that an assertion names the converter's
// source.

// The target assertion of an interval source's Convert by the target value
// type D; expanded inside each converter's Convert so that a failure names
// "Convert" and the converter's own file.
#define VIREO_ASSERT_INTERVAL_CAST_TARGET(D, IS_MULTI_FIELD)                                     \
    do                                                                                           \
    {                                                                                            \
        if constexpr (std::is_same<D, char*>::value || std::is_same<D, wchar_t*>::value)         \
        {                                                                                        \
            VIREO_ASSERT_TEXT_SIDE(D, in_target);                                                \
        }                                                                                        \
        else if constexpr (IS_MULTI_FIELD)                                                       \
        {                                                                                        \
            VIREO_ASSERT(in_target.GetMetadata()->IsIntegerType() ||                             \
                         in_target.GetMetadata()->IsExactNumericType());                         \
        }                                                                                        \
        else if constexpr (std::is_same<D, ::Vireo::Support::ZUZExactNumericType>::value)        \
        {                                                                                        \
            VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());                         \
        }                                                                                        \
        else                                                                                     \
        {                                                                                        \
            VIREO_ASSERT(in_target.GetMetadata()->IsIntegerType());                              \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace Support
{
namespace Impl
{
    // The largest field an interval holds.
    constexpr vireo_uint32 MAX_INTERVAL_FIELD = 999999999;

    // The most fraction digits an interval holds.
    constexpr vireo_int32 MAX_INTERVAL_FRACTION_PRECISION = 9;

    // What the casts of an interval need of its value class: its leading
    // field, whether it has seconds (and so a fraction), and whether it has
    // more than one field. The value classes list their fields in the
    // order of the type's name.
    template <typename V>
    struct IntervalKind;

#define VIREO_INTERVAL_KIND(V, leading, hasSeconds, isMultiField)                               \
    template <>                                                                                  \
    struct IntervalKind<V>                                                                       \
    {                                                                                            \
        static constexpr bool HAS_SECONDS = hasSeconds;                                          \
        static constexpr bool IS_MULTI_FIELD = isMultiField;                                     \
        static vireo_uint32 Leading(const V& in_value)                                           \
        {                                                                                        \
            return in_value.leading;                                                             \
        }                                                                                        \
    }

    VIREO_INTERVAL_KIND(ZUZSingleFieldInterval, m_value, false, false);
    VIREO_INTERVAL_KIND(ZUZSecondInterval, m_second, true, false);
    VIREO_INTERVAL_KIND(ZUZYearMonthInterval, m_year, false, true);
    VIREO_INTERVAL_KIND(ZUZDayHourInterval, m_day, false, true);
    VIREO_INTERVAL_KIND(ZUZDayMinuteInterval, m_day, false, true);
    VIREO_INTERVAL_KIND(ZUZDaySecondInterval, m_day, true, true);
    VIREO_INTERVAL_KIND(ZUZHourMinuteInterval, m_hour, false, true);
    VIREO_INTERVAL_KIND(ZUZHourSecondInterval, m_hour, true, true);
    VIREO_INTERVAL_KIND(ZUZMinuteSecondInterval, m_minute, true, true);
#undef VIREO_INTERVAL_KIND

    // A fractional-seconds precision taken in 0 to 9: below as 0, above as
    // 9, so that every power of ten it selects fits 32 bits.
    inline vireo_int16 IntervalFractionPrecision(vireo_int32 in_precision)
    {
        return static_cast<vireo_int16>((in_precision < 0) ? 0
                                        : (in_precision > MAX_INTERVAL_FRACTION_PRECISION)
                                            ? MAX_INTERVAL_FRACTION_PRECISION
                                            : in_precision);
    }

    // Whether a flags source asks for the leading field of an interval's
    // text to be zero-filled; without a source it is not.
    inline bool IsPaddingLeadingField(IConversionFlagsSource* in_flagsSource)
    {
        return (nullptr != in_flagsSource) && in_flagsSource->IsPaddingIntervalLeadingField();
    }

    // The padding flag of the interval-to-number-and-text converters,
    // read only by their text targets: whether the leading field of the
    // text is zero-filled to the leading precision. It starts clear; the
    // builder sets it.
    class LeadingFieldPadding
    {
    public:
        void SetPadding(bool in_isPadding)
        {
            m_isPadding = in_isPadding;
        }

        // The padding flag as the source answers it; clear without one.
        void SetConversionFlagsSource(IConversionFlagsSource* in_flagsSource)
        {
            m_isPadding = IsPaddingLeadingField(in_flagsSource);
        }

    protected:
        bool m_isPadding = false;
    };

    inline vireo_int32 DigitsOf(vireo_uint64 in_magnitude)
    {
        return NumberConverter::Integer_Only_Impl<vireo_uint64>::GetNumberOfDigits(in_magnitude);
    }

    inline ConversionResult* NewIntervalFieldOverflow(TypeConversionOverflowSpecifier in_side)
    {
        return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(in_side).Relinquish();
    }

    // Above the field's range for a value of zero or more, below it for a
    // negative one.
    inline ConversionResult* NewIntervalFieldOverflowBySign(bool in_isNegative)
    {
        return NewIntervalFieldOverflow(in_isNegative ? CONV_OVERFLOW_TOO_SMALL
                                                      : CONV_OVERFLOW_TOO_LARGE);
    }

    // ---- Interval types by their fields ----

    // The fields an interval type holds, as indexes into its family's units
    // (day, hour, minute, second; or year, month), with its size and its
    // ODBC type code. The value classes hold those fields in order, then
    // the fraction for the types with seconds, then the negative flag.
    struct IntervalShape
    {
        bool m_isYearMonth;
        vireo_int32 m_first;
        vireo_int32 m_last;
        bool m_hasSeconds;
        SQLINTERVAL m_odbcType;
        vireo_uint32 m_size;
    };

    constexpr IntervalShape IntervalShapeOf(ZUZType in_type)
    {
        switch (in_type)
        {
            case ZUZ_SQL_INTERVAL_YEAR:
                return {true, 0, 0, false, SQL_IS_YEAR, sizeof(ZUZSingleFieldInterval)};
            case ZUZ_SQL_INTERVAL_MONTH:
                return {true, 1, 1, false, SQL_IS_MONTH, sizeof(ZUZSingleFieldInterval)};
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH:
                return {true, 0, 1, false, SQL_IS_YEAR_TO_MONTH, sizeof(ZUZYearMonthInterval)};
            case ZUZ_SQL_INTERVAL_DAY:
                return {false, 0, 0, false, SQL_IS_DAY, sizeof(ZUZSingleFieldInterval)};
            case ZUZ_SQL_INTERVAL_HOUR:
                return {false, 1, 1, false, SQL_IS_HOUR, sizeof(ZUZSingleFieldInterval)};
            case ZUZ_SQL_INTERVAL_MINUTE:
                return {false, 2, 2, false, SQL_IS_MINUTE, sizeof(ZUZSingleFieldInterval)};
            case ZUZ_SQL_INTERVAL_SECOND:
                return {false, 3, 3, true, SQL_IS_SECOND, sizeof(ZUZSecondInterval)};
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR:
                return {false, 0, 1, false, SQL_IS_DAY_TO_HOUR, sizeof(ZUZDayHourInterval)};
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE:
                return {false, 0, 2, false, SQL_IS_DAY_TO_MINUTE, sizeof(ZUZDayMinuteInterval)};
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND:
                return {false, 0, 3, true, SQL_IS_DAY_TO_SECOND, sizeof(ZUZDaySecondInterval)};
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE:
                return {false, 1, 2, false, SQL_IS_HOUR_TO_MINUTE, sizeof(ZUZHourMinuteInterval)};
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND:
                return {false, 1, 3, true, SQL_IS_HOUR_TO_SECOND, sizeof(ZUZHourSecondInterval)};
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND:
                return {false, 2, 3, true, SQL_IS_MINUTE_TO_SECOND,
                        sizeof(ZUZMinuteSecondInterval)};
            default:
                return {false, 0, -1, false, SQL_IS_DAY, 0};
        }
    }

    // The type's name as the assertions spell it.
    constexpr const char* IntervalTypeName(ZUZType in_type)
    {
        switch (in_type)
        {
            case ZUZ_SQL_INTERVAL_YEAR: return "ZUZ_SQL_INTERVAL_YEAR";
            case ZUZ_SQL_INTERVAL_MONTH: return "ZUZ_SQL_INTERVAL_MONTH";
            case ZUZ_SQL_INTERVAL_YEAR_TO_MONTH: return "ZUZ_SQL_INTERVAL_YEAR_TO_MONTH";
            case ZUZ_SQL_INTERVAL_DAY: return "ZUZ_SQL_INTERVAL_DAY";
            case ZUZ_SQL_INTERVAL_HOUR: return "ZUZ_SQL_INTERVAL_HOUR";
            case ZUZ_SQL_INTERVAL_MINUTE: return "ZUZ_SQL_INTERVAL_MINUTE";
            case ZUZ_SQL_INTERVAL_SECOND: return "ZUZ_SQL_INTERVAL_SECOND";
            case ZUZ_SQL_INTERVAL_DAY_TO_HOUR: return "ZUZ_SQL_INTERVAL_DAY_TO_HOUR";
            case ZUZ_SQL_INTERVAL_DAY_TO_MINUTE: return "ZUZ_SQL_INTERVAL_DAY_TO_MINUTE";
            case ZUZ_SQL_INTERVAL_DAY_TO_SECOND: return "ZUZ_SQL_INTERVAL_DAY_TO_SECOND";
            case ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE: return "ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE";
            case ZUZ_SQL_INTERVAL_HOUR_TO_SECOND: return "ZUZ_SQL_INTERVAL_HOUR_TO_SECOND";
            case ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND: return "ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND";
            default: return "an interval type";
        }
    }

    // The fields of an interval value by unit index (the units it lacks 0),
    // its fraction and its sign.
    struct UnitFields
    {
        vireo_uint32 m_field[4];
        vireo_uint32 m_fraction;
        bool m_isNegative;
    };

    UnitFields ReadUnitFields(const void* in_value, const IntervalShape& in_shape);

    // Writes every byte of the value: the fields of its units, the fraction
    // for the types with seconds, the sign, and zero padding.
    void WriteUnitFields(const UnitFields& in_fields, const IntervalShape& in_shape,
                         void* out_value);

    // Changes the qualifier of an interval value (the casts of one family
    // into another type of it) after the NULL test: the target holds the
    // converted fields, the source's sign and its converted length in every
    // outcome. The target's leading field is the sum of the source's fields
    // down to its unit, or the source's leading field split from the top;
    // every finer source field the target has is copied without carry. A
    // leading field above 999,999,999 (held then only when it fits 32 bits,
    // else 0) or with more digits than the target's leading precision is an
    // interval field overflow by the sign, which wins; otherwise a dropped
    // non-zero part, or a fraction brought to the target's precision beyond
    // 32 bits (stored 0), is an interval field overflow (2), and cut
    // fraction digits, or a fraction longer than the target's precision, a
    // fractional truncation by the sign. Precisions are taken in 0 to 9.
    ConversionResult* CastIntervalFields(SqlData& in_source, SqlData& io_target,
                                         bool in_withSeconds);

    // Everything after the type assertions of an interval-to-interval
    // cast: the NULL hand-over, then the routine of the pair.
    template <ZUZType SOURCE, ZUZType TARGET>
    ConversionResult* ConvertIntervalCast(SqlData& in_source, SqlData& io_target)
    {
        static_assert(IntervalShapeOf(SOURCE).m_isYearMonth ==
                          IntervalShapeOf(TARGET).m_isYearMonth,
                      "day-time and year-month intervals do not mix");
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        if constexpr (IntervalShapeOf(SOURCE).m_hasSeconds && IntervalShapeOf(TARGET).m_hasSeconds)
        {
            return ConvertIntervalWithSeconds(in_source, io_target);
        }
        else
        {
            return ConvertInterval(in_source, io_target);
        }
    }

    // ---- Numbers into a single-field or SECOND interval ----

    // The converted length of a single-field (8) or SECOND (12) target.
    inline void StoreIntervalConvertedLength(SqlData& io_target, bool in_isSecond)
    {
        io_target.SetConvertedLength(static_cast<vireo_uint32>(
            in_isSecond ? sizeof(ZUZSecondInterval) : sizeof(ZUZSingleFieldInterval)));
    }

    // The field of a single-field target, or the seconds of a SECOND target
    // with in_fraction.
    inline void WriteIntervalField(SqlData& io_target, bool in_isSecond, vireo_uint32 in_value,
                                   vireo_uint32 in_fraction)
    {
        if (in_isSecond)
        {
            ZUZSecondInterval& target = SqlValueObject<ZUZSecondInterval>(io_target);
            target.m_second = in_value;
            target.m_fraction = in_fraction;
        }
        else
        {
            SqlValueObject<ZUZSingleFieldInterval>(io_target).m_value = in_value;
        }
    }

    inline void WriteIntervalSign(SqlData& io_target, bool in_isSecond, bool in_isNegative)
    {
        if (in_isSecond)
        {
            SqlValueObject<ZUZSecondInterval>(io_target).m_isNegative = in_isNegative;
        }
        else
        {
            SqlValueObject<ZUZSingleFieldInterval>(io_target).m_isNegative = in_isNegative;
        }
    }

    // An integer (or BIT) source into a single-field or SECOND interval,
    // after the converter's assertions: the converted length before the
    // NULL test; a magnitude with more digits than the target's leading
    // precision, or above the largest field, is an interval field overflow
    // by the sign, the target value untouched.
    template <typename T>
    ConversionResult* ConvertIntegerToInterval(SqlData& in_source, SqlData& io_target,
                                               bool in_isSecond)
    {
        StoreIntervalConvertedLength(io_target, in_isSecond);
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        const T value = ReadSqlValue<T>(in_source);
        const bool isNegative = IsNegative(value);
        // Negated in 64 unsigned bits, so the most negative value has its magnitude.
        const vireo_uint64 magnitude = isNegative ? 0 - static_cast<vireo_uint64>(value)
                                                  : static_cast<vireo_uint64>(value);
        if ((DigitsOf(magnitude) > io_target.GetMetadata()->GetIntervalPrecision()) ||
            (magnitude > MAX_INTERVAL_FIELD))
        {
            return NewIntervalFieldOverflowBySign(isNegative);
        }
        WriteIntervalSign(io_target, in_isSecond, isNegative);
        WriteIntervalField(io_target, in_isSecond, static_cast<vireo_uint32>(magnitude), 0);
        return nullptr;
    }

    // A NUMERIC or DECIMAL value into a single-field or SECOND interval,
    // after the NULL test and the converter's assertion. The sign is written
    // first and stays; the whole part (cut toward zero) is refused like an
    // integer's. Into a single field a lost fraction is a fractional
    // truncation by the sign; into SECOND the fraction keeps the target's
    // precision's digits, and a source scale above it is a fractional
    // truncation even when only zeros were dropped.
    ConversionResult* ConvertExactToInterval(const ZUZExactNumericType& in_value,
                                             SqlData& io_target, bool in_isSecond);

    // A REAL, FLOAT or DOUBLE value into a single-field or SECOND interval,
    // after the NULL test and the converter's assertions. The sign is
    // written first and stays (false for NaN); NaN, a magnitude above
    // 999,999,999 (1e9 for REAL) or one with more digits than the leading
    // precision is an interval field overflow by the sign (0 for NaN). A
    // lost fraction, or fraction digits beyond a SECOND target's precision,
    // is a fractional truncation by the sign, with the cut value stored.
    ConversionResult* ConvertApproxToInterval(float in_value, SqlData& io_target,
                                              bool in_isSecond);
    ConversionResult* ConvertApproxToInterval(double in_value, SqlData& io_target,
                                              bool in_isSecond);

    // The invalid-operation error of the members over the ODBC numeric
    // structure, which no SQL value holds; in_file names the converter.
    [[noreturn]] void ThrowNumericStructIntoInterval(const char* in_file, int in_line);

    // ---- An interval value into numbers and text ----

    // The magnitude and sign of an interval's field into the integer type D,
    // by the ranges of the SQL-to-C side: a negative value into an unsigned
    // type (zero too) is below its range.
    template <typename D>
    ConversionResult* ConvertIntervalFieldToInteger(vireo_uint32 in_magnitude, bool in_isNegative,
                                                    SqlData& io_target)
    {
        SingleRowConversionListener listener;
        SQLLEN capacity = static_cast<SQLLEN>(sizeof(D));
        if (IntervalToOtherTypesConversion::ConvertToIntegerHelper<FixedWidthInteger<D>>(
                in_magnitude, in_isNegative, io_target.GetBuffer(), capacity, listener))
        {
            return nullptr;
        }
        return listener.TakeResult();
    }

    // A single field into an exact numeric at scale 0 whatever the target's
    // scale, the sign kept also for zero. More digits than the target's
    // precision less its scale are out of range by the sign: a target whose
    // precision equals its scale refuses every value.
    ConversionResult* ConvertIntervalFieldToExact(vireo_uint32 in_magnitude, bool in_isNegative,
                                                  SqlData& io_target);

    // A SECOND value held at in_precision fraction digits into an exact
    // numeric at the target's scale, exactly at any scale. Seconds beyond
    // 999,999,999 are an interval field overflow (2); more whole digits than
    // the target's precision less its scale are out of range by the sign;
    // dropped non-zero fraction digits are a fractional truncation by the
    // interval's sign, with the value stored. The sign is kept also for zero.
    ConversionResult* ConvertSecondIntervalToExact(const ZUZSecondInterval& in_value,
                                                   vireo_int32 in_precision, SqlData& io_target);

    // The text of an interval value in a new array laid out for the casts
    // (the leading field's last digit at byte in_leadingPrecision, a NUL as
    // the last byte); out_start receives its first character. The leading
    // precision must fit 16 bits (the number-cast error otherwise); the
    // fractional precision of the kinds with seconds is taken in 0 to 9.
    template <typename V>
    AutoArrayPtr<char> IntervalTextArray(const V& in_value, vireo_int32 in_leadingPrecision,
                                         vireo_int32 in_precision, bool in_isPadding,
                                         char*& out_start)
    {
        const vireo_uint16 leadingPrecision = VIREO_NUMBER_CAST(vireo_uint16, in_leadingPrecision);
        return IntervalToOtherTypesConversion::ComposeInArray(
            in_value, leadingPrecision,
            IntervalKind<V>::HAS_SECONDS ? IntervalFractionPrecision(in_precision) : 0,
            in_isPadding, out_start);
    }

    // An interval value as text into a character (char*) or wide-character
    // (wchar_t*) target, sized to the text whatever its declared length.
    // A multi-field or SECOND value that fails IsValid is an interval field
    // overflow (2); a leading field with more digits than the leading
    // precision is an invalid leading precision. Either leaves the target's
    // value and lengths as they were. Wide text is terminated outside its
    // length, except DAY TO SECOND's.
    template <typename V, typename D>
    ConversionResult* ConvertIntervalToText(const V& in_value, const SqlTypeMetadata& in_sourceType,
                                            SqlData& io_target, bool in_isPadding)
    {
        typedef IntervalKind<V> Kind;
        if constexpr (Kind::IS_MULTI_FIELD || Kind::HAS_SECONDS)
        {
            if (!in_value.IsValid())
            {
                return NewIntervalFieldOverflow(CONV_OVERFLOW_INVALID);
            }
        }
        const vireo_int32 leadingPrecision = in_sourceType.GetIntervalPrecision();
        if (DigitsOf(Kind::Leading(in_value)) > leadingPrecision)
        {
            return ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT().Relinquish();
        }
        char* start = nullptr;
        const AutoArrayPtr<char> text = IntervalTextArray(
            in_value, leadingPrecision, in_sourceType.GetPrecision(), in_isPadding, start);
        const vireo_uint32 length =
            text.GetLength() - 1 - static_cast<vireo_uint32>(start - text.Get());
        if constexpr (std::is_same<D, char*>::value)
        {
            io_target.SetConvertedLength(length);
            io_target.SetLength(length);
            vireo_memcpy(io_target.GetBuffer(), io_target.GetLength(), start, length);
        }
        else
        {
            static_assert(std::is_same<D, wchar_t*>::value, "text targets only");
            ToUnicodeString(start, length, io_target,
                            !std::is_same<V, ZUZDaySecondInterval>::value);
        }
        return nullptr;
    }

    // Everything after the target assertion of an interval source's Convert,
    // by the target value type D (the eight integer types,
    // ZUZExactNumericType, char* or wchar_t*). A multi-field kind into a
    // number is refused whatever the value, a NULL one too: its converted
    // length is stored and nothing else of the target is touched. The
    // numbers read the leading field (SECOND's fraction is dropped with a
    // fractional truncation by the sign when not zero) and store their
    // converted length before their tests; no validity test is made.
    template <typename V, typename D>
    ConversionResult* ConvertIntervalSource(SqlData& in_source, SqlData& io_target,
                                            bool in_isPadding)
    {
        typedef IntervalKind<V> Kind;
        constexpr bool IS_TEXT =
            std::is_same<D, char*>::value || std::is_same<D, wchar_t*>::value;
        if constexpr (Kind::IS_MULTI_FIELD && !IS_TEXT)
        {
            StoreFixedConvertedLength<D>(io_target);
            return ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION().Relinquish();
        }
        else
        {
            if (TransferNullFlag(in_source, io_target))
            {
                return nullptr;
            }
            const V& value = SqlValueObject<V>(in_source);
            if constexpr (IS_TEXT)
            {
                return ConvertIntervalToText<V, D>(value, *in_source.GetMetadata(), io_target,
                                                   in_isPadding);
            }
            else
            {
                StoreFixedConvertedLength<D>(io_target);
                if constexpr (std::is_same<D, ZUZExactNumericType>::value)
                {
                    if constexpr (Kind::HAS_SECONDS)
                    {
                        return ConvertSecondIntervalToExact(
                            value, in_source.GetMetadata()->GetPrecision(), io_target);
                    }
                    else
                    {
                        return ConvertIntervalFieldToExact(value.m_value, value.m_isNegative,
                                                           io_target);
                    }
                }
                else
                {
                    ConversionResult* refusal = ConvertIntervalFieldToInteger<D>(
                        Kind::Leading(value), value.m_isNegative, io_target);
                    if constexpr (Kind::HAS_SECONDS)
                    {
                        if ((nullptr == refusal) && (0 != value.m_fraction))
                        {
                            return NewTruncationBySign(value.m_isNegative);
                        }
                    }
                    return refusal;
                }
            }
        }
    }
}
}
}

#endif
