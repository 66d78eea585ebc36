/*
 * Extracts the nested table metadata object from a service response.
 */
#include <aws/vozoro/model/GetTableMetadataResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    GetTableMetadataResult::GetTableMetadataResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    GetTableMetadataResult& GetTableMetadataResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = GetTableMetadataResult();
        // The view reads from the payload held by in_result, so it is used within this call and is
        // not stored in the result.
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        m_tableMetadataHasBeenSet = Utils::Json::JsonMembers::ReadObject(json, "TableMetadata", m_tableMetadata);
        return *this;
    }
}
}
}
