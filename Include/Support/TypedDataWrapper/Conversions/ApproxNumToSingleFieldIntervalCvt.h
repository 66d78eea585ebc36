#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTOSINGLEFIELDINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_APPROXNUMTOSINGLEFIELDINTERVALCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // A REAL (T float) or FLOAT or DOUBLE (T double) value into a
    // single-field interval, or into a SECOND interval when TARGET is
    // ZUZ_SQL_INTERVAL_SECOND. The negative flag is written first and stays;
    // the magnitude, cut toward zero, is refused above 999,999,999 (for
    // REAL, above 1e9, the nearest single) or beyond the target's leading
    // precision: an interval field overflow (1 for a negative value, 0
    // otherwise, and 0 for NaN, whose flag is false), the value untouched.
    // A lost fraction is a fractional truncation (1 for a value of zero or
    // more, 0 for a negative one) with the cut value stored; into SECOND the
    // fraction keeps p digits (p the target's precision in 0 to 9, the
    // product formed in T's precision) and only digits beyond them count.
    // The converted length, 8 or 12, is stored before the NULL test.
    template <typename T, ZUZType TARGET>
    class ApproxNumToSingleFieldIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsApproximateNumericType());
            VIREO_ASSERT(in_target.GetMetadata()->IsIntervalType());
            constexpr bool IS_SECOND = ZUZ_SQL_INTERVAL_SECOND == TARGET;
            Impl::StoreIntervalConvertedLength(in_target, IS_SECOND);
            if (TransferNullFlag(in_source, in_target))
            {
                return nullptr;
            }
            return Impl::ConvertApproxToInterval(ReadSqlValue<T>(in_source), in_target, IS_SECOND);
        }
    };
}
}

#endif
