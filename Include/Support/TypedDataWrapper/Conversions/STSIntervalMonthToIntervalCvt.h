#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALMONTHTOINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALMONTHTOINTERVALCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL MONTH value into TARGET, one of YEAR, MONTH and YEAR TO MONTH, by the qualifier
    // change of ConvertInterval and ConvertIntervalWithSeconds: MONTH 30 is 2-6 in YEAR TO MONTH,
    // and 2 with the 6 months dropped in YEAR.
    template <ZUZType TARGET>
    class STSIntervalMonthToIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(ZUZ_SQL_INTERVAL_MONTH == in_source.GetMetadata()->GetZUZType());
            VIREO_ASSERT_MSG(TARGET == in_target.GetMetadata()->GetZUZType(),
                             "%s == in_target.GetMetadata()->GetZUZType()",
                             Impl::IntervalTypeName(TARGET));
            return Impl::ConvertIntervalCast<ZUZ_SQL_INTERVAL_MONTH, TARGET>(in_source, in_target);
        }
    };
}
}

#endif
