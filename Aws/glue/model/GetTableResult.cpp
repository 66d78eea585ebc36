#include <aws/glue/model/GetTableResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    GetTableResult::GetTableResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    GetTableResult& GetTableResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = GetTableResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        m_tableHasBeenSet = Utils::Json::JsonMembers::ReadObject(json, "Table", m_table);
        return *this;
    }
}
}
}
