#include "Support/TypedDataWrapper/ConversionFunctors/SqlNumericToCFunctor.h"

#include <cstring>
#include <type_traits>

#include <sqlext.h>

#include "Support/ConversionResult.h"
#include "Support/IConversionListener.h"
#include "Support/NumberConverter.h"
#include "Support/NumericTypesConversion.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlIntervalToCFunctor.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
namespace
{
    // The deepest fractional-seconds precision the 32-bit fraction holds.
    const vireo_int16 MAX_SECONDS_PRECISION = 9;

    const ZUZExactNumericType& SourceValue(const void* in_source)
    {
        VIREO_ASSERT(in_source);
        return *static_cast<const ZUZExactNumericType*>(in_source);
    }

    TypeConversionOverflowSpecifier OverflowSide(bool in_isPositive)
    {
        return in_isPositive ? CONV_OVERFLOW_TOO_LARGE : CONV_OVERFLOW_TOO_SMALL;
    }

    // A positive value cut toward zero lies below the exact one.
    TypeConversionFractionalTruncationSpecifier TruncationSide(bool in_isPositive)
    {
        return in_isPositive ? CONV_TRUNCATION_ROUNDED_DOWN : CONV_TRUNCATION_ROUNDED_UP;
    }

    // Application buffers carry no alignment promise for their C type.
    template <typename T>
    void StoreInTarget(void* in_target, const T& in_value)
    {
        if (in_target)
        {
            std::memcpy(in_target, &in_value, sizeof(T));
        }
    }
}

    void ExactNumericToCharFunctor::operator()(const void* in_source, SQLLEN in_sourceLength,
                                               void* in_target, SQLLEN& io_targetLength,
                                               IConversionListener& in_listener) const
    {
        const ZUZExactNumericType& value = SourceValue(in_source);
        NumericTypesConversion::ConvertExactNumericToChar(
            &value, in_sourceLength, static_cast<char*>(in_target), io_targetLength, in_listener,
            m_keepLeadingZero, m_truncateZero, true);
    }

    void ExactNumericToWCharFunctor::operator()(const void* in_source, SQLLEN in_sourceLength,
                                                void* in_target, SQLLEN& io_targetLength,
                                                IConversionListener& in_listener) const
    {
        const ZUZExactNumericType& value = SourceValue(in_source);
        NumericTypesConversion::ConvertExactNumericToWChar(
            &value, in_sourceLength, in_target, io_targetLength, m_targetEncoding, in_listener,
            m_keepLeadingZero, m_truncateZero, true);
    }

    bool ExactNumericToCharFunctor::FromText(const char* in_text, vireo_uint32 in_length, void* in_target,
                                             SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        return NumericTypesConversion::ConvertPlainTextToChar(in_text, in_length, static_cast<char*>(in_target),
                                                              io_targetLength, in_listener, true);
    }

    bool ExactNumericToWCharFunctor::FromText(const char* in_text, vireo_uint32 in_length, void* in_target,
                                              SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        return NumericTypesConversion::ConvertPlainTextToWChar(in_text, in_length, in_target, io_targetLength,
                                                               m_targetEncoding, in_listener, true);
    }

    void ExactNumericToBitFunctor::operator()(const void* in_source, SQLLEN /* in_sourceLength */,
                                              void* in_target, SQLLEN& io_targetLength,
                                              IConversionListener& in_listener) const
    {
        const ZUZExactNumericType& value = SourceValue(in_source);
        io_targetLength = sizeof(vireo_uint8);
        if (value.IsZero() || (value == 1))
        {
            StoreInTarget(in_target, static_cast<vireo_uint8>(value.IsZero() ? 0 : 1));
            return;
        }
        if (value < 0)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_SMALL));
            return;
        }
        if (value >= 2)
        {
            in_listener.Post(*ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE));
            return;
        }
        // Strictly between 0 and 2 and not 1: the specifier names the bit.
        const bool isOne = value > 1;
        StoreInTarget(in_target, static_cast<vireo_uint8>(isOne ? 1 : 0));
        in_listener.Post(*ConversionResult::MAKE_FRACTIONAL_TRUNCATION(
            isOne ? CONV_TRUNCATION_ROUNDED_DOWN : CONV_TRUNCATION_ROUNDED_UP));
    }

    template <typename T, T (ZUZExactNumericType::*Getter)(bool&) const>
    void ExactNumericToNumberFunctor<T, Getter>::operator()(const void* in_source,
                                                            SQLLEN /* in_sourceLength */,
                                                            void* in_target,
                                                            SQLLEN& io_targetLength,
                                                            IConversionListener& in_listener) const
    {
        const ZUZExactNumericType& value = SourceValue(in_source);
        io_targetLength = sizeof(T);
        bool overflow = false;
        StoreInTarget(in_target, (value.*Getter)(overflow));
        if (overflow)
        {
            in_listener.Post(
                *ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(OverflowSide(value.IsPositive())));
        }
        else if (std::is_integral<T>::value && value.HasFraction())
        {
            in_listener.Post(
                *ConversionResult::MAKE_FRACTIONAL_TRUNCATION(TruncationSide(value.IsPositive())));
        }
    }

    // One instance per C number type; C LONG is 4 bytes.
    template class ExactNumericToNumberFunctor<vireo_int8, &ZUZExactNumericType::GetInt8>;
    template class ExactNumericToNumberFunctor<vireo_uint8, &ZUZExactNumericType::GetUInt8>;
    template class ExactNumericToNumberFunctor<vireo_int16, &ZUZExactNumericType::GetInt16>;
    template class ExactNumericToNumberFunctor<vireo_uint16, &ZUZExactNumericType::GetUInt16>;
    template class ExactNumericToNumberFunctor<vireo_int32, &ZUZExactNumericType::GetInt32>;
    template class ExactNumericToNumberFunctor<vireo_uint32, &ZUZExactNumericType::GetUInt32>;
    template class ExactNumericToNumberFunctor<vireo_int64, &ZUZExactNumericType::GetInt64>;
    template class ExactNumericToNumberFunctor<vireo_uint64, &ZUZExactNumericType::GetUInt64>;
    template class ExactNumericToNumberFunctor<float, &ZUZExactNumericType::GetSingle>;
    template class ExactNumericToNumberFunctor<double, &ZUZExactNumericType::GetDouble>;

    void ExactNumericToNumericFunctor::operator()(const void* in_source,
                                                  SQLLEN /* in_sourceLength */, void* in_target,
                                                  SQLLEN& io_targetLength,
                                                  IConversionListener& in_listener) const
    {
        const ZUZExactNumericType& value = SourceValue(in_source);
        io_targetLength = sizeof(SQL_NUMERIC_STRUCT);
        // The structure is all bytes, so the application's buffer needs no
        // alignment; a length-only call still learns the outcome.
        SQL_NUMERIC_STRUCT scratch;
        NumericTypesConversion::ConvertToExactNumeric(
            value, in_target ? *static_cast<SQL_NUMERIC_STRUCT*>(in_target) : scratch,
            m_targetPrecision, m_targetScale, in_listener);
    }

namespace
{
    // The seconds fraction at in_precision digits, cut; true when a dropped
    // digit was not 0.
    bool SetSecondsFraction(const ZUZExactNumericType& in_value, vireo_int16 in_precision,
                            SQL_INTERVAL_STRUCT& io_interval)
    {
        if (in_value.GetExponent() >= 0)
        {
            return false;
        }
        bool truncated = false;
        bool overflow = false;
        // At most nine digits, so the fraction always fits its 32 bits.
        io_interval.intval.day_second.fraction =
            in_value.GetFraction(truncated, overflow, static_cast<vireo_uint16>(in_precision));
        return truncated;
    }
}

    template <SQLINTERVAL IntervalType>
    void ExactNumericToIntervalFunctor<IntervalType>::operator()(
        const void* in_source, SQLLEN /* in_sourceLength */, void* in_target,
        SQLLEN& io_targetLength, IConversionListener& in_listener) const
    {
        const ZUZExactNumericType& value = SourceValue(in_source);
        if (SQL_IS_SECOND == IntervalType)
        {
            VIREO_ASSERT((0 <= m_targetPrecision) && (m_targetPrecision <= MAX_SECONDS_PRECISION));
        }
        // Composed aside and copied whole: the application's buffer carries
        // no alignment promise.
        SQL_INTERVAL_STRUCT interval;
        std::memset(&interval, 0, sizeof(interval));
        io_targetLength = sizeof(SQL_INTERVAL_STRUCT);
        const bool isPositive = value.IsPositive();
        interval.interval_sign = isPositive ? SQL_FALSE : SQL_TRUE;

        bool overflow = false;
        const vireo_int32 integerPart = value.GetInt32(overflow);
        // The magnitude without negating INT32_MIN.
        const vireo_uint32 magnitude = (integerPart < 0)
                                           ? 0U - static_cast<vireo_uint32>(integerPart)
                                           : static_cast<vireo_uint32>(integerPart);
        if (overflow || (magnitude > MAX_C_INTERVAL_LEADING_FIELD) ||
            (m_leadingPrecision <
             NumberConverter::Integer_Only_Impl<int>::GetNumberOfDigits(
                 static_cast<int>(magnitude))))
        {
            StoreInTarget(in_target, interval);
            in_listener.Post(
                *ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(OverflowSide(isPositive)));
            return;
        }
        interval.interval_type = IntervalType;
        SetSqlToCIntervalField(interval, IntervalType, magnitude);
        const bool truncated = (SQL_IS_SECOND == IntervalType)
                                   ? SetSecondsFraction(value, m_targetPrecision, interval)
                                   : value.HasFraction();
        StoreInTarget(in_target, interval);
        if (truncated)
        {
            in_listener.Post(
                *ConversionResult::MAKE_FRACTIONAL_TRUNCATION(TruncationSide(isPositive)));
        }
    }

    template class ExactNumericToIntervalFunctor<SQL_IS_YEAR>;
    template class ExactNumericToIntervalFunctor<SQL_IS_MONTH>;
    template class ExactNumericToIntervalFunctor<SQL_IS_DAY>;
    template class ExactNumericToIntervalFunctor<SQL_IS_HOUR>;
    template class ExactNumericToIntervalFunctor<SQL_IS_MINUTE>;
    template class ExactNumericToIntervalFunctor<SQL_IS_SECOND>;
}
}
