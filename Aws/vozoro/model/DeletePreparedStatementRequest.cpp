/*
 * Builds the compact JSON body of a delete request from its flagged fields.
 */
#include <aws/vozoro/model/DeletePreparedStatementRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Aws::String DeletePreparedStatementRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        if (m_statementNameHasBeenSet)
        {
            payload.WithString("StatementName", m_statementName);
        }
        // The fields are tested separately, so a work group can be written without a statement
        // name.
        if (m_workGroupHasBeenSet)
        {
            payload.WithString("WorkGroup", m_workGroup);
        }
        return payload.View().WriteCompact();
    }
}
}
}
