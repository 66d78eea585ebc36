#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLINTERVALTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLINTERVALTOCFUNCTOR_H

#include <sqlext.h>

#include "Support/IntervalToOtherTypesConversion.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/ZUZDayHourInterval.h"
#include "Support/ZUZDayMinuteInterval.h"
#include "Support/ZUZDaySecondInterval.h"
#include "Support/ZUZHourMinuteInterval.h"
#include "Support/ZUZHourSecondInterval.h"
#include "Support/ZUZMinuteSecondInterval.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/ZUZYearMonthInterval.h"

// The thirteen SQL interval types into C text, with the converter's pad
// flag. The source is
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

#define VIREO_SQL_INTERVAL_FUNCTOR(S, C, ...)                                                     \
    template <>                                                                                  \
    class SqlToCFunctor<S, C> : public __VA_ARGS__                                               \
    {                                                                                            \
    };

#define VIREO_SQL_INTERVAL_TEXT_FUNCTORS(S, UNUSED)                                               \
    VIREO_SQL_INTERVAL_FUNCTOR(S, ZUZ_C_CHAR, SqlIntervalToCTextFunctor<S, ZUZ_C_CHAR>)           \
    VIREO_SQL_INTERVAL_FUNCTOR(S, ZUZ_C_WCHAR, SqlIntervalToCTextFunctor<S, ZUZ_C_WCHAR>)

    VIREO_SQL_YEAR_MONTH_INTERVAL_TYPES(VIREO_SQL_INTERVAL_TEXT_FUNCTORS, )
    VIREO_SQL_DAY_TIME_INTERVAL_TYPES(VIREO_SQL_INTERVAL_TEXT_FUNCTORS, )

#undef VIREO_SQL_INTERVAL_TEXT_FUNCTORS
#undef VIREO_SQL_INTERVAL_FUNCTOR
}
}

#endif
