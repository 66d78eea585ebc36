/*
 * Accepts the response to a stop request and yields a reset result, ignoring the payload.
 */
#include <aws/vozoro/model/StopQueryExecutionResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    StopQueryExecutionResult::StopQueryExecutionResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    // The constructor delegates here, so both ways of taking in a response end in the same state.
    StopQueryExecutionResult& StopQueryExecutionResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = StopQueryExecutionResult();
        (void)in_result;
        return *this;
    }
}
}
}
