/*
 * Extracts the id of a newly started query from a service response.
 */
#include <aws/vozoro/model/StartQueryExecutionResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    StartQueryExecutionResult::StartQueryExecutionResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    StartQueryExecutionResult& StartQueryExecutionResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = StartQueryExecutionResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        // The flag should be checked before the id is used for GetQueryExecutionRequest, as it
        // holds Read's report on whether the id was read.
        m_queryExecutionIdHasBeenSet = Utils::Json::JsonMembers::Read(json, "QueryExecutionId", m_queryExecutionId);
        return *this;
    }
}
}
}
