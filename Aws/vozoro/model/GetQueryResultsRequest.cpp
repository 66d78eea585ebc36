/*
 * Builds the compact JSON body for fetching query results, with optional paging fields.
 */
#include <aws/vozoro/model/GetQueryResultsRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Aws::String GetQueryResultsRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        if (m_queryExecutionIdHasBeenSet)
        {
            payload.WithString("QueryExecutionId", m_queryExecutionId);
        }
        if (m_nextTokenHasBeenSet)
        {
            payload.WithString("NextToken", m_nextToken);
        }
        // Zero is not treated as unset: a raised flag with a value of 0 writes "MaxResults":0, as
        // a number and not as text.
        if (m_maxResultsHasBeenSet)
        {
            payload.WithInteger("MaxResults", m_maxResults);
        }
        return payload.View().WriteCompact();
    }
}
}
}
