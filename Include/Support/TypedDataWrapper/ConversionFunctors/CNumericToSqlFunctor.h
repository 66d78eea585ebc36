#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CNUMERICTOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CNUMERICTOSQLFUNCTOR_H

#include <sqltypes.h>

#include <type_traits>

#include "Support/IConversionFlagsSource.h"
#include "Support/NumberConverter.h"
#include "Support/NumericTypesConversion.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntegerToSqlFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/TypedDataWrapper/ExactNumericAccessors.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"

// Parameters bound as SQL_NUMERIC_STRUCT into the SQL types they reach. The
// value's scale is the one of the application's descriptor record, never
// the structure's own scale byte; only the sign byte and the magnitude are
// read.
namespace Vireo
{
namespace Support
{
    // The longest texts an exact number is written into: characters for
    // narrow targets, code units for wide ones.
    constexpr vireo_int32 CNUMERIC_TEXT_CAP = 136;
    constexpr vireo_int32 CNUMERIC_WTEXT_CAP = 137;
    static_assert(CNUMERIC_WTEXT_CAP <= CTOSQL_EXACT_TEXT_MAX,
                  "a numeric's whole text fits the text target's scratch");

    inline ZUZExactNumericType MakeCNumericExactValue(const void* in_source, vireo_int16 in_scale)
    {
        return ZUZExactNumericType(*static_cast<const SQL_NUMERIC_STRUCT*>(in_source), in_scale);
    }

    // The bit rule of a parameter: a value below 0 or of 2 or more is out of
    // range, one strictly between 0 and 2 other than 1 is "StrRightTruncErr"
    // (it would reach the service as another value); only 0 and 1 are
    // written.
    inline void WriteExactAsBit(const ZUZExactNumericType& in_value,
                                vireo_uint8& out_bit,
                                IConversionListener& in_listener)
    {
        if (in_value < 0)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
            return;
        }
        if (in_value >= 2)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
            return;
        }
        if (in_value.HasFraction())
        {
            in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            return;
        }
        out_bit = (in_value < 1) ? 0 : 1;
    }

    // The application's scale and precision, which every member reads.
    class CNumericToSqlFunctorBase
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& /* in_sqlMetadata */,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_scale = in_cMetadata.GetScale();
            m_precision = in_cMetadata.GetPrecision();
        }

        vireo_int16 m_scale = 0;
        vireo_int16 m_precision = 0;
    };

    template <ZUZType S, CToSqlNumberTarget F = GetCToSqlNumberTarget(S)>
    class CNumericToSqlFunctor;

    // Into the character and wide-character types: the text, at most 136
    // characters (137 code units for wide columns).
    template <bool IS_WIDE>
    class CNumericToSqlTextFunctor : public CNumericToSqlFunctorBase,
                                     public CToSqlExactTextTarget<IS_WIDE>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            CNumericToSqlFunctorBase::Initialize(in_cMetadata, in_sqlMetadata, in_flags);
            this->SetCapacity(in_sqlMetadata, IS_WIDE ? CNUMERIC_WTEXT_CAP : CNUMERIC_TEXT_CAP);
        }

        void Convert(const void* in_source,
                     vireo_int32 in_sourceLength,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener,
                     bool in_keepLeadingZero,
                     bool in_truncateZero) const
        {
            this->Write(MakeCNumericExactValue(in_source, m_scale), in_sourceLength, out_target,
                        io_targetLength, in_listener, in_keepLeadingZero, in_truncateZero);
        }
    };

    template <ZUZType S>
    class CNumericToSqlFunctor<S, CTOSQL_TARGET_TEXT> : public CNumericToSqlTextFunctor<false>
    {
    };

    template <ZUZType S>
    class CNumericToSqlFunctor<S, CTOSQL_TARGET_WTEXT> : public CNumericToSqlTextFunctor<true>
    {
    };

    // Into NUMERIC and DECIMAL: the value brought to the column's precision
    // and scale without rounding. The application's declared precision says
    // nothing about the value it binds, so it decides nothing here.
    template <ZUZType S, CToSqlNumberTarget F>
    class CNumericToExactSqlFunctor
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_cScale = in_cMetadata.GetScale();
            m_sqlPrecision = in_sqlMetadata.GetPrecision();
            m_sqlScale = in_sqlMetadata.GetScale();
        }

        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(ZUZExactNumericType));
            ZUZExactNumericType& target = *static_cast<ZUZExactNumericType*>(out_target);
            target = MakeCNumericExactValue(in_source, m_cScale);
            FitCToSqlExactValue(target, m_sqlPrecision, m_sqlScale, in_listener);
        }

        vireo_int16 m_cScale = 0;
        vireo_int16 m_sqlPrecision = 0;
        vireo_int16 m_sqlScale = 0;
    };

    template <ZUZType S>
    class CNumericToSqlFunctor<S, CTOSQL_TARGET_NUMERIC>
        : public CNumericToExactSqlFunctor<S, CTOSQL_TARGET_NUMERIC>
    {
    };

    template <ZUZType S>
    class CNumericToSqlFunctor<S, CTOSQL_TARGET_DECIMAL>
        : public CNumericToExactSqlFunctor<S, CTOSQL_TARGET_DECIMAL>
    {
    };

    // Into BIT: 0 and 1 exactly; any other value between 0 and 2 is refused.
    template <ZUZType S>
    class CNumericToSqlFunctor<S, CTOSQL_TARGET_BIT> : public CNumericToSqlFunctorBase
    {
    public:
        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            io_targetLength = 1;
            WriteExactAsBit(MakeCNumericExactValue(in_source, m_scale),
                            *static_cast<vireo_uint8*>(out_target), in_listener);
        }
    };

    // Into the integers, REAL, FLOAT and DOUBLE: the accessor of the target
    // type. An integer keeps the whole part; when that does not fit it is
    // "NumericValOutOfRange", else a fraction it would drop is
    // "StrRightTruncErr". The accessor's value and the length are stored even
    // then; the caller drops them.
    template <ZUZType S, typename T>
    class CNumericToPrimitiveSqlFunctor : public CNumericToSqlFunctorBase
    {
    public:
        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            const ZUZExactNumericType value = MakeCNumericExactValue(in_source, m_scale);
            io_targetLength = static_cast<vireo_int32>(sizeof(T));
            const bool isNegative = !value.IsPositive();
            constexpr bool isInteger = std::is_integral<T>::value;
            if constexpr (std::is_unsigned<T>::value)
            {
                // The whole part of -0.5 is 0, which an unsigned type holds.
                if (isNegative && value.IsMagnitudeLessthan1())
                {
                    StoreCToSqlValue(out_target, static_cast<T>(0));
                    in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
                    return;
                }
            }
            bool isOverflow = false;
            const T result = GetExactValueAs<T>(value, isOverflow);
            StoreCToSqlValue(out_target, result);
            if (isOverflow)
            {
                PostOutOfRangeBySign(isNegative, in_listener);
            }
            else if (isInteger && value.HasFraction())
            {
                in_listener.Post(*ConversionResult::MAKE_STRING_TRUNCATION_ERR());
            }
        }
    };

    template <ZUZType S>
    class CNumericToSqlFunctor<S, CTOSQL_TARGET_INTEGER>
        : public CNumericToPrimitiveSqlFunctor<S, typename CToSqlValueRecord<S>::Type>
    {
    };

    template <ZUZType S>
    class CNumericToSqlFunctor<S, CTOSQL_TARGET_APPROX>
        : public CNumericToPrimitiveSqlFunctor<S,
                                               typename std::conditional<ZUZ_SQL_REAL == S,
                                                                         float, double>::type>
    {
    };

    template <ZUZType S>
    class CNumericToSqlFunctor<S, CTOSQL_TARGET_SINGLE_INTERVAL> : public CNumericToSqlFunctorBase
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            CNumericToSqlFunctorBase::Initialize(in_cMetadata, in_sqlMetadata, in_flags);
            m_leadingPrecision = in_sqlMetadata.GetIntervalPrecision();
        }

        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            NumericTypesConversion::ConvertCNumToSqlSingleFieldInterval(
                MakeCNumericExactValue(in_source, m_scale),
                static_cast<ZUZSingleFieldInterval*>(out_target), io_targetLength,
                m_leadingPrecision, in_listener);
        }

        vireo_int32 m_leadingPrecision = 0;
    };

    // Into INTERVAL SECOND: the integral digits against the leading
    // precision, the fraction cut to the fractional-seconds precision.
    template <ZUZType S>
    class CNumericToSqlFunctor<S, CTOSQL_TARGET_SECOND_INTERVAL> : public CNumericToSqlFunctorBase
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            CNumericToSqlFunctorBase::Initialize(in_cMetadata, in_sqlMetadata, in_flags);
            m_leadingPrecision = in_sqlMetadata.GetIntervalPrecision();
            m_fractionPrecision = static_cast<vireo_uint16>(in_sqlMetadata.GetPrecision());
        }

        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(ZUZSecondInterval));
            ZUZSecondInterval& target = *static_cast<ZUZSecondInterval*>(out_target);
            ZUZExactNumericType value = MakeCNumericExactValue(in_source, m_scale);
            target.m_isNegative = !value.IsPositive();
            if (target.m_isNegative)
            {
                -value; // negates in place
            }
            bool isOverflow = false;
            const vireo_int32 seconds = value.GetInt32(isOverflow);
            if (isOverflow || (static_cast<vireo_uint32>(seconds) > CTOSQL_MAX_LEADING_FIELD) ||
                (NumberConverter::Integer_Only_Impl<vireo_int32>::GetNumberOfDigits(seconds) >
                 m_leadingPrecision))
            {
                in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            target.m_second = static_cast<vireo_uint32>(seconds);
            if (value.GetScale() <= 0)
            {
                target.m_fraction = 0;
                return;
            }
            bool isTruncated = false;
            bool isFractionOverflow = false;
            target.m_fraction = value.GetFraction(isTruncated, isFractionOverflow, m_fractionPrecision);
            if (isTruncated)
            {
                in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN));
            }
        }

        vireo_int32 m_leadingPrecision = 0;
        vireo_uint16 m_fractionPrecision = 0;
    };
}
}

#endif
