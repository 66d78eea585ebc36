#include <aws/glue/model/GetTablesResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    GetTablesResult::GetTablesResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    GetTablesResult& GetTablesResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = GetTablesResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        m_tableListHasBeenSet = Utils::Json::JsonMembers::ReadList(json, "TableList", m_tableList);
        m_nextTokenHasBeenSet = Utils::Json::JsonMembers::Read(json, "NextToken", m_nextToken);
        return *this;
    }
}
}
}
