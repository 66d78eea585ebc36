/*
 * Converts integers and floating-point values to the exact numeric type. The integer forms assert
 * both types and pass on to one shared template. The float and double forms go through
 * ConvertApproxToExact, which settles the null flag and the converted length, and then through
 * ApproxNumToNumeric, which settles value, scale and precision.
 */
#include "Support/TypedDataWrapper/Conversions/NumToQIXExactNumCvt.h"

#include <cmath>


namespace Vireo
{
namespace Support
{
namespace
{
    // After the member's assertion.
    template <typename S>
    ConversionResult* ConvertApproxToExact(SqlData& in_source, SqlData& io_target)
    {
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        // Set before the value is looked at, so the converted length is there also when the value
        // is then refused.
        StoreFixedConvertedLength<ZUZExactNumericType>(io_target);
        return ApproxNumToNumeric(ReadSqlValue<S>(in_source), io_target);
    }
}

    // The value is stored in the target, rescaled there, and only then measured against the
    // target's precision, because cutting digits changes the count: 12.75 has four digits, but at
    // scale 1 three are left, which fit a precision of 3.
    template <typename T>
    ConversionResult* ApproxNumToNumeric(const T& in_value, SqlData& io_target)
    {
        VIREO_ASSERT(io_target.GetMetadata()->IsExactNumericType());
        // The exact numeric has no form for these: it would hold them as an
        // invalid zero.
        if (std::isnan(in_value))
        {
            return NewOutOfRange(CONV_OVERFLOW_INVALID);
        }
        // Unlike a NaN, an infinity has a sign, so it can be reported as too large or too small.
        if (std::isinf(in_value))
        {
            return NewOutOfRangeBySign(in_value < 0);
        }
        ZUZExactNumericType& target = SqlValueObject<ZUZExactNumericType>(io_target);
        target = in_value;
        // Holds the notice of cut digits until the precision is checked as well: an out-of-range
        // result takes its place.
        AutoPtr<ConversionResult> truncation;
        ConversionResult* outOfRange =
            RescaleExactValue(target, io_target.GetMetadata()->GetScale(), truncation);
        if (nullptr != outOfRange)
        {
            return outOfRange;
        }
        // By the value's own sign, also when it was cut to zero.
        if (target.GetPrecision() > io_target.GetMetadata()->GetPrecision())
        {
            return NewOutOfRangeBySign(in_value < 0);
        }
        // Null when the rescaling cut nothing.
        return truncation.Relinquish();
    }

    // The template's body is in this source file, so other translation units can link only to the
    // types instantiated here.
    template ConversionResult* ApproxNumToNumeric(const float& in_value, SqlData& io_target);
    template ConversionResult* ApproxNumToNumeric(const double& in_value, SqlData& io_target);

    // The assertion accepts a source of any integer type; it does not check that the type matches
    // this template argument.
    template <>
    ConversionResult* NumToQIXExactNumCvt<long long>::Convert(SqlData& in_source,
                                                              SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType());
        VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());
        return Impl::ConvertIntegerToExact<long long>(in_source, in_target);
    }

    // Unsigned values need their own form: read as signed, 18446744073709551615 would be -1.
    template <>
    ConversionResult* NumToQIXExactNumCvt<unsigned long long>::Convert(SqlData& in_source,
                                                                       SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType());
        VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());
        return Impl::ConvertIntegerToExact<unsigned long long>(in_source, in_target);
    }

    template <>
    ConversionResult* NumToQIXExactNumCvt<long>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType());
        VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());
        return Impl::ConvertIntegerToExact<long>(in_source, in_target);
    }

    template <>
    ConversionResult* NumToQIXExactNumCvt<unsigned long>::Convert(SqlData& in_source,
                                                                  SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType());
        VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());
        return Impl::ConvertIntegerToExact<unsigned long>(in_source, in_target);
    }

    // The target's type is asserted further on, in ApproxNumToNumeric, which a null source does
    // not reach.
    template <>
    ConversionResult* NumToQIXExactNumCvt<float>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsApproximateNumericType());
        return ConvertApproxToExact<float>(in_source, in_target);
    }

    template <>
    ConversionResult* NumToQIXExactNumCvt<double>::Convert(SqlData& in_source, SqlData& in_target)
    {
        VIREO_ASSERT(in_source.GetMetadata()->IsApproximateNumericType());
        return ConvertApproxToExact<double>(in_source, in_target);
    }
}
}
