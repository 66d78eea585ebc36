/*
 * Recasts a day-to-second interval as the day-time type chosen at compile time, checking both
 * metadata types before the shared cast step does the arithmetic.
 */
#ifndef VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALDAYSECONDTOINTERVALCVT_H
#define VIREO_SUPPORT_TYPEDDATAWRAPPER_CONVERSIONS_STSINTERVALDAYSECONDTOINTERVALCVT_H

#include "Support/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalCastSteps.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace Support
{
    // An INTERVAL DAY TO SECOND value into TARGET, one of the ten day-time types, by the qualifier
    // change of ConvertInterval and ConvertIntervalWithSeconds.
    template <ZUZType TARGET>
    class STSIntervalDaySecondToIntervalCvt : public ISqlToSqlConverter
    {
    public:
        ConversionResult* Convert(SqlData& in_source, SqlData& in_target) override
        {
            VIREO_ASSERT(ZUZ_SQL_INTERVAL_DAY_TO_SECOND == in_source.GetMetadata()->GetZUZType());
            // The cast below is picked by TARGET, not by the metadata, so the two must agree; the
            // message names the expected type.
            VIREO_ASSERT_MSG(TARGET == in_target.GetMetadata()->GetZUZType(),
                             "%s == in_target.GetMetadata()->GetZUZType()",
                             Impl::IntervalTypeName(TARGET));
            // For example, 1 02:03:04 into SECOND is 86400 + 7200 + 180 + 4 = 93784.
            return Impl::ConvertIntervalCast<ZUZ_SQL_INTERVAL_DAY_TO_SECOND, TARGET>(in_source,
                                                                                     in_target);
        }
    };
}
}

#endif
