/*
 * Builds the compact JSON body that asks for one query execution.
 */
#include <aws/vozoro/model/GetQueryExecutionRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Aws::String GetQueryExecutionRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        // A lowered flag leaves the key out instead of sending an empty id.
        if (m_queryExecutionIdHasBeenSet)
        {
            payload.WithString("QueryExecutionId", m_queryExecutionId);
        }
        return payload.View().WriteCompact();
    }
}
}
}
