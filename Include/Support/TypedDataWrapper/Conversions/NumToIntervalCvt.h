#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_NUMTOINTERVALCVT_H

#include <sqlext.h>

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // A number or BIT into a multi-field interval (DAY TO HOUR ... YEAR TO
    // MONTH): always an interval field overflow (2), a NULL source too, and
    // the target is not touched at all, neither its NULL flag nor its
    // converted length.
    class NumToIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(in_source.GetMetadata()->IsIntegerType() ||
                         in_source.GetMetadata()->IsApproximateNumericType() ||
                         in_source.GetMetadata()->IsExactNumericType()||
                         in_source.GetMetadata()->GetSqlType() == SQL_BIT);
            VIREO_ASSERT(in_target.GetMetadata()->IsIntervalType());
            return Impl::NewIntervalFieldOverflow(CONV_OVERFLOW_INVALID);
        }
    };
}
}

#endif
