/*
 * Builds a result from a service response without reading anything out of its payload.
 */
#include <aws/vozoro/model/CreatePreparedStatementResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    CreatePreparedStatementResult::CreatePreparedStatementResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    // The temporary inside has this class's own type, so that assignment does not call this
    // overload again.
    CreatePreparedStatementResult& CreatePreparedStatementResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = CreatePreparedStatementResult();
        (void)in_result;
        return *this;
    }
}
}
}
