/*
 * Builds the compact JSON body for listing data catalogs.
 */
#include <aws/vozoro/model/ListDataCatalogsRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Aws::String ListDataCatalogsRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        // Without a raised flag the token is left out, as for a first page.
        if (m_nextTokenHasBeenSet)
        {
            payload.WithString("NextToken", m_nextToken);
        }
        return payload.View().WriteCompact();
    }
}
}
}
