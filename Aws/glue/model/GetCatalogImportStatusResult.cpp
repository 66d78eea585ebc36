#include <aws/glue/model/GetCatalogImportStatusResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    GetCatalogImportStatusResult::GetCatalogImportStatusResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    GetCatalogImportStatusResult& GetCatalogImportStatusResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = GetCatalogImportStatusResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        m_importStatusHasBeenSet = Utils::Json::JsonMembers::ReadObject(json, "ImportStatus", m_importStatus);
        return *this;
    }
}
}
}
