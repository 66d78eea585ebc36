/*
 * Extracts the nested query execution object from a service response.
 */
#include <aws/vozoro/model/GetQueryExecutionResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    GetQueryExecutionResult::GetQueryExecutionResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    // The reset comes before the reads so that old values cannot survive in a reused object.
    GetQueryExecutionResult& GetQueryExecutionResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = GetQueryExecutionResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        // ReadObject's return value becomes the flag, which tells callers whether m_queryExecution
        // was filled.
        m_queryExecutionHasBeenSet = Utils::Json::JsonMembers::ReadObject(json, "QueryExecution", m_queryExecution);
        return *this;
    }
}
}
}
