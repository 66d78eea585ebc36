/*
 * Builds the compact JSON body that starts a query, combining plain strings with nested
 * configuration objects that write themselves.
 */
#include <aws/vozoro/model/StartQueryExecutionRequest.h>

#include <aws/core/utils/json/JsonMembers.h>
#include <aws/core/utils/UUID.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The token is made once, at construction, so serialising the same object again repeats it,
    // while a separately constructed request gets a new one. Its flag is raised here because no
    // caller has to set it.
    StartQueryExecutionRequest::StartQueryExecutionRequest()
        : m_clientRequestToken(Utils::UUID::PseudoRandomUUID()), m_clientRequestTokenHasBeenSet(true)
    {
    }

    Aws::String StartQueryExecutionRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        if (m_queryStringHasBeenSet)
        {
            payload.WithString("QueryString", m_queryString);
        }
        if (m_clientRequestTokenHasBeenSet)
        {
            payload.WithString("ClientRequestToken", m_clientRequestToken);
        }
        // The nested parts are left out entirely when their flags are lowered, rather than sent as
        // empty objects.
        if (m_queryExecutionContextHasBeenSet)
        {
            payload.WithObject("QueryExecutionContext", m_queryExecutionContext.Jsonize());
        }
        if (m_resultConfigurationHasBeenSet)
        {
            payload.WithObject("ResultConfiguration", m_resultConfiguration.Jsonize());
        }
        if (m_workGroupHasBeenSet)
        {
            payload.WithString("WorkGroup", m_workGroup);
        }
        if (m_resultReuseConfigurationHasBeenSet)
        {
            payload.WithObject("ResultReuseConfiguration", m_resultReuseConfiguration.Jsonize());
        }
        return payload.View().WriteCompact();
    }
}
}
}
