/*
 * Unpacks one page of databases and its continuation token from a service response.
 */
#include <aws/vozoro/model/ListDatabasesResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ListDatabasesResult::ListDatabasesResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    ListDatabasesResult& ListDatabasesResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = ListDatabasesResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        // The list and the token have separate flags, so a page can hold databases without a
        // token, or a token without databases.
        m_databaseListHasBeenSet = Utils::Json::JsonMembers::ReadList(json, "DatabaseList", m_databaseList);
        m_nextTokenHasBeenSet = Utils::Json::JsonMembers::Read(json, "NextToken", m_nextToken);
        return *this;
    }
}
}
}
