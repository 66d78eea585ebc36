#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "Support/IntervalToIntervalTypesConversion.h"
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
    // The value classes lay out their fields, fraction and sign in order.
    static_assert(8 == offsetof(ZUZDayHourInterval, m_isNegative), "day-hour layout");
    static_assert(12 == offsetof(ZUZDayMinuteInterval, m_isNegative), "day-minute layout");
    static_assert(16 == offsetof(ZUZDaySecondInterval, m_fraction), "day-second layout");
    static_assert(20 == offsetof(ZUZDaySecondInterval, m_isNegative), "day-second layout");
    static_assert(16 == offsetof(ZUZHourSecondInterval, m_isNegative), "hour-second layout");
    static_assert(12 == offsetof(ZUZMinuteSecondInterval, m_isNegative), "minute-second layout");
    static_assert(8 == offsetof(ZUZSecondInterval, m_isNegative), "second layout");
    static_assert(4 == offsetof(ZUZSingleFieldInterval, m_isNegative), "single-field layout");
    static_assert(8 == offsetof(ZUZYearMonthInterval, m_isNegative), "year-month layout");

    // Each unit in the family's finest one.
    const vireo_uint64 DAY_TIME_UNITS[] = {86400, 3600, 60, 1};
    const vireo_uint64 YEAR_MONTH_UNITS[] = {12, 1};

    // The offset of the fraction, or of the sign, in a value.
    size_t FractionOffset(const IntervalShape& in_shape)
    {
        return static_cast<size_t>(in_shape.m_last - in_shape.m_first + 1) * sizeof(vireo_uint32);
    }

    size_t SignOffset(const IntervalShape& in_shape)
    {
        return FractionOffset(in_shape) + (in_shape.m_hasSeconds ? sizeof(vireo_uint32) : 0);
    }

    // A source fraction brought to the target's precision, with the
    // fractional truncation of cut digits (owned by the caller) or, when it
    // would not fit 32 bits, none and out_isOverflow set.
    vireo_uint32 BringFraction(vireo_uint32 in_fraction, bool in_isNegative,
                               vireo_int16 in_sourcePrecision, vireo_int16 in_targetPrecision,
                               AutoPtr<ConversionResult>& out_truncation, bool& out_isOverflow)
    {
        out_isOverflow = false;
        if (in_sourcePrecision < in_targetPrecision)
        {
            const vireo_uint64 scaled =
                in_fraction * vireo_pow10(in_targetPrecision - in_sourcePrecision);
            if (scaled > UINT32_MAX)
            {
                out_isOverflow = true;
                return 0;
            }
            return static_cast<vireo_uint32>(scaled);
        }
        SingleRowConversionListener listener;
        const vireo_uint32 fraction = IntervalToIntervalTypesConversion::RescaleFraction(
            in_fraction, in_isNegative, in_sourcePrecision, in_targetPrecision, listener);
        out_truncation.Reset(listener.TakeResult());
        return fraction;
    }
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

    UnitFields ReadUnitFields(const void* in_value, const IntervalShape& in_shape)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(in_value);
        UnitFields fields = {{0, 0, 0, 0}, 0, false};
        for (vireo_int32 unit = in_shape.m_first; unit <= in_shape.m_last; ++unit)
        {
            std::memcpy(&fields.m_field[unit],
                        bytes + static_cast<size_t>(unit - in_shape.m_first) * sizeof(vireo_uint32),
                        sizeof(vireo_uint32));
        }
        if (in_shape.m_hasSeconds)
        {
            std::memcpy(&fields.m_fraction, bytes + FractionOffset(in_shape), sizeof(vireo_uint32));
        }
        fields.m_isNegative = 0 != bytes[SignOffset(in_shape)];
        return fields;
    }

    void WriteUnitFields(const UnitFields& in_fields, const IntervalShape& in_shape,
                         void* out_value)
    {
        unsigned char* bytes = static_cast<unsigned char*>(out_value);
        std::memset(bytes, 0, in_shape.m_size);
        for (vireo_int32 unit = in_shape.m_first; unit <= in_shape.m_last; ++unit)
        {
            std::memcpy(bytes + static_cast<size_t>(unit - in_shape.m_first) * sizeof(vireo_uint32),
                        &in_fields.m_field[unit], sizeof(vireo_uint32));
        }
        if (in_shape.m_hasSeconds)
        {
            std::memcpy(bytes + FractionOffset(in_shape), &in_fields.m_fraction,
                        sizeof(vireo_uint32));
        }
        bytes[SignOffset(in_shape)] = in_fields.m_isNegative ? 1 : 0;
    }

    ConversionResult* CastIntervalFields(SqlData& in_source, SqlData& io_target,
                                         bool in_withSeconds)
    {
        const SqlTypeMetadata& sourceType = *in_source.GetMetadata();
        const SqlTypeMetadata& targetType = *io_target.GetMetadata();
        const IntervalShape source = IntervalShapeOf(sourceType.GetZUZType());
        const IntervalShape target = IntervalShapeOf(targetType.GetZUZType());
        VIREO_ASSERT(source.m_isYearMonth == target.m_isYearMonth);
        const vireo_uint64* units = source.m_isYearMonth ? YEAR_MONTH_UNITS : DAY_TIME_UNITS;
        const UnitFields from = ReadUnitFields(in_source.GetBuffer(), source);

        // The source's fields down to the target's leading unit, or its
        // leading field alone when the target leads with a coarser unit,
        // make the total that is split into the target's fields.
        const vireo_int32 lastSummed =
            std::min(std::max(target.m_first, source.m_first), source.m_last);
        vireo_uint64 total = 0;
        for (vireo_int32 unit = source.m_first; unit <= lastSummed; ++unit)
        {
            total += from.m_field[unit] * units[unit];
        }
        UnitFields to = {{0, 0, 0, 0}, 0, from.m_isNegative};
        vireo_uint64 leading = 0;
        bool isDropped = IntervalToIntervalTypesConversion::SetFields(total, target.m_odbcType,
                                                                      to.m_field, leading);
        // A leading field beyond 32 bits is never stored wrapped.
        to.m_field[target.m_first] =
            (leading > UINT32_MAX) ? 0 : static_cast<vireo_uint32>(leading);
        // The finer fields are copied as they stand, without carry.
        for (vireo_int32 unit = lastSummed + 1; unit <= source.m_last; ++unit)
        {
            if (unit <= target.m_last)
            {
                to.m_field[unit] = from.m_field[unit];
            }
            else
            {
                isDropped = isDropped || (0 != from.m_field[unit]);
            }
        }
        AutoPtr<ConversionResult> truncation;
        bool isFractionOverflow = false;
        if (in_withSeconds)
        {
            const vireo_int16 targetPrecision =
                IntervalFractionPrecision(targetType.GetPrecision());
            to.m_fraction = BringFraction(from.m_fraction, from.m_isNegative,
                                          IntervalFractionPrecision(sourceType.GetPrecision()),
                                          targetPrecision, truncation, isFractionOverflow);
            // A source fraction already longer than its own precision.
            if (truncation.IsNull() && (0 != to.m_fraction) &&
                (DigitsOf(to.m_fraction) > targetPrecision))
            {
                truncation.Reset(NewTruncationBySign(from.m_isNegative));
            }
        }
        else
        {
            isDropped = isDropped || (source.m_hasSeconds && (0 != from.m_fraction));
        }
        WriteUnitFields(to, target, io_target.GetBuffer());
        io_target.SetConvertedLength(target.m_size);

        if ((leading > MAX_INTERVAL_FIELD) ||
            (DigitsOf(leading) > targetType.GetIntervalPrecision()))
        {
            return NewIntervalFieldOverflowBySign(from.m_isNegative);
        }
        if (isDropped || isFractionOverflow)
        {
            return NewIntervalFieldOverflow(CONV_OVERFLOW_INVALID);
        }
        return truncation.Relinquish();
    }
}

    ConversionResult* ConvertInterval(SqlData& in_source, SqlData& io_target)
    {
        const void* in_sourceData = in_source.GetBuffer();
        const void* io_targetData = io_target.GetBuffer();
        VIREO_ASSERT(in_sourceData);
        VIREO_ASSERT(io_targetData);
        return Impl::CastIntervalFields(in_source, io_target, false);
    }

    ConversionResult* ConvertIntervalWithSeconds(SqlData& in_source, SqlData& io_target)
    {
        const void* io_targetData = io_target.GetBuffer();
        VIREO_ASSERT(io_targetData);
        return Impl::CastIntervalFields(in_source, io_target, true);
    }
}
}
