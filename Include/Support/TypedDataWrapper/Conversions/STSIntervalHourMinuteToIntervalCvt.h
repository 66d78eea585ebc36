#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALHOURMINUTETOINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALHOURMINUTETOINTERVALCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL HOUR TO MINUTE value into TARGET, one of the ten day-time types, by the
    // qualifier change of ConvertInterval and ConvertIntervalWithSeconds: HOUR TO MINUTE 49:30 is
    // 2 1 in DAY TO HOUR, with the 30 minutes dropped.
    template <ZUZType TARGET>
    class STSIntervalHourMinuteToIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE == in_source.GetMetadata()->GetZUZType());
            VIREO_ASSERT_MSG(TARGET == in_target.GetMetadata()->GetZUZType(),
                             "%s == in_target.GetMetadata()->GetZUZType()",
                             Impl::IntervalTypeName(TARGET));
            return Impl::ConvertIntervalCast<ZUZ_SQL_INTERVAL_HOUR_TO_MINUTE, TARGET>(in_source,
                                                                                      in_target);
        }
    };
}
}

#endif
