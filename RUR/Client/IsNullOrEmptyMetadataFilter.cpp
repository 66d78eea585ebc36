/*
 * Keeps the rows whose text column is NULL or has length zero. It holds no value of its own: the
 * cell comes from the data object that GetSqlData returns, and Accept passes the filter to the
 * restriction generator.
 */
#include "RUR/IsNullOrEmptyMetadataFilter.h"

#include "RUR/RURMetadataRestrictionGenerator.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    IsNullOrEmptyMetadataFilter::IsNullOrEmptyMetadataFilter(IConnection& in_connection,
                                                             RUROutputMetadataColumnTag in_tag,
                                                             bool in_isWide)
        : StringMetadataFilter(in_connection, in_tag, in_isWide)
    {
    }

    // The copy needs just the connection, tag and width, since there is no filter value to carry
    // over.
    AutoPtr<RURMetadataFilter> IsNullOrEmptyMetadataFilter::Clone() const
    {
        return AutoPtr<RURMetadataFilter>(
            new IsNullOrEmptyMetadataFilter(GetConnection(), GetTag(), IsWide()));
    }

    bool IsNullOrEmptyMetadataFilter::Filter() const
    {
        const SqlData* data = GetSqlData();
        // A NULL cell is settled first, so its length is never asked for.
        return data->IsNull() || (0 == data->GetLength());
    }

    void IsNullOrEmptyMetadataFilter::LogFilter(ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_log, "Vireo::RUR", "IsNullOrEmptyMetadataFilter",
                                        "LogFilter");
    }

    void IsNullOrEmptyMetadataFilter::Accept(
        RURMetadataRestrictionGenerator* in_metadataRestrictionGenerator) const
    {
        VIREO_ASSERT(in_metadataRestrictionGenerator);
        in_metadataRestrictionGenerator->Visit(this);
    }
}
}
