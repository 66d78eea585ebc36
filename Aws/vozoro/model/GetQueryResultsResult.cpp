/*
 * Unpacks a page of query results from a service response: an update count, the result set and a
 * token for continuing.
 */
#include <aws/vozoro/model/GetQueryResultsResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    GetQueryResultsResult::GetQueryResultsResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    GetQueryResultsResult& GetQueryResultsResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = GetQueryResultsResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        // The three reads do not depend on one another, so a missing update count does not stop
        // the result set or token from being read.
        m_updateCountHasBeenSet = Utils::Json::JsonMembers::Read(json, "UpdateCount", m_updateCount);
        m_resultSetHasBeenSet = Utils::Json::JsonMembers::ReadObject(json, "ResultSet", m_resultSet);
        m_nextTokenHasBeenSet = Utils::Json::JsonMembers::Read(json, "NextToken", m_nextToken);
        return *this;
    }
}
}
}
