#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CINTEGERTOSQLFUNCTOR_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONFUNCTORS_CINTEGERTOSQLFUNCTOR_H

#include <sqltypes.h>

#include <cstring>
#include <type_traits>

#include "Support/IConversionFlagsSource.h"
#include "Support/NumberConverter.h"
#include "Support/NumericTypesConversion.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CIntegerValue.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CToSqlNumberTargets.h"
#include "Support/TypedDataWrapper/QixCToSqlDefaultBuilder.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZSecondInterval.h"
#include "Support/ZUZSingleFieldInterval.h"

// Parameters bound as C integers into the SQL types they reach: one generic
// body per target family, selected by the family of the SQL type.
namespace Vireo
{
namespace Support
{
    // The longest decimal text of a C integer type, sign included; it bounds
    // the length of text targets.
    template <ZUZType C>
    constexpr vireo_int32 GetCIntegerWidestText()
    {
        typedef typename CIntegerValue<C>::Type T;
        return (1 == sizeof(T))   ? (std::is_signed<T>::value ? 4 : 3)
               : (2 == sizeof(T)) ? (std::is_signed<T>::value ? 6 : 5)
               : (4 == sizeof(T)) ? (std::is_signed<T>::value ? 11 : 10)
                                  : 20;
    }

    // The 8-bit and 16-bit C integers carry the application's scale into
    // text and intervals; the wider ones are taken whole.
    template <ZUZType C>
    constexpr bool IsScaledCInteger()
    {
        return sizeof(typename CIntegerValue<C>::Type) <= 2;
    }

    // The longest text of a C integer at the application's scale, which only
    // the 8- and 16-bit types take: a positive scale adds the point and may
    // leave no whole digit (then a "0" before the point when the connection
    // keeps one), a negative scale appends zeros.
    template <ZUZType C>
    constexpr vireo_int64 GetCIntegerTextCap(vireo_int16 in_scale, bool in_keepLeadingZero)
    {
        if (!IsScaledCInteger<C>() || (0 == in_scale))
        {
            return GetCIntegerWidestText<C>();
        }
        const vireo_int64 sign = std::is_signed<typename CIntegerValue<C>::Type>::value ? 1 : 0;
        const vireo_int64 digits = GetCIntegerWidestText<C>() - sign;
        if (in_scale < 0)
        {
            return sign + digits - in_scale;
        }
        const bool noWholeDigit = in_scale >= digits;
        return sign + (noWholeDigit ? in_scale : digits) + 1 +
               ((noWholeDigit && in_keepLeadingZero) ? 1 : 0);
    }

    template <ZUZType C>
    inline typename CIntegerValue<C>::Type ReadCInteger(const void* in_source)
    {
        typename CIntegerValue<C>::Type value;
        std::memcpy(&value, in_source, sizeof(value));
        return value;
    }

    // The exact value of a C integer as text and intervals see it.
    template <ZUZType C>
    inline ZUZExactNumericType MakeCIntegerExactValue(typename CIntegerValue<C>::Type in_value,
                                                      vireo_int16 in_scale)
    {
        typedef typename CIntegerValue<C>::Type T;
        if constexpr (!IsScaledCInteger<C>())
        {
            return ZUZExactNumericType(in_value);
        }
        else if constexpr (std::is_signed<T>::value)
        {
            return ZUZExactNumericType(in_value, static_cast<vireo_int32>(in_scale));
        }
        else
        {
            return ZUZExactNumericType(in_value, static_cast<vireo_int32>(in_scale), 1);
        }
    }

    // The magnitude of a signed or unsigned value, the most negative value
    // included.
    template <typename T>
    constexpr vireo_uint64 GetIntegerMagnitude(T in_value)
    {
        if constexpr (std::is_signed<T>::value)
        {
            return (in_value < 0) ? (0ULL - static_cast<vireo_uint64>(static_cast<vireo_int64>(in_value)))
                                  : static_cast<vireo_uint64>(in_value);
        }
        else
        {
            return static_cast<vireo_uint64>(in_value);
        }
    }

    template <ZUZType C, ZUZType S, CToSqlNumberTarget F = GetCToSqlNumberTarget(S)>
    class CIntegerToSqlFunctor;

    // The application-side scale and precision, which the scaled targets read.
    template <ZUZType C>
    class CIntegerToSqlFunctorBase
    {
    public:
        typedef typename CIntegerValue<C>::Type SourceType;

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

    // Into the integer types: a range test only where a source value can
    // fail it. C TINYINT is a signed byte like C STINYINT: -1 is below every
    // unsigned target, never 255.
    template <ZUZType C, ZUZType S>
    class CIntegerToSqlFunctor<C, S, CTOSQL_TARGET_INTEGER> : public CIntegerToSqlFunctorBase<C>
    {
    public:
        typedef typename CIntegerValue<C>::Type SourceType;
        typedef typename CToSqlValueRecord<S>::Type TargetType;

        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            const SourceType value = ReadCInteger<C>(in_source);
            if (IsBelowIntegerRange<TargetType>(value))
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
                return;
            }
            if (IsAboveIntegerRange<TargetType>(value))
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            io_targetLength = static_cast<vireo_int32>(sizeof(TargetType));
            if (nullptr != out_target)
            {
                StoreCToSqlValue(out_target, static_cast<TargetType>(value));
            }
        }
    };

    template <ZUZType C, ZUZType S>
    class CIntegerToSqlFunctor<C, S, CTOSQL_TARGET_BIT> : public CIntegerToSqlFunctorBase<C>
    {
    public:
        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            const auto value = ReadCInteger<C>(in_source);
            io_targetLength = 1;
            if ((0 != value) && (1 != value))
            {
                PostOutOfRangeBySign(value < 0, in_listener);
                return;
            }
            *static_cast<vireo_uint8*>(out_target) = static_cast<vireo_uint8>(value);
        }
    };

    // Into REAL, FLOAT and DOUBLE: the nearest value, digits lost silently.
    template <ZUZType C, ZUZType S>
    class CIntegerToSqlFunctor<C, S, CTOSQL_TARGET_APPROX> : public CIntegerToSqlFunctorBase<C>
    {
    public:
        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& /* in_listener */) const
        {
            const auto value = ReadCInteger<C>(in_source);
            if constexpr (ZUZ_SQL_REAL == S)
            {
                io_targetLength = 4;
                StoreCToSqlValue(out_target, static_cast<float>(value));
            }
            else
            {
                io_targetLength = 8;
                StoreCToSqlValue(out_target, static_cast<double>(value));
            }
        }
    };

    // Into NUMERIC and DECIMAL: the integer itself, the application's scale
    // not applied. Its digits must fit the target's whole digits, precision
    // less scale: DECIMAL(10,2) holds no 10^9.
    template <ZUZType C, ZUZType S, CToSqlNumberTarget F>
    class CIntegerToExactSqlFunctor
    {
    public:
        void Initialize(const SqlCTypeMetadata& /* in_cMetadata */,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_wholeDigits = static_cast<vireo_int32>(in_sqlMetadata.GetPrecision()) - in_sqlMetadata.GetScale();
        }

        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            io_targetLength = static_cast<vireo_int32>(sizeof(ZUZExactNumericType));
            ZUZExactNumericType& target = *static_cast<ZUZExactNumericType*>(out_target);
            target = ZUZExactNumericType(ReadCInteger<C>(in_source));
            if (!target.IsZero() && (target.GetPrecision() > m_wholeDigits))
            {
                in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_INVALID));
            }
        }

        vireo_int32 m_wholeDigits = 0;
    };

    template <ZUZType C, ZUZType S>
    class CIntegerToSqlFunctor<C, S, CTOSQL_TARGET_NUMERIC>
        : public CIntegerToExactSqlFunctor<C, S, CTOSQL_TARGET_NUMERIC>
    {
    };

    template <ZUZType C, ZUZType S>
    class CIntegerToSqlFunctor<C, S, CTOSQL_TARGET_DECIMAL>
        : public CIntegerToExactSqlFunctor<C, S, CTOSQL_TARGET_DECIMAL>
    {
    };

    // Into the character and wide-character types: the exact value's text,
    // the length bounded by the widest text of the source at its scale (and
    // its terminator's room for wide columns).
    template <ZUZType C, bool IS_WIDE>
    class CIntegerToSqlTextFunctor : public CIntegerToSqlFunctorBase<C>,
                                     public CToSqlExactTextTarget<IS_WIDE>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            CIntegerToSqlFunctorBase<C>::Initialize(in_cMetadata, in_sqlMetadata, in_flags);
            const vireo_int16 scale = this->m_scale;
            // Only a scale that can leave no whole digit makes room for a
            // leading zero; only then is the connection asked for it.
            const bool keepLeadingZero =
                (GetCIntegerTextCap<C>(scale, false) != GetCIntegerTextCap<C>(scale, true)) &&
                ReadConversionFlag(in_sqlMetadata, in_flags,
                                   &IConversionFlagsSource::ShouldNumericToStringKeepLeadingZero);
            this->SetCapacity(in_sqlMetadata,
                              GetCIntegerTextCap<C>(scale, keepLeadingZero) + (IS_WIDE ? 1 : 0));
        }

        void Convert(const void* in_source,
                     vireo_int32 in_sourceLength,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener,
                     bool in_keepLeadingZero,
                     bool in_truncateZero) const
        {
            this->Write(MakeCIntegerExactValue<C>(ReadCInteger<C>(in_source), this->m_scale),
                        in_sourceLength, out_target, io_targetLength, in_listener,
                        in_keepLeadingZero, in_truncateZero);
        }
    };

    template <ZUZType C, ZUZType S>
    class CIntegerToSqlFunctor<C, S, CTOSQL_TARGET_TEXT> : public CIntegerToSqlTextFunctor<C, false>
    {
    };

    template <ZUZType C, ZUZType S>
    class CIntegerToSqlFunctor<C, S, CTOSQL_TARGET_WTEXT> : public CIntegerToSqlTextFunctor<C, true>
    {
    };

    // Into YEAR, MONTH, DAY, HOUR and MINUTE: the exact value as one field.
    template <ZUZType C, ZUZType S>
    class CIntegerToSqlFunctor<C, S, CTOSQL_TARGET_SINGLE_INTERVAL>
        : public CIntegerToSqlFunctorBase<C>
    {
    public:
        void Initialize(const SqlCTypeMetadata& in_cMetadata,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* in_flags)
        {
            CIntegerToSqlFunctorBase<C>::Initialize(in_cMetadata, in_sqlMetadata, in_flags);
            m_leadingPrecision = in_sqlMetadata.GetIntervalPrecision();
        }

        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            NumericTypesConversion::ConvertCNumToSqlSingleFieldInterval(
                MakeCIntegerExactValue<C>(ReadCInteger<C>(in_source), this->m_scale),
                static_cast<ZUZSingleFieldInterval*>(out_target), io_targetLength,
                m_leadingPrecision, in_listener);
        }

        vireo_int32 m_leadingPrecision = 0;
    };

    // Into INTERVAL SECOND: whole seconds, the application's scale never
    // applied.
    template <ZUZType C, ZUZType S>
    class CIntegerToSqlFunctor<C, S, CTOSQL_TARGET_SECOND_INTERVAL>
    {
    public:
        typedef typename CIntegerValue<C>::Type SourceType;

        void Initialize(const SqlCTypeMetadata& /* in_cMetadata */,
                        const SqlTypeMetadata& in_sqlMetadata,
                        IConversionFlagsSource* /* in_flags */)
        {
            m_scale = in_sqlMetadata.GetScale();
            m_leadingPrecision = in_sqlMetadata.GetIntervalPrecision();
        }

        void Convert(const void* in_source,
                     vireo_int32 /* in_sourceLength */,
                     void* out_target,
                     vireo_int32& io_targetLength,
                     IConversionListener& in_listener) const
        {
            const auto value = ReadCInteger<C>(in_source);
            io_targetLength = static_cast<vireo_int32>(sizeof(ZUZSecondInterval));
            const bool isNegative = value < 0;
            const vireo_uint64 magnitude = GetIntegerMagnitude(value);
            if (NumberConverter::Integer_Only_Impl<SourceType>::GetNumberOfDigits(value) >
                m_leadingPrecision)
            {
                in_listener.Post(*ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(
                    isNegative ? CONV_OVERFLOW_TOO_SMALL : CONV_OVERFLOW_TOO_LARGE));
                return;
            }
            if constexpr (!IsScaledCInteger<C>())
            {
                if (!isNegative && (magnitude > CTOSQL_MAX_LEADING_FIELD))
                {
                    in_listener.Post(
                        *ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_LARGE));
                    return;
                }
            }
            ZUZSecondInterval& target = *static_cast<ZUZSecondInterval*>(out_target);
            target.m_second = static_cast<vireo_uint32>(magnitude);
            // A reused target must not keep the fraction of an earlier value.
            target.m_fraction = 0;
            target.m_isNegative = isNegative;
        }

        vireo_int16 m_scale = 0;
        vireo_int32 m_leadingPrecision = 0;
    };
}
}

#endif
