#include <aws/glue/model/GetDatabasesResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    GetDatabasesResult::GetDatabasesResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    GetDatabasesResult& GetDatabasesResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = GetDatabasesResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        m_databaseListHasBeenSet = Utils::Json::JsonMembers::ReadList(json, "DatabaseList", m_databaseList);
        m_nextTokenHasBeenSet = Utils::Json::JsonMembers::Read(json, "NextToken", m_nextToken);
        return *this;
    }
}
}
}
