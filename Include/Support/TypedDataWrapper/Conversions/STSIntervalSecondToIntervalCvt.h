#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALSECONDTOINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALSECONDTOINTERVALCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL SECOND value into TARGET, one of the ten day-time types, by the qualifier change
    // of ConvertInterval and ConvertIntervalWithSeconds: SECOND 93784 is 1 02:03:04 in DAY TO
    // SECOND.
    template <ZUZType TARGET>
    class STSIntervalSecondToIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(ZUZ_SQL_INTERVAL_SECOND == in_source.GetMetadata()->GetZUZType());
            VIREO_ASSERT_MSG(TARGET == in_target.GetMetadata()->GetZUZType(),
                             "%s == in_target.GetMetadata()->GetZUZType()",
                             Impl::IntervalTypeName(TARGET));
            return Impl::ConvertIntervalCast<ZUZ_SQL_INTERVAL_SECOND, TARGET>(in_source, in_target);
        }
    };
}
}

#endif
