/*
 * Accepts a delete response and yields a freshly reset result, as its payload is not consulted.
 */
#include <aws/vozoro/model/DeletePreparedStatementResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    DeletePreparedStatementResult::DeletePreparedStatementResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    // Replacing the whole object first means that a reused result keeps no state from an earlier
    // response.
    DeletePreparedStatementResult& DeletePreparedStatementResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = DeletePreparedStatementResult();
        (void)in_result;
        return *this;
    }
}
}
}
