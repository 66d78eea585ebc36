#include <aws/glue/model/GetTableRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    Aws::String GetTableRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        if (m_databaseNameHasBeenSet)
        {
            payload.WithString("DatabaseName", m_databaseName);
        }
        if (m_nameHasBeenSet)
        {
            payload.WithString("Name", m_name);
        }
        return payload.View().WriteCompact();
    }
}
}
}
