#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"

#include <cmath>
#include <string>
#include <vector>

#include "Support/InvalidOperationException.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_pow.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace Support
{
namespace Impl
{
namespace
{
    // The largest magnitude of each approximate type that an interval field
    // takes: 999,999,999 as the type holds it, which for a single is 1e9.
    template <typename T>
    constexpr T LargestApproxField()
    {
        return static_cast<T>(MAX_INTERVAL_FIELD);
    }

    // 10 to the power p in the source's own precision: a single's fraction
    // is scaled in single precision.
    template <typename T>
    T FractionScale(vireo_int16 in_precision)
    {
        return static_cast<T>(std::pow(10.0, in_precision));
    }

    template <typename T>
    ConversionResult* ConvertApprox(T in_value, SqlData& io_target, bool in_isSecond)
    {
        const bool isNegative = in_value < 0;
        WriteIntervalSign(io_target, in_isSecond, isNegative);
        // NaN fails every comparison: tested first, so the cast below is
        // always defined.
        if (std::isnan(in_value))
        {
            return NewIntervalFieldOverflow(CONV_OVERFLOW_TOO_LARGE);
        }
        const T magnitude = std::fabs(in_value);
        if (magnitude > LargestApproxField<T>())
        {
            return NewIntervalFieldOverflowBySign(isNegative);
        }
        const vireo_uint32 whole = static_cast<vireo_uint32>(magnitude);
        if (DigitsOf(whole) > io_target.GetMetadata()->GetIntervalPrecision())
        {
            return NewIntervalFieldOverflowBySign(isNegative);
        }
        const T part = magnitude - std::floor(magnitude);
        bool isTruncated = 0 != part;
        vireo_uint32 fraction = 0;
        if (in_isSecond)
        {
            const T scaled = part * FractionScale<T>(IntervalFractionPrecision(
                                        io_target.GetMetadata()->GetPrecision()));
            fraction = static_cast<vireo_uint32>(scaled);
            isTruncated = scaled != std::floor(scaled);
        }
        WriteIntervalField(io_target, in_isSecond, whole, fraction);
        return isTruncated ? NewTruncationBySign(isNegative) : nullptr;
    }
}

    ConversionResult* ConvertExactToInterval(const ZUZExactNumericType& in_value,
                                             SqlData& io_target, bool in_isSecond)
    {
        const bool isNegative = !in_value.IsPositive();
        WriteIntervalSign(io_target, in_isSecond, isNegative);
        // A copy: the source value is read only.
        ZUZExactNumericType magnitude(in_value);
        if (isNegative)
        {
            -magnitude;
        }
        bool isOutOfRange = false;
        const vireo_int32 whole = magnitude.GetInt32(isOutOfRange);
        if (isOutOfRange || (static_cast<vireo_uint32>(whole) > MAX_INTERVAL_FIELD) ||
            (DigitsOf(static_cast<vireo_uint32>(whole)) >
             io_target.GetMetadata()->GetIntervalPrecision()))
        {
            return NewIntervalFieldOverflowBySign(isNegative);
        }
        if (!in_isSecond)
        {
            WriteIntervalField(io_target, false, static_cast<vireo_uint32>(whole), 0);
            return in_value.HasFraction() ? NewTruncationBySign(isNegative) : nullptr;
        }
        const vireo_int16 precision =
            IntervalFractionPrecision(io_target.GetMetadata()->GetPrecision());
        vireo_uint32 fraction = 0;
        bool isTruncated = false;
        if (0 < in_value.GetScale())
        {
            bool isFractionOutOfRange = false;
            fraction = in_value.GetFraction(isTruncated, isFractionOutOfRange,
                                            static_cast<vireo_uint16>(precision));
            isTruncated = isTruncated || (in_value.GetScale() > precision);
        }
        WriteIntervalField(io_target, true, static_cast<vireo_uint32>(whole), fraction);
        return isTruncated ? NewTruncationBySign(isNegative) : nullptr;
    }

    ConversionResult* ConvertApproxToInterval(float in_value, SqlData& io_target,
                                              bool in_isSecond)
    {
        return ConvertApprox(in_value, io_target, in_isSecond);
    }

    ConversionResult* ConvertApproxToInterval(double in_value, SqlData& io_target,
                                              bool in_isSecond)
    {
        return ConvertApprox(in_value, io_target, in_isSecond);
    }

    void ThrowNumericStructIntoInterval(const char* in_file, int in_line)
    {
        std::vector<vireo_wstring> params;
        params.push_back(vireo_wstring(L"Convert"));
        params.push_back(vireo_wstring(std::string(in_file)));
        params.push_back(vireo_wstring(std::to_string(in_line)));
        VIREO_THROW(InvalidOperationException(SupportError(VE_ERR_INVALID_OPR), params));
    }

    ConversionResult* ConvertIntervalFieldToExact(vireo_uint32 in_magnitude, bool in_isNegative,
                                                  SqlData& io_target)
    {
        const SqlTypeMetadata* type = io_target.GetMetadata();
        SingleRowConversionListener listener;
        if (!IntervalToOtherTypesConversion::FitsNumericIntegerDigits(
                in_magnitude, in_isNegative, type->GetPrecision(), type->GetScale(), listener))
        {
            return listener.TakeResult();
        }
        ZUZExactNumericType value(in_magnitude);
        if (in_isNegative)
        {
            -value;
        }
        SqlValueObject<ZUZExactNumericType>(io_target) = value;
        return nullptr;
    }

    ConversionResult* ConvertSecondIntervalToExact(const ZUZSecondInterval& in_value,
                                                   vireo_int32 in_precision, SqlData& io_target)
    {
        if (!in_value.IsValid())
        {
            return NewIntervalFieldOverflow(CONV_OVERFLOW_INVALID);
        }
        const SqlTypeMetadata* type = io_target.GetMetadata();
        SingleRowConversionListener listener;
        if (!IntervalToOtherTypesConversion::FitsNumericIntegerDigits(
                in_value.m_second, in_value.m_isNegative, type->GetPrecision(), type->GetScale(),
                listener))
        {
            return listener.TakeResult();
        }
        // Below 10^18 plus a 32-bit fraction: the whole value at its own
        // precision fits 64 bits; the target's scale may take it beyond.
        const vireo_int16 precision = IntervalFractionPrecision(in_precision);
        ZUZExactNumericType value(
            static_cast<vireo_uint64>(in_value.m_second) * vireo_pow10(precision) +
                in_value.m_fraction,
            precision, static_cast<vireo_int16>(1));
        bool isOutOfRange = false;
        const bool isTruncated = value.SetScale(type->GetScale(), isOutOfRange);
        if (isOutOfRange)
        {
            return NewOutOfRangeBySign(in_value.m_isNegative);
        }
        if (in_value.m_isNegative)
        {
            -value;
        }
        SqlValueObject<ZUZExactNumericType>(io_target) = value;
        return isTruncated ? NewTruncationBySign(in_value.m_isNegative) : nullptr;
    }
}
}
}
