/*
 * Builds the compact JSON body naming the table whose metadata is wanted.
 */
#include <aws/vozoro/model/GetTableMetadataRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Aws::String GetTableMetadataRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        // Catalog, database and table are tested separately; this method does not check that a
        // table name comes with the other two.
        if (m_catalogNameHasBeenSet)
        {
            payload.WithString("CatalogName", m_catalogName);
        }
        if (m_databaseNameHasBeenSet)
        {
            payload.WithString("DatabaseName", m_databaseName);
        }
        if (m_tableNameHasBeenSet)
        {
            payload.WithString("TableName", m_tableName);
        }
        return payload.View().WriteCompact();
    }
}
}
}
