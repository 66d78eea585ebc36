#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CAPPROXNUMTOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CAPPROXNUMTOSQLFUNCTOR_H

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "Support/ConversionResult.h"
#include "Support/IConversionFlagsSource.h"
#include "Support/IConversionListener.h"
#include "Support/NumberConverter.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlFunctorRounding.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"
#include "Support/vireo_pow.h"

// Parameters bound as C FLOAT or C DOUBLE into BIT, the numbers, the
// single-field intervals and text. An integer or exact column takes the
// value whole or not at all: whole digits it has no room for are
// "NumericValOutOfRange" (32767.9 fits SMALLINT's range, 32768.5 does not),
// fraction digits it would drop "StrRightTruncErr". A BIT takes 0 and 1; a
// value between 0 and 2 is "StrRightTruncErr", any other
// "NumericValOutOfRange". A NaN has no place in a bit, an integer, an exact
// number or an interval and is refused there with specifier 2.
namespace Vireo
{
namespace Support
{
    class IConversionListener;

    constexpr bool IsApproxCToSqlSource(ZUZType in_cType)
    {
        return (ZUZ_C_FLOAT == in_cType) || (ZUZ_C_DOUBLE == in_cType);
    }

    template <ZUZType C>
    struct CApproxValue
    {
        typedef typename std::conditional<ZUZ_C_FLOAT == C, float, double>::type Type;
        // The longest text form: a sign, 9 (17) digits, a point and a
        // three-digit exponent, or five zeros before the digits.
        static constexpr vireo_int32 TEXT_CAP = (ZUZ_C_FLOAT == C) ? 16 : 24;
    };

    template <ZUZType C>
    inline typename CApproxValue<C>::Type ReadCApprox(const void* in_source)
    {
        typename CApproxValue<C>::Type value;
        std::memcpy(&value, in_source, sizeof(value));
        return value;
    }

    // The text of a float or double (the fewest significant digits that
    // read back as the same value, three exponent digits at least, "NaN",
    // "INFINITY", "-INFINITY"; NumberConverter's shortest writer) into a
    // column of in_capacity bytes, whole or not at all: when the characters
    // before the point (every character of an exponent form or a word) do
    // not fit, "NumericValOutOfRange" (2); when only the rest does not,
    // "StrRightTruncErr"; nothing is written either way. The length is the
    // text's bytes; a null target only gets the length.
    void ConvertApproxNumToSqlText(float in_value, void* out_target, vireo_int32 in_capacity,
                                   vireo_int32& io_targetLength, EncodingType in_encoding,
                                   bool in_isWide, IConversionListener& in_listener);
    void ConvertApproxNumToSqlText(double in_value, void* out_target, vireo_int32 in_capacity,
                                   vireo_int32& io_targetLength, EncodingType in_encoding,
                                   bool in_isWide, IConversionListener& in_listener);

    template <ZUZType C, ZUZType S, CToSqlNumberTarget F = GetCToSqlNumberTarget(S)>
    class CApproxNumToSqlFunctor;

    template <ZUZType C, ZUZType S>
    class CApproxNumToSqlFunctor<C, S, CTOSQL_TARGET_INTEGER>
    {
    public:
        typedef typename CToSqlValueRecord<S>::Type TargetType;

        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(TargetType));
            const double value = ReadCApprox<C>(in_source);
            if (std::isnan(value))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return;
            }
            // Exact comparisons: the maximum of a narrower type is a double,
            // and no double lies between a 64-bit maximum and the power of
            // two above it.
            constexpr double maximum = static_cast<double>(std::numeric_limits<TargetType>::max());
            constexpr double upper = 2.0 * static_cast<double>(
                                               (std::numeric_limits<TargetType>::max() / 2) + 1);
            constexpr double lower = static_cast<double>(std::numeric_limits<TargetType>::min());
            const double whole = std::trunc(value);
            const bool isAbove = (sizeof(TargetType) < 8) ? (whole > maximum) : (whole >= upper);
            if (isAbove)
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            if (whole < lower)
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                return;
            }
            if (whole != value)
            {
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
                return;
            }
            StoreCToSqlValue(out_target, static_cast<TargetType>(whole));
        }
    };

    template <ZUZType C, ZUZType S>
    class CApproxNumToSqlFunctor<C, S, CTOSQL_TARGET_BIT>
    {
    public:
        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& in_listener) const
        {
            io_targetLength = 1;
            const double value = ReadCApprox<C>(in_source);
            if (std::isnan(value))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
                return;
            }
            if ((2.0 <= value) || (value < 0.0))
            {
                PostOutOfRangeBySign(value < 0.0, in_listener);
                return;
            }
            // Between 0 and 2, only 0 and 1 are a bit: anything else would
            // reach the service as another value.
            if ((0.0 != value) && (1.0 != value))
            {
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
                return;
            }
            *static_cast<vireo_uint8*>(out_target) = (0.0 == value) ? 0 : 1;
        }
    };

    template <ZUZType C, ZUZType S>
    class CApproxNumToSqlFunctor<C, S, CTOSQL_TARGET_APPROX>
    {
    public:
        typedef typename CApproxValue<C>::Type SourceType;
        typedef typename CToSqlValueRecord<S>::Type TargetType;

        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(TargetType));
            if (nullptr == out_target)
            {
                return;
            }
            if constexpr (std::is_same<SourceType, TargetType>::value)
            {
                std::memcpy(out_target, in_source, sizeof(TargetType));
            }
            else if constexpr (std::is_same<float, SourceType>::value)
            {
                StoreCToSqlValue(out_target, static_cast<double>(ReadCApprox<C>(in_source)));
            }
            else
            {
                // The nearest float is stored on every path; beyond the
                // largest float, the infinity of the value's sign.
                const double value = ReadCApprox<C>(in_source);
                const double largest = std::numeric_limits<float>::max();
                if (value > largest)
                {
                    StoreCToSqlValue(out_target, std::numeric_limits<float>::infinity());
                    in_listener.Post(
                        *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                }
                else if (value < -largest)
                {
                    StoreCToSqlValue(out_target, -std::numeric_limits<float>::infinity());
                    in_listener.Post(
                        *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                }
                else
                {
                    StoreCToSqlValue(out_target, static_cast<float>(value));
                }
            }
        }
    };

    // The single-field intervals: the column's leading precision, and for
    // SECOND its fraction digits.
    template <ZUZType C>
    class CApproxNumToIntervalBase
    {
    public:
        typedef typename CApproxValue<C>::Type SourceType;

        void Initialize(const SqlCTypeMetadata& /* in_cMetadata */,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_leadingPrecision = in_sqlMetadata.GetIntervalPrecision();
            m_precision = in_sqlMetadata.GetPrecision();
        }

        // Writes the sign, then tells whether the magnitude fits the leading
        // field; out_magnitude and out_whole are then its value and whole
        // part.
        bool ReadField(const void* in_source, bool& out_isNegative, SourceType& out_magnitude,
                       vireo_uint32& out_whole, IConversionListener& in_listener) const
        {
            const SourceType value = ReadCApprox<C>(in_source);
            if (std::isnan(value))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_INVALID));
                return false;
            }
            out_isNegative = value < 0;
            out_magnitude = std::fabs(value);
            if (out_magnitude > static_cast<SourceType>(CTOSQL_MAX_LEADING_FIELD))
            {
                in_listener.Post(
                    *ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
                return false;
            }
            out_whole = static_cast<vireo_uint32>(out_magnitude);
            if (NumberConverter::Integer_Only_Impl<vireo_uint32>::GetNumberOfDigits(out_whole) >
                m_leadingPrecision)
            {
                in_listener.Post(
                    *ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
                return false;
            }
            return true;
        }

        vireo_int32 m_leadingPrecision = 0;
        vireo_int16 m_precision = 0;
    };

    // YEAR, MONTH, DAY, HOUR and MINUTE drop a fraction with "FractionalTrunc"
    // (1); SECOND keeps it to the column's fraction digits and reports digits
    // below them with specifier 0.
    template <ZUZType C, bool IS_SECOND>
    class CApproxNumToIntervalFunctor : public CApproxNumToIntervalBase<C>
    {
    public:
        typedef typename CApproxValue<C>::Type SourceType;
        typedef typename std::conditional<IS_SECOND, ZUZSecondInterval, ZUZSingleFieldInterval>::type
            TargetType;

        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(TargetType));
            TargetType& target = *static_cast<TargetType*>(out_target);
            SourceType magnitude = 0;
            vireo_uint32 whole = 0;
            if (!this->ReadField(in_source, target.m_isNegative, magnitude, whole, in_listener))
            {
                return;
            }
            if constexpr (!IS_SECOND)
            {
                target.m_value = whole;
                if (magnitude != std::floor(magnitude))
                {
                    in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
                        CONV_TRUNCATION_ROUNDED_DOWN));
                }
            }
            else
            {
                target.m_second = whole;
                // Computed in the source's own precision, as the application's
                // value is.
                const SourceType scale = static_cast<SourceType>(
                    vireo_pow10((0 < this->m_precision) ? this->m_precision : 0));
                const SourceType scaled = (magnitude - std::floor(magnitude)) * scale;
                target.m_fraction = static_cast<vireo_uint32>(scaled);
                if (scaled != std::floor(scaled))
                {
                    in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
                        CONV_TRUNCATION_ROUNDED_UP));
                }
            }
        }
    };

    template <ZUZType C, ZUZType S>
    class CApproxNumToSqlFunctor<C, S, CTOSQL_TARGET_SINGLE_INTERVAL>
        : public CApproxNumToIntervalFunctor<C, false>
    {
    };

    template <ZUZType C, ZUZType S>
    class CApproxNumToSqlFunctor<C, S, CTOSQL_TARGET_SECOND_INTERVAL>
        : public CApproxNumToIntervalFunctor<C, true>
    {
    };

    template <ZUZType C, ZUZType S>
    class CApproxNumToSqlFunctor<C, S, CTOSQL_TARGET_NUMERIC> : public CToSqlFunctorRounding<C, S>
    {
    };

    template <ZUZType C, ZUZType S>
    class CApproxNumToSqlFunctor<C, S, CTOSQL_TARGET_DECIMAL> : public CToSqlFunctorRounding<C, S>
    {
    };

    // Narrow and wide text: the capacity is the column's length capped at
    // the longest text of the source, in bytes of the column's encoding.
    template <ZUZType C, bool IS_WIDE>
    class CApproxNumToSqlTextFunctor : public CToSqlExactTextTarget<IS_WIDE>
    {
    public:
        void Initialize(const SqlCTypeMetadata& /* in_cMetadata */,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            this->SetCapacity(in_sqlMetadata, CApproxValue<C>::TEXT_CAP);
        }

        void operator()(const void* in_source,
                        vireo_int32 /* in_sourceLength */,
                        void* out_target,
                        vireo_int32& io_targetLength,
                        IConversionListener& in_listener) const
        {
            ConvertApproxNumToSqlText(ReadCApprox<C>(in_source), out_target,
                                      this->m_targetLength, io_targetLength, this->m_encoding,
                                      IS_WIDE, in_listener);
        }
    };

    template <ZUZType C, ZUZType S>
    class CApproxNumToSqlFunctor<C, S, CTOSQL_TARGET_TEXT>
        : public CApproxNumToSqlTextFunctor<C, false>
    {
    };

    template <ZUZType C, ZUZType S>
    class CApproxNumToSqlFunctor<C, S, CTOSQL_TARGET_WTEXT>
        : public CApproxNumToSqlTextFunctor<C, true>
    {
    };

    // Everything C NUMERIC reaches but GUID: text, BIT, the numbers and the
    // single-field intervals.
    template <ZUZType C, ZUZType S>
    class CToSqlFunctor<C, S,
                        std::enable_if_t<IsApproxCToSqlSource(C) &&
                                         (CTOSQL_TARGET_OTHER != GetCToSqlNumberTarget(S)) &&
                                         (CTOSQL_TARGET_GUID != GetCToSqlNumberTarget(S))>>
        : public CApproxNumToSqlFunctor<C, S>
    {
    };
}
}

#endif
