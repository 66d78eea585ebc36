/*
 * Builds the filter that keeps rows whose column is NULL or empty; the table ID plays no part, and
 * the caller owns the result.
 */
#include "RUR/IMetadataFilterFactory.h"

#include "RUR/IsNullOrEmptyMetadataFilter.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    AutoPtr<RURMetadataFilter> IMetadataFilterFactory::CreateIsNullOrEmptyFilter(
        IConnection& in_connection, RURMetadataTableID /* in_tableID */,
        RUROutputMetadataColumnTag in_tag, bool in_isWide) const
    {
        return AutoPtr<RURMetadataFilter>(
            new IsNullOrEmptyMetadataFilter(in_connection, in_tag, in_isWide));
    }
}
}
