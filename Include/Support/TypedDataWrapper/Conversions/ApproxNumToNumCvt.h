#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTONUMCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTONUMCVT_H

#include <cmath>

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlApproxNumToCFunctor.h"
#include "Support/TypedDataWrapper/Conversions/SqlToSqlConversionSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // A REAL (S float) or FLOAT or DOUBLE (S double) value into the integer
    // type D, cut toward zero. The range is tested on the value itself,
    // against the exact bounds: 127.5 does not fit STINYINT, nor a REAL of
    // 2^31 SINTEGER, while -0.0 fits every type. Out of range (0 above, 1
    // below, 2 for a NaN) leaves the target's value as it was; a lost
    // fraction is a fractional truncation (1 for a value of zero or more, 0
    // for a negative one) with the cut value written.
    template <typename S, typename D>
    class ApproxNumToNumCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsApproximateNumericType());
            VIREO_ASSERT(in_target.GetMetadata()->IsIntegerType());
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            StoreFixedConvertedLength<D>(in_target);
            const S value = ReadSqlValue<S>(in_source);
            // A NaN would pass both bounds into an undefined cast.
            if (std::isnan(value))
            {
                return NewOutOfRange(CONV_OVERFLOW_INVALID);
            }
            if (ApproxNumIntegerRange<D>::IsAbove(value))
            {
                return NewOutOfRange(CONV_OVERFLOW_TOO_LARGE);
            }
            if (ApproxNumIntegerRange<D>::IsBelow(value))
            {
                return NewOutOfRange(CONV_OVERFLOW_TOO_SMALL);
            }
            WriteSqlValue(in_target, static_cast<D>(value));
            return ApproxNumHasFraction(value)
                       ? NewFractionalTruncation(ApproxNumTruncationSide(value))
                       : nullptr;
        }
    };
}
}

#endif
