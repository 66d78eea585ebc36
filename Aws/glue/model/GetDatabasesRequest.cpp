#include <aws/glue/model/GetDatabasesRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    Aws::String GetDatabasesRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        if (m_maxResultsHasBeenSet)
        {
            payload.WithInteger("MaxResults", m_maxResults);
        }
        if (m_nextTokenHasBeenSet)
        {
            payload.WithString("NextToken", m_nextToken);
        }
        return payload.View().WriteCompact();
    }
}
}
}
