#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOQIXEXACTNUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOQIXEXACTNUMCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/QIXExactNumToQIXExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

namespace Vireo
{
namespace Support
{
    // A float or double value written into the exact target io_target (its
    // value only): NaN is out of range (2) and an infinity out of range by
    // its sign; any other value is taken exactly to 9 (float) or 17 (double)
    // significant digits, brought to the target's scale (surplus digits
    // dropped with a fractional truncation by the rescaled value's sign, a
    // magnitude that cannot be held out of range by sign), then refused by
    // sign when it has more digits than the target's precision, DECIMAL or
    // not. The result is owned by the caller.
    // Instanced for float and double with the unit.
    template <typename T>
    ConversionResult* ApproxNumToNumeric(const T& in_value, SqlData& io_target);

    extern template ConversionResult* ApproxNumToNumeric(const float& in_value,
                                                         SqlData& io_target);
    extern template ConversionResult* ApproxNumToNumeric(const double& in_value,
                                                         SqlData& io_target);

namespace Impl
{
    // An integer of type S taken exactly, then fitted to the target's scale
    // and precision like any exact value; the converted length is the
    // exact numeric's size.
    template <typename S>
    ConversionResult* ConvertIntegerToExact(SqlData& in_source, SqlData& io_target)
    {
        if (TransferNullFlag(in_source, io_target))
        {
            return nullptr;
        }
        StoreFixedConvertedLength<ZUZExactNumericType>(io_target);
        ZUZExactNumericType value;
        value = static_cast<FixedWidthInteger<S>>(ReadSqlValue<S>(in_source));
        return QIXExactNumToQIXExactNumCvt::ConvertNumeric(
            &value, 0, &SqlValueObject<ZUZExactNumericType>(io_target), io_target.GetMetadata());
    }
}

    // An integer, REAL, FLOAT or DOUBLE value of type S into NUMERIC or
    // DECIMAL. The 8-, 16- and 32-bit integers are converted here; the
    // 64-bit integers, long, unsigned long, float and double with the unit.
    template <typename S>
    class NumToQIXExactNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType() ||
                         in_source.GetMetadata()->IsApproximateNumericType());
            VIREO_ASSERT(in_target.GetMetadata()->IsExactNumericType());
            return Impl::ConvertIntegerToExact<S>(in_source, in_target);
        }
    };

    template <>
    ConversionResult* NumToQIXExactNumCvt<long long>::Convert(SqlData& in_source,
                                                              SqlData& in_target);

    template <>
    ConversionResult* NumToQIXExactNumCvt<unsigned long long>::Convert(SqlData& in_source,
                                                                       SqlData& in_target);

    // No table cell creates these two; they read a long of its own width.
    template <>
    ConversionResult* NumToQIXExactNumCvt<long>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* NumToQIXExactNumCvt<unsigned long>::Convert(SqlData& in_source,
                                                                  SqlData& in_target);

    template <>
    ConversionResult* NumToQIXExactNumCvt<float>::Convert(SqlData& in_source, SqlData& in_target);

    template <>
    ConversionResult* NumToQIXExactNumCvt<double>::Convert(SqlData& in_source, SqlData& in_target);
}
}

#endif
