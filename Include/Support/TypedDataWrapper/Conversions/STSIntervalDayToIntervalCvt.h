#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALDAYTOINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALDAYTOINTERVALCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL DAY value into TARGET, one of the ten day-time types, by the qualifier change of
    // ConvertInterval and ConvertIntervalWithSeconds: DAY 3 is 259200 in SECOND.
    template <ZUZType TARGET>
    class STSIntervalDayToIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(ZUZ_SQL_INTERVAL_DAY == in_source.GetMetadata()->GetZUZType());
            VIREO_ASSERT_MSG(TARGET == in_target.GetMetadata()->GetZUZType(),
                             "%s == in_target.GetMetadata()->GetZUZType()",
                             Impl::IntervalTypeName(TARGET));
            return Impl::ConvertIntervalCast<ZUZ_SQL_INTERVAL_DAY, TARGET>(in_source, in_target);
        }
    };
}
}

#endif
