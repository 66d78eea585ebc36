/*
 * Builds the compact JSON body for listing the databases of a catalog.
 */
#include <aws/vozoro/model/ListDatabasesRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Aws::String ListDatabasesRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        if (m_catalogNameHasBeenSet)
        {
            payload.WithString("CatalogName", m_catalogName);
        }
        // When continuing a listing, the token is written beside the catalog name and does not
        // replace it.
        if (m_nextTokenHasBeenSet)
        {
            payload.WithString("NextToken", m_nextToken);
        }
        return payload.View().WriteCompact();
    }
}
}
}
