#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLINTERVALTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLINTERVALTOCFUNCTOR_H

#include <sqlext.h>

#include <cstring>

#include "Support/IntervalToIntervalTypesConversion.h"
#include "Support/IntervalToOtherTypesConversion.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntegerValue.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCommonToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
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
#include "Support/vireo_pow.h"

// The thirteen SQL interval types into C text (with the converter's pad flag)
// and into the ODBC interval structures of their own family, and the six
// single-field types into the C integers and C NUMERIC. The source is
// the value record of the type; in_sourceLength is never read. Settings are
// copied in by the builder and only read afterwards.
namespace Vireo
{
namespace Support
{
    // Each SQL interval type: its value class, its family, whether it has
    // seconds, and its value as a total of months or of whole seconds.
    template <ZUZType S>
    struct SqlIntervalSource;

    template <typename V, bool IsYearMonth, bool HasSeconds>
    struct SqlIntervalSourceKind
    {
        typedef V Value;
        static constexpr bool IS_YEAR_MONTH = IsYearMonth;
        static constexpr bool HAS_SECONDS = HasSeconds;
    };

    // A day-time value in whole seconds and a year-month value in months;
    // 32-bit fields cannot overflow these 64-bit totals.
    constexpr vireo_uint64 IntervalSeconds(vireo_uint64 in_days, vireo_uint64 in_hours,
                                           vireo_uint64 in_minutes, vireo_uint64 in_seconds)
    {
        return ((in_days * 24 + in_hours) * 60 + in_minutes) * 60 + in_seconds;
    }

    constexpr vireo_uint64 IntervalMonths(vireo_uint64 in_years, vireo_uint64 in_months)
    {
        return in_years * 12 + in_months;
    }

#define VIREO_SQL_INTERVAL_SOURCE(S, V, YEAR_MONTH, SECONDS, TOTAL)                               \
    template <>                                                                                  \
    struct SqlIntervalSource<S> : SqlIntervalSourceKind<V, YEAR_MONTH, SECONDS>                  \
    {                                                                                            \
        static vireo_uint64 Total(const V& v) { return TOTAL; }                                  \
    };

    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_YEAR, ZUZSingleFieldInterval, true, false,
                              IntervalMonths(v.m_value, 0))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_MONTH, ZUZSingleFieldInterval, true, false,
                              IntervalMonths(0, v.m_value))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, ZUZYearMonthInterval, true, false,
                              IntervalMonths(v.m_year, v.m_month))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_DAY, ZUZSingleFieldInterval, false, false,
                              IntervalSeconds(v.m_value, 0, 0, 0))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, ZUZDayHourInterval, false, false,
                              IntervalSeconds(v.m_day, v.m_hour, 0, 0))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, ZUZDayMinuteInterval, false, false,
                              IntervalSeconds(v.m_day, v.m_hour, v.m_minute, 0))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_DAY_TO_SECOND, ZUZDaySecondInterval, false, true,
                              IntervalSeconds(v.m_day, v.m_hour, v.m_minute, v.m_second))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_HOUR, ZUZSingleFieldInterval, false, false,
                              IntervalSeconds(0, v.m_value, 0, 0))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, ZUZHourMinuteInterval, false, false,
                              IntervalSeconds(0, v.m_hour, v.m_minute, 0))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, ZUZHourSecondInterval, false, true,
                              IntervalSeconds(0, v.m_hour, v.m_minute, v.m_second))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_MINUTE, ZUZSingleFieldInterval, false, false,
                              IntervalSeconds(0, 0, v.m_value, 0))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ZUZMinuteSecondInterval, false,
                              true, IntervalSeconds(0, 0, v.m_minute, v.m_second))
    VIREO_SQL_INTERVAL_SOURCE(ZUZ_SQL_INTERVAL_SECOND, ZUZSecondInterval, false, true,
                              IntervalSeconds(0, 0, 0, v.m_second))

#undef VIREO_SQL_INTERVAL_SOURCE

    // The ODBC interval type of each C interval type.
    constexpr SQLINTERVAL CIntervalType(ZUZType in_cType)
    {
        switch (in_cType)
        {
            case ZUZ_C_INTERVAL_YEAR: return SQL_IS_YEAR;
            case ZUZ_C_INTERVAL_MONTH: return SQL_IS_MONTH;
            case ZUZ_C_INTERVAL_DAY: return SQL_IS_DAY;
            case ZUZ_C_INTERVAL_HOUR: return SQL_IS_HOUR;
            case ZUZ_C_INTERVAL_MINUTE: return SQL_IS_MINUTE;
            case ZUZ_C_INTERVAL_SECOND: return SQL_IS_SECOND;
            case ZUZ_C_INTERVAL_YEAR_TO_MONTH: return SQL_IS_YEAR_TO_MONTH;
            case ZUZ_C_INTERVAL_DAY_TO_HOUR: return SQL_IS_DAY_TO_HOUR;
            case ZUZ_C_INTERVAL_DAY_TO_MINUTE: return SQL_IS_DAY_TO_MINUTE;
            case ZUZ_C_INTERVAL_DAY_TO_SECOND: return SQL_IS_DAY_TO_SECOND;
            case ZUZ_C_INTERVAL_HOUR_TO_MINUTE: return SQL_IS_HOUR_TO_MINUTE;
            case ZUZ_C_INTERVAL_HOUR_TO_SECOND: return SQL_IS_HOUR_TO_SECOND;
            case ZUZ_C_INTERVAL_MINUTE_TO_SECOND: return SQL_IS_MINUTE_TO_SECOND;
            default: return static_cast<SQLINTERVAL>(0);
        }
    }

    // The largest leading field an ODBC interval structure carries.
    constexpr vireo_uint32 MAX_C_INTERVAL_LEADING_FIELD = 999999999U;

    constexpr bool IsYearMonthIntervalType(SQLINTERVAL in_type)
    {
        return (SQL_IS_YEAR == in_type) || (SQL_IS_MONTH == in_type) ||
               (SQL_IS_YEAR_TO_MONTH == in_type);
    }

    constexpr bool HasSecondsField(SQLINTERVAL in_type)
    {
        return (SQL_IS_SECOND == in_type) || (SQL_IS_DAY_TO_SECOND == in_type) ||
               (SQL_IS_HOUR_TO_SECOND == in_type) || (SQL_IS_MINUTE_TO_SECOND == in_type);
    }

    // A SQL interval into a C interval of its family. Every call writes the
    // whole structure (unless the target is null) and reports 28 bytes;
    // truncation and leading-field overflow are posted, in that order.
    template <ZUZType S, ZUZType C>
    class SqlIntervalToCIntervalFunctor : public SqlToCFunctorHelper<SqlToCFunctor<S, C>, S, C>
    {
        typedef SqlIntervalSource<S> Source;
        static constexpr SQLINTERVAL TYPE = CIntervalType(C);
        static_assert(0 != TYPE, "a C interval type");
        static_assert(Source::IS_YEAR_MONTH == IsYearMonthIntervalType(TYPE),
                      "year-month and day-time intervals do not mix");

    public:
        void Convert(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            VIREO_ASSERT(in_source);
            const typename Source::Value& value =
                *static_cast<const typename Source::Value*>(in_source);
            vireo_uint32 fields[4];
            vireo_uint64 leading = 0;
            bool isTruncated =
                IntervalToIntervalTypesConversion::SetFields(Source::Total(value), TYPE, fields,
                                                             leading);
            if constexpr (Source::IS_YEAR_MONTH)
            {
                SQL_YEAR_MONTH_STRUCT parts = {fields[0], fields[1]};
                IntervalToIntervalTypesConversion::Deliver(
                    TYPE, value.m_isNegative, &parts, sizeof(parts), isTruncated, leading,
                    m_leadingPrecision, in_target, io_targetLength, in_listener);
            }
            else
            {
                SQL_DAY_SECOND_STRUCT parts = {fields[0], fields[1], fields[2], fields[3], 0};
                if constexpr (Source::HAS_SECONDS && HasSecondsField(TYPE))
                {
                    IntervalToIntervalTypesConversion::CheckAndSetFraction(
                        value, m_sourcePrecision, parts, m_targetPrecision, in_listener);
                }
                else if constexpr (Source::HAS_SECONDS)
                {
                    isTruncated = isTruncated || (0 != value.m_fraction);
                }
                IntervalToIntervalTypesConversion::Deliver(
                    TYPE, value.m_isNegative, &parts, sizeof(parts), isTruncated, leading,
                    m_leadingPrecision, in_target, io_targetLength, in_listener);
            }
        }

        // Carried for the builder; the text of the value does not need it.
        vireo_int32 m_sourceLeadingPrecision = 2;
        // The C description's leading precision, which the leading field
        // must fit.
        vireo_int32 m_leadingPrecision = 2;
        vireo_int16 m_sourcePrecision = Source::HAS_SECONDS ? 6 : 0;
        vireo_int16 m_targetPrecision = HasSecondsField(TYPE) ? 6 : 0;
    };

    // The settings of the text functors that only some of them have: the
    // SQL description's fractional precision (the types with seconds) and
    // the driver manager's encoding when the converter was built (WCHAR).
    template <bool HasSeconds>
    struct SqlIntervalTextPrecision
    {
    };

    template <>
    struct SqlIntervalTextPrecision<true>
    {
        vireo_int16 m_sourcePrecision = 6;
    };

    template <bool IsWide>
    struct SqlIntervalTextEncoding
    {
    };

    template <>
    struct SqlIntervalTextEncoding<true>
    {
        EncodingType m_targetEncoding = ENC_UTF16_LE;
    };

    // A SQL interval into C CHAR or WCHAR: all or nothing for the types
    // without seconds, a cut of fraction digits only for the others.
    template <ZUZType S, ZUZType C>
    class SqlIntervalToCTextFunctor
        : public SqlToCFunctorHelper<SqlToCFunctor<S, C>, S, C>,
          public SqlIntervalTextPrecision<SqlIntervalSource<S>::HAS_SECONDS>,
          public SqlIntervalTextEncoding<ZUZ_C_WCHAR == C>
    {
        typedef typename SqlIntervalSource<S>::Value Value;

    public:
        void Convert(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener,
                     bool in_isPaddingIntervalLeadingField) final
        {
            const Value* value = static_cast<const Value*>(in_source);
            if constexpr (SqlIntervalSource<S>::HAS_SECONDS && (ZUZ_C_WCHAR == C))
            {
                IntervalToOtherTypesConversion::ConvertToWCharHelper(
                    value, in_sourceLength, in_target, io_targetLength, m_leadingPrecision,
                    this->m_sourcePrecision, this->m_targetEncoding, in_listener,
                    in_isPaddingIntervalLeadingField);
            }
            else if constexpr (SqlIntervalSource<S>::HAS_SECONDS)
            {
                IntervalToOtherTypesConversion::ConvertToChar(
                    value, in_sourceLength, static_cast<char*>(in_target), io_targetLength,
                    m_leadingPrecision, this->m_sourcePrecision, in_listener,
                    in_isPaddingIntervalLeadingField);
            }
            else if constexpr (ZUZ_C_WCHAR == C)
            {
                IntervalToOtherTypesConversion::ConvertToWChar(
                    value, in_sourceLength, in_target, io_targetLength, m_leadingPrecision,
                    this->m_targetEncoding, in_listener, in_isPaddingIntervalLeadingField);
            }
            else
            {
                IntervalToOtherTypesConversion::ConvertToChar(
                    value, in_sourceLength, static_cast<char*>(in_target), io_targetLength,
                    m_leadingPrecision, in_listener, in_isPaddingIntervalLeadingField);
            }
        }

        // The SQL description's leading precision: the width the pad flag
        // fills the leading field to.
        vireo_int32 m_leadingPrecision = 2;
        // Copied by the builder; the capacity of each call comes from the
        // call itself.
        SQLLEN m_targetLength = 0;
    };

    // A single-field interval into a C integer: the field, or the whole
    // seconds, with the negative flag as its sign. The capacity is the
    // call's, and the length reported is that capacity on every outcome. A
    // SECOND value that was stored posts the fraction it lost.
    template <ZUZType S, ZUZType C>
    class SqlIntervalToCIntegerFunctor : public SqlToCFunctorHelper<SqlToCFunctor<S, C>, S, C>
    {
        typedef SqlIntervalSource<S> Source;
        typedef typename CIntegerValue<C>::Type Target;

    public:
        void Convert(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            VIREO_ASSERT(in_source);
            const typename Source::Value& value =
                *static_cast<const typename Source::Value*>(in_source);
            if constexpr (Source::HAS_SECONDS)
            {
                if (IntervalToOtherTypesConversion::ConvertToIntegerHelper<Target>(
                        value.m_second, value.m_isNegative, in_target, io_targetLength,
                        in_listener) &&
                    (0 != value.m_fraction))
                {
                    IntervalToOtherTypesConversion::PostFractionalTruncationWarning(
                        value.m_isNegative, in_listener);
                }
            }
            else
            {
                IntervalToOtherTypesConversion::ConvertToIntegerHelper<Target>(
                    value.m_value, value.m_isNegative, in_target, io_targetLength, in_listener);
            }
        }

        // Copied by the builder; the capacity of each call comes from the
        // call itself.
        SQLLEN m_targetLength = 0;
    };

    // A single-field interval other than SECOND into C NUMERIC, at the C
    // description's precision and scale; the length is 19 on every outcome.
    // The integer digits (0 counts one) must fit the precision less the
    // scale.
    template <ZUZType S>
    class SqlIntervalToCNumericFunctor
        : public SqlToCFunctorHelper<SqlToCFunctor<S, ZUZ_C_NUMERIC>, S, ZUZ_C_NUMERIC>
    {
    public:
        void Convert(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            VIREO_ASSERT(in_source);
            const ZUZSingleFieldInterval& value =
                *static_cast<const ZUZSingleFieldInterval*>(in_source);
            io_targetLength = static_cast<SQLLEN>(sizeof(SQL_NUMERIC_STRUCT));
            if (!IntervalToOtherTypesConversion::FitsNumericIntegerDigits(
                    value.m_value, value.m_isNegative, m_targetPrecision, m_targetScale,
                    in_listener))
            {
                return;
            }
            IntervalToOtherTypesConversion::ConvertToNumericHelper(
                ZUZExactNumericType(value.m_value, 0,
                                    static_cast<vireo_int16>(value.m_isNegative ? -1 : 1)),
                value.m_isNegative, m_targetPrecision, m_targetScale, in_target, in_listener);
        }

        // The SQL description's leading precision, carried for the builder:
        // the structure takes the C precision.
        vireo_int32 m_leadingPrecision = 2;
        vireo_int16 m_targetPrecision = 38;
        vireo_int16 m_targetScale = 0;
    };

    // INTERVAL SECOND into C NUMERIC, exactly: the seconds and the fraction
    // of m_sourcePrecision digits as one exact value at the C description's
    // precision and scale. The seconds must fit the precision less the
    // scale; then the header is written, and a fraction with more digits
    // than the SQL precision is refused with the header and a zero
    // magnitude in place. Both refusals leave the length as passed in.
    template <ZUZType S>
    class SqlSecondIntervalToCNumericFunctor
        : public SqlToCFunctorHelper<SqlToCFunctor<S, ZUZ_C_NUMERIC>, S, ZUZ_C_NUMERIC>
    {
    public:
        void Convert(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                     SQLLEN& io_targetLength, IConversionListener& in_listener) final
        {
            VIREO_ASSERT(in_source);
            VIREO_ASSERT((0 <= m_sourcePrecision) && (m_sourcePrecision <= 9));
            const ZUZSecondInterval& value = *static_cast<const ZUZSecondInterval*>(in_source);
            const bool isNegative = value.m_isNegative;
            if (!IntervalToOtherTypesConversion::FitsNumericIntegerDigits(
                    value.m_second, isNegative, m_targetPrecision, m_targetScale, in_listener))
            {
                return;
            }
            if (nullptr != in_target)
            {
                SQL_NUMERIC_STRUCT header;
                std::memset(&header, 0, sizeof(header));
                header.precision = static_cast<SQLCHAR>(m_targetPrecision);
                header.scale = static_cast<SQLSCHAR>(static_cast<SQLCHAR>(m_targetScale));
                header.sign = isNegative ? 0 : 1;
                std::memcpy(in_target, &header, sizeof(header));
            }
            const vireo_uint64 unit = vireo_pow10(m_sourcePrecision);
            if (value.m_fraction >= unit)
            {
                in_listener.Post(
                    *ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID));
                return;
            }
            // Below 2^32 x 10^9 + 10^9, so the 64-bit magnitude is exact.
            const ZUZExactNumericType exact(
                static_cast<vireo_uint64>(value.m_second) * unit + value.m_fraction,
                m_sourcePrecision, static_cast<vireo_int16>(isNegative ? -1 : 1));
            if (IntervalToOtherTypesConversion::ConvertToNumericHelper(
                    exact, isNegative, m_targetPrecision, m_targetScale, in_target, in_listener))
            {
                io_targetLength = static_cast<SQLLEN>(sizeof(SQL_NUMERIC_STRUCT));
            }
        }

        vireo_int16 m_sourcePrecision = 6;
        vireo_int16 m_targetPrecision = 38;
        vireo_int16 m_targetScale = 0;
    };

// The pair lists, for the functor types below and for whoever needs every
// pair of the family.
#define VIREO_SQL_YEAR_MONTH_INTERVAL_TYPES(X, ARG)                                               \
    X(ZUZ_SQL_INTERVAL_YEAR, ARG)                                                                \
    X(ZUZ_SQL_INTERVAL_MONTH, ARG)                                                               \
    X(ZUZ_SQL_INTERVAL_YEAR_TO_MONTH, ARG)

#define VIREO_SQL_DAY_TIME_INTERVAL_TYPES(X, ARG)                                                 \
    X(ZUZ_SQL_INTERVAL_DAY, ARG)                                                                 \
    X(ZUZ_SQL_INTERVAL_DAY_TO_HOUR, ARG)                                                         \
    X(ZUZ_SQL_INTERVAL_DAY_TO_MINUTE, ARG)                                                       \
    X(ZUZ_SQL_INTERVAL_DAY_TO_SECOND, ARG)                                                       \
    X(ZUZ_SQL_INTERVAL_HOUR, ARG)                                                                \
    X(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, ARG)                                                      \
    X(ZUZ_SQL_INTERVAL_HOUR_TO_SECOND, ARG)                                                      \
    X(ZUZ_SQL_INTERVAL_MINUTE, ARG)                                                              \
    X(ZUZ_SQL_INTERVAL_MINUTE_TO_SECOND, ARG)                                                    \
    X(ZUZ_SQL_INTERVAL_SECOND, ARG)

#define VIREO_C_YEAR_MONTH_INTERVAL_TYPES(X, ARG)                                                 \
    X(ARG, ZUZ_C_INTERVAL_YEAR)                                                                  \
    X(ARG, ZUZ_C_INTERVAL_MONTH)                                                                 \
    X(ARG, ZUZ_C_INTERVAL_YEAR_TO_MONTH)

#define VIREO_C_DAY_TIME_INTERVAL_TYPES(X, ARG)                                                   \
    X(ARG, ZUZ_C_INTERVAL_DAY)                                                                   \
    X(ARG, ZUZ_C_INTERVAL_DAY_TO_HOUR)                                                           \
    X(ARG, ZUZ_C_INTERVAL_DAY_TO_MINUTE)                                                         \
    X(ARG, ZUZ_C_INTERVAL_DAY_TO_SECOND)                                                         \
    X(ARG, ZUZ_C_INTERVAL_HOUR)                                                                  \
    X(ARG, ZUZ_C_INTERVAL_HOUR_TO_MINUTE)                                                        \
    X(ARG, ZUZ_C_INTERVAL_HOUR_TO_SECOND)                                                        \
    X(ARG, ZUZ_C_INTERVAL_MINUTE)                                                                \
    X(ARG, ZUZ_C_INTERVAL_MINUTE_TO_SECOND)                                                      \
    X(ARG, ZUZ_C_INTERVAL_SECOND)

#define VIREO_C_SINGLE_FIELD_INTERVAL_TYPES(X, ARG)                                              \
    X(ARG, ZUZ_C_INTERVAL_YEAR)                                                                  \
    X(ARG, ZUZ_C_INTERVAL_MONTH)                                                                 \
    X(ARG, ZUZ_C_INTERVAL_DAY)                                                                   \
    X(ARG, ZUZ_C_INTERVAL_HOUR)                                                                  \
    X(ARG, ZUZ_C_INTERVAL_MINUTE)                                                                \
    X(ARG, ZUZ_C_INTERVAL_SECOND)

#define VIREO_SQL_INTERVAL_FUNCTOR(S, C, ...)                                                     \
    template <>                                                                                  \
    class SqlToCFunctor<S, C> : public __VA_ARGS__                                               \
    {                                                                                            \
    };

#define VIREO_SQL_INTERVAL_TO_C_INTERVAL_FUNCTOR(S, C)                                            \
    VIREO_SQL_INTERVAL_FUNCTOR(S, C, SqlIntervalToCIntervalFunctor<S, C>)
#define VIREO_SQL_YEAR_MONTH_INTERVAL_ROW(S, UNUSED)                                              \
    VIREO_C_YEAR_MONTH_INTERVAL_TYPES(VIREO_SQL_INTERVAL_TO_C_INTERVAL_FUNCTOR, S)
#define VIREO_SQL_DAY_TIME_INTERVAL_ROW(S, UNUSED)                                                \
    VIREO_C_DAY_TIME_INTERVAL_TYPES(VIREO_SQL_INTERVAL_TO_C_INTERVAL_FUNCTOR, S)

#define VIREO_SQL_INTERVAL_TEXT_FUNCTORS(S, UNUSED)                                               \
    VIREO_SQL_INTERVAL_FUNCTOR(S, ZUZ_C_CHAR, SqlIntervalToCTextFunctor<S, ZUZ_C_CHAR>)           \
    VIREO_SQL_INTERVAL_FUNCTOR(S, ZUZ_C_WCHAR, SqlIntervalToCTextFunctor<S, ZUZ_C_WCHAR>)

// The single-field intervals that have C number targets; MINUTE has no
// TINYINT cell.
#define VIREO_SQL_SINGLE_FIELD_INTERVAL_TYPES(X, ARG)                                             \
    X(ZUZ_SQL_INTERVAL_DAY, ARG)                                                                 \
    X(ZUZ_SQL_INTERVAL_HOUR, ARG)                                                                \
    X(ZUZ_SQL_INTERVAL_MINUTE, ARG)                                                              \
    X(ZUZ_SQL_INTERVAL_MONTH, ARG)                                                               \
    X(ZUZ_SQL_INTERVAL_SECOND, ARG)                                                              \
    X(ZUZ_SQL_INTERVAL_YEAR, ARG)

#define VIREO_C_INTERVAL_INTEGER_TYPES(X, S)                                                      \
    X(S, ZUZ_C_STINYINT)                                                                         \
    X(S, ZUZ_C_UTINYINT)                                                                         \
    VIREO_C_INTERVAL_TINYINT_##S(X, S)                                                           \
    X(S, ZUZ_C_SBIGINT)                                                                          \
    X(S, ZUZ_C_UBIGINT)                                                                          \
    X(S, ZUZ_C_SSHORT)                                                                           \
    X(S, ZUZ_C_USHORT)                                                                           \
    X(S, ZUZ_C_SHORT)                                                                            \
    X(S, ZUZ_C_SLONG)                                                                            \
    X(S, ZUZ_C_ULONG)                                                                            \
    X(S, ZUZ_C_LONG)
#define VIREO_C_INTERVAL_TINYINT_ZUZ_SQL_INTERVAL_DAY(X, S) X(S, ZUZ_C_TINYINT)
#define VIREO_C_INTERVAL_TINYINT_ZUZ_SQL_INTERVAL_HOUR(X, S) X(S, ZUZ_C_TINYINT)
#define VIREO_C_INTERVAL_TINYINT_ZUZ_SQL_INTERVAL_MINUTE(X, S)
#define VIREO_C_INTERVAL_TINYINT_ZUZ_SQL_INTERVAL_MONTH(X, S) X(S, ZUZ_C_TINYINT)
#define VIREO_C_INTERVAL_TINYINT_ZUZ_SQL_INTERVAL_SECOND(X, S) X(S, ZUZ_C_TINYINT)
#define VIREO_C_INTERVAL_TINYINT_ZUZ_SQL_INTERVAL_YEAR(X, S) X(S, ZUZ_C_TINYINT)

#define VIREO_SQL_INTERVAL_TO_C_INTEGER_FUNCTOR(S, C)                                             \
    VIREO_SQL_INTERVAL_FUNCTOR(S, C, SqlIntervalToCIntegerFunctor<S, C>)
#define VIREO_SQL_INTERVAL_TO_C_INTEGER_ROW(S, UNUSED)                                            \
    VIREO_C_INTERVAL_INTEGER_TYPES(VIREO_SQL_INTERVAL_TO_C_INTEGER_FUNCTOR, S)

    VIREO_SQL_SINGLE_FIELD_INTERVAL_TYPES(VIREO_SQL_INTERVAL_TO_C_INTEGER_ROW, )
    VIREO_SQL_INTERVAL_FUNCTOR(ZUZ_SQL_INTERVAL_DAY, ZUZ_C_NUMERIC,
                               SqlIntervalToCNumericFunctor<ZUZ_SQL_INTERVAL_DAY>)
    VIREO_SQL_INTERVAL_FUNCTOR(ZUZ_SQL_INTERVAL_HOUR, ZUZ_C_NUMERIC,
                               SqlIntervalToCNumericFunctor<ZUZ_SQL_INTERVAL_HOUR>)
    VIREO_SQL_INTERVAL_FUNCTOR(ZUZ_SQL_INTERVAL_MINUTE, ZUZ_C_NUMERIC,
                               SqlIntervalToCNumericFunctor<ZUZ_SQL_INTERVAL_MINUTE>)
    VIREO_SQL_INTERVAL_FUNCTOR(ZUZ_SQL_INTERVAL_MONTH, ZUZ_C_NUMERIC,
                               SqlIntervalToCNumericFunctor<ZUZ_SQL_INTERVAL_MONTH>)
    VIREO_SQL_INTERVAL_FUNCTOR(ZUZ_SQL_INTERVAL_YEAR, ZUZ_C_NUMERIC,
                               SqlIntervalToCNumericFunctor<ZUZ_SQL_INTERVAL_YEAR>)
    VIREO_SQL_INTERVAL_FUNCTOR(ZUZ_SQL_INTERVAL_SECOND, ZUZ_C_NUMERIC,
                               SqlSecondIntervalToCNumericFunctor<ZUZ_SQL_INTERVAL_SECOND>)

#undef VIREO_SQL_INTERVAL_TO_C_INTEGER_ROW
#undef VIREO_SQL_INTERVAL_TO_C_INTEGER_FUNCTOR

    VIREO_SQL_YEAR_MONTH_INTERVAL_TYPES(VIREO_SQL_YEAR_MONTH_INTERVAL_ROW, )
    VIREO_SQL_DAY_TIME_INTERVAL_TYPES(VIREO_SQL_DAY_TIME_INTERVAL_ROW, )
    VIREO_SQL_YEAR_MONTH_INTERVAL_TYPES(VIREO_SQL_INTERVAL_TEXT_FUNCTORS, )
    VIREO_SQL_DAY_TIME_INTERVAL_TYPES(VIREO_SQL_INTERVAL_TEXT_FUNCTORS, )

#undef VIREO_SQL_INTERVAL_TEXT_FUNCTORS
#undef VIREO_SQL_DAY_TIME_INTERVAL_ROW
#undef VIREO_SQL_YEAR_MONTH_INTERVAL_ROW
#undef VIREO_SQL_INTERVAL_TO_C_INTERVAL_FUNCTOR
#undef VIREO_SQL_INTERVAL_FUNCTOR
}
}

#endif
