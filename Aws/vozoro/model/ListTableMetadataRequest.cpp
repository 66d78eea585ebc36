/*
 * Builds the compact JSON body for listing the tables of a database, one page at a time.
 */
#include <aws/vozoro/model/ListTableMetadataRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Aws::String ListTableMetadataRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        if (m_catalogNameHasBeenSet)
        {
            payload.WithString("CatalogName", m_catalogName);
        }
        if (m_databaseNameHasBeenSet)
        {
            payload.WithString("DatabaseName", m_databaseName);
        }
        // The token is written together with the catalog and database names whenever their own
        // flags are raised.
        if (m_nextTokenHasBeenSet)
        {
            payload.WithString("NextToken", m_nextToken);
        }
        return payload.View().WriteCompact();
    }
}
}
}
