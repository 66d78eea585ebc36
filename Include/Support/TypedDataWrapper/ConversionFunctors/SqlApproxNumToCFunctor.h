#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLAPPROXNUMTOCFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_SQLAPPROXNUMTOCFUNCTOR_H

#include <sql.h>
#include <sqlext.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCommonToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntegerToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlToCFunctor.h"
#include "Support/VireoTypes.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/vireo_pow.h"

// REAL, FLOAT and DOUBLE into C text, BIT, NUMERIC, the C integers, the
// floating types and the single-field intervals. REAL is a 4-byte single and
// is worked in single precision; FLOAT and DOUBLE are 8-byte doubles and
// share every body. Range tests compare the value itself with the exact
// bounds, never a truncated or rounded copy. Nothing allocates.
namespace Vireo
{
namespace Support
{
    // The value type of each approximate SQL type.
    template <ZUZType S>
    struct SqlApproxNumValue
    {
        typedef double Type;
    };
    template <>
    struct SqlApproxNumValue<ZUZ_SQL_REAL>
    {
        typedef float Type;
    };

    template <ZUZType S>
    inline typename SqlApproxNumValue<S>::Type ReadSqlApproxNum(const void* in_source)
    {
        typename SqlApproxNumValue<S>::Type value;
        std::memcpy(&value, in_source, sizeof(value));
        return value;
    }

    // Significant digits of the text form.
    template <ZUZType S>
    constexpr vireo_uint16 SqlApproxNumDigits()
    {
        return (ZUZ_SQL_REAL == S) ? 7 : 15;
    }

    // The text of a value (REAL widened exactly) with in_digits significant
    // digits, fitted into C CHAR at the capacity of io_targetLength.
    void ApproxNumToCChar(double in_value, vireo_uint16 in_digits, void* in_target,
                          SQLLEN& io_targetLength, IConversionListener& in_listener);

    // The same text as code units of in_encoding; the capacity is read as a
    // magnitude.
    void ApproxNumToCWChar(double in_value, vireo_uint16 in_digits, void* in_target,
                           SQLLEN& io_targetLength, IConversionListener& in_listener,
                           EncodingType in_encoding);

    // A lost fraction is reported by the side on which the stored value lies.
    template <typename T>
    inline TypeConversionFractionalTruncationSpecifier ApproxNumTruncationSide(T in_value)
    {
        return (in_value < 0) ? CONV_TRUNCATION_ROUNDED_UP : CONV_TRUNCATION_ROUNDED_DOWN;
    }

    template <typename T>
    inline bool ApproxNumHasFraction(T in_value)
    {
        return 0 != (in_value - std::floor(in_value));
    }

    // Whether a value lies above or below the range of the C integer type I,
    // compared exactly: a single widens to a double without loss, the
    // bounds of the types up to 32 bits are doubles, and no double lies
    // between the maximum of a 64-bit type and the power of two above it.
    template <typename I>
    class ApproxNumIntegerRange
    {
    public:
        template <typename T>
        static bool IsAbove(T in_value)
        {
            const double value = static_cast<double>(in_value);
            return (sizeof(I) < sizeof(vireo_int64)) ? (value > static_cast<double>(MAX))
                                                     : (value >= ABOVE_MAX);
        }

        template <typename T>
        static bool IsBelow(T in_value)
        {
            return static_cast<double>(in_value) < static_cast<double>(MIN);
        }

    private:
        static constexpr I MAX = std::numeric_limits<I>::max();
        static constexpr I MIN = std::numeric_limits<I>::min();
        // 2^(bits - 1) for the signed types, 2^bits for the unsigned.
        static constexpr double ABOVE_MAX =
            static_cast<double>(vireo_uint64(1) << (sizeof(I) * 8 - 1)) *
            (std::is_signed<I>::value ? 1.0 : 2.0);
    };

    template <ZUZType S>
    class SqlApproxNumToCCharFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            ApproxNumToCChar(static_cast<double>(ReadSqlApproxNum<S>(in_source)),
                             SqlApproxNumDigits<S>(), in_target, io_targetLength, in_listener);
        }
    };

    template <ZUZType S>
    class SqlApproxNumToCWCharFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            ApproxNumToCWChar(static_cast<double>(ReadSqlApproxNum<S>(in_source)),
                              SqlApproxNumDigits<S>(), in_target, io_targetLength, in_listener,
                              m_targetEncoding);
        }

        // The buffer's own encoding.
        EncodingType m_targetEncoding = ENC_UTF16_LE;
    };

    // 0 and 1 exactly; a value strictly between 0 and 2 gives its integer
    // part and a fractional truncation; anything else, a NaN included, is out
    // of range and leaves the byte alone.
    template <ZUZType S>
    class SqlApproxNumToCBitFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            typedef typename SqlApproxNumValue<S>::Type T;
            const T value = ReadSqlApproxNum<S>(in_source);
            io_targetLength = 1;
            if (std::isnan(value))
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return;
            }
            if (static_cast<T>(2) <= value)
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            if (value < static_cast<T>(0))
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                return;
            }
            const vireo_uint8 bit = (value < static_cast<T>(1)) ? 0 : 1;
            if ((static_cast<T>(0) != value) && (static_cast<T>(1) != value))
            {
                in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
            }
            if (nullptr != in_target)
            {
                *static_cast<vireo_uint8*>(in_target) = bit;
            }
        }
    };

    // The value cut toward zero. Out of range (a NaN included) posts and
    // writes nothing; every negative value, but not -0.0, is below an
    // unsigned type.
    template <ZUZType S, ZUZType C>
    class SqlApproxNumToCIntegerFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            typedef typename SqlApproxNumValue<S>::Type T;
            typedef typename CIntegerValue<C>::Type I;
            const T value = ReadSqlApproxNum<S>(in_source);
            io_targetLength = static_cast<SQLLEN>(sizeof(I));
            if (std::isnan(value))
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return;
            }
            if (ApproxNumIntegerRange<I>::IsAbove(value))
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            if (ApproxNumIntegerRange<I>::IsBelow(value))
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                return;
            }
            if (ApproxNumHasFraction(value))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_FRACTIONAL_TRUNCATION(ApproxNumTruncationSide(value)));
            }
            if (nullptr != in_target)
            {
                const I stored = static_cast<I>(value);
                std::memcpy(in_target, &stored, sizeof(stored));
            }
        }
    };

    // A double rounded to the nearest single. A value beyond the largest
    // single is out of range, but what it rounds to (an infinity from half
    // a unit above on) stays in the buffer. A NaN is stored without remark.
    class SqlDoubleToCFloatFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN in_sourceLength, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const;
    };

    // A single widened to a double, which is exact.
    class SqlRealToCDoubleFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& /* in_listener */) const
        {
            io_targetLength = static_cast<SQLLEN>(sizeof(double));
            if (nullptr != in_target)
            {
                const double value = static_cast<double>(ReadSqlApproxNum<ZUZ_SQL_REAL>(in_source));
                std::memcpy(in_target, &value, sizeof(value));
            }
        }
    };

    // The exact decimal of the value (17 significant digits, REAL 9), cut to
    // the buffer's scale and checked against its precision. NaN and the
    // infinities are out of range on the side of their sign bit. A length-only
    // call converts into a scratch structure, so it posts what a real one
    // would.
    void ApproxNumToCNumeric(const ZUZExactNumericType& in_value, bool in_isNegative,
                             void* in_target, SQLLEN& io_targetLength,
                             IConversionListener& in_listener, vireo_int16 in_precision,
                             vireo_int16 in_scale);

    template <ZUZType S>
    class SqlApproxNumToCNumericFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            const typename SqlApproxNumValue<S>::Type value = ReadSqlApproxNum<S>(in_source);
            if (!std::isfinite(value))
            {
                io_targetLength = static_cast<SQLLEN>(sizeof(SQL_NUMERIC_STRUCT));
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(
                    std::signbit(value) ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            ApproxNumToCNumeric(ZUZExactNumericType(value), value < 0, in_target, io_targetLength,
                                in_listener, m_targetPrecision, m_targetScale);
        }

        vireo_int16 m_targetPrecision = 38;
        vireo_int16 m_targetScale = 0;
    };

    // A single-field interval holding the magnitude cut to an integer, the
    // sign apart. The cleared structure of the right type and sign is written
    // before any test, so a refused value leaves a zero interval. SECOND also
    // takes the fraction at m_targetPrecision digits, read in 0 to 9. A NaN
    // is refused with sign 0.
    template <ZUZType S, SQLINTERVAL IntervalType>
    class SqlApproxNumToCIntervalFunctor
    {
    public:
        void operator()(const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
                        SQLLEN& io_targetLength, IConversionListener& in_listener) const
        {
            typedef typename SqlApproxNumValue<S>::Type T;
            const T value = ReadSqlApproxNum<S>(in_source);
            io_targetLength = static_cast<SQLLEN>(sizeof(SQL_INTERVAL_STRUCT));
            SQL_INTERVAL_STRUCT interval = ClearedSqlToCInterval(IntervalType, value < 0);
            const T magnitude = std::fabs(value);
            // Widening to double keeps the comparison exact for REAL too.
            if (std::isnan(value) || (static_cast<double>(magnitude) > 999999999.0))
            {
                Store(in_target, interval);
                in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            const vireo_uint32 whole = static_cast<vireo_uint32>(magnitude);
            if (NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(whole) >
                m_leadingPrecision)
            {
                Store(in_target, interval);
                in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            SetSqlToCIntervalField(interval, IntervalType, whole);
            const T fraction = magnitude - std::floor(magnitude);
            bool isTruncated = (static_cast<T>(0) != fraction);
            if (SQL_IS_SECOND == IntervalType)
            {
                const vireo_int16 digits =
                    (m_targetPrecision < 0) ? 0 : ((m_targetPrecision > 9) ? 9 : m_targetPrecision);
                const T scaled = fraction * static_cast<T>(vireo_pow10(digits));
                const vireo_uint32 stored = static_cast<vireo_uint32>(scaled);
                interval.intval.day_second.fraction = stored;
                isTruncated = (scaled > static_cast<T>(stored));
            }
            Store(in_target, interval);
            if (isTruncated)
            {
                in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
            }
        }

        vireo_int32 m_leadingPrecision = 2;
        vireo_int16 m_targetPrecision = 6;

    private:
        static void Store(void* in_target, const SQL_INTERVAL_STRUCT& in_interval)
        {
            if (nullptr != in_target)
            {
                std::memcpy(in_target, &in_interval, sizeof(in_interval));
            }
        }
    };

#define VIREO_SQL_APPROX_TO_C_PAIR(S, C, ...)                                                     \
    template <>                                                                                  \
    class SqlToCFunctor<S, C> : public __VA_ARGS__                                               \
    {                                                                                            \
    };
#define VIREO_SQL_APPROX_TO_C_INTEGER(S, C) VIREO_SQL_APPROX_TO_C_PAIR(S, C, SqlApproxNumToCIntegerFunctor<S, C>)
#define VIREO_SQL_APPROX_TO_C_PAIRS(S)                                                            \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_CHAR, SqlApproxNumToCCharFunctor<S>)                      \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_WCHAR, SqlApproxNumToCWCharFunctor<S>)                    \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_BIT, SqlApproxNumToCBitFunctor<S>)                        \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_NUMERIC, SqlApproxNumToCNumericFunctor<S>)                \
    VIREO_C_INTEGER_TYPES(VIREO_SQL_APPROX_TO_C_INTEGER, S)                                      \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_INTERVAL_YEAR, SqlApproxNumToCIntervalFunctor<S, SQL_IS_YEAR>) \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_INTERVAL_MONTH, SqlApproxNumToCIntervalFunctor<S, SQL_IS_MONTH>) \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_INTERVAL_DAY, SqlApproxNumToCIntervalFunctor<S, SQL_IS_DAY>) \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_INTERVAL_HOUR, SqlApproxNumToCIntervalFunctor<S, SQL_IS_HOUR>) \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_INTERVAL_MINUTE, SqlApproxNumToCIntervalFunctor<S, SQL_IS_MINUTE>) \
    VIREO_SQL_APPROX_TO_C_PAIR(S, ZUZ_C_INTERVAL_SECOND, SqlApproxNumToCIntervalFunctor<S, SQL_IS_SECOND>)

    VIREO_SQL_APPROX_TO_C_PAIRS(ZUZ_SQL_REAL)
    VIREO_SQL_APPROX_TO_C_PAIRS(ZUZ_SQL_FLOAT)
    VIREO_SQL_APPROX_TO_C_PAIRS(ZUZ_SQL_DOUBLE)
    VIREO_SQL_APPROX_TO_C_PAIR(ZUZ_SQL_REAL, ZUZ_C_DOUBLE, SqlRealToCDoubleFunctor)
    VIREO_SQL_APPROX_TO_C_PAIR(ZUZ_SQL_FLOAT, ZUZ_C_FLOAT, SqlDoubleToCFloatFunctor)
    VIREO_SQL_APPROX_TO_C_PAIR(ZUZ_SQL_DOUBLE, ZUZ_C_FLOAT, SqlDoubleToCFloatFunctor)

#undef VIREO_SQL_APPROX_TO_C_PAIRS
#undef VIREO_SQL_APPROX_TO_C_INTEGER
#undef VIREO_SQL_APPROX_TO_C_PAIR
}
}

#endif
