#include <aws/glue/model/GetCatalogImportStatusRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    Aws::String GetCatalogImportStatusRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        return payload.View().WriteCompact();
    }
}
}
}
