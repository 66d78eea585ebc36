/*
 * Builds the compact JSON body of a create request from those fields whose flag is raised.
 */
#include <aws/vozoro/model/CreatePreparedStatementRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Aws::String CreatePreparedStatementRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        // The flag decides, not the text, so an empty name with its flag raised is still written
        // as an empty string.
        if (m_statementNameHasBeenSet)
        {
            payload.WithString("StatementName", m_statementName);
        }
        if (m_workGroupHasBeenSet)
        {
            payload.WithString("WorkGroup", m_workGroup);
        }
        if (m_queryStatementHasBeenSet)
        {
            payload.WithString("QueryStatement", m_queryStatement);
        }
        return payload.View().WriteCompact();
    }
}
}
}
