#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The result of DeletePreparedStatement: the members it names, when present with their kind.
    class DeletePreparedStatementResult
    {
    public:
        DeletePreparedStatementResult() = default;
        DeletePreparedStatementResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        DeletePreparedStatementResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

    private:
    };
}
}
}
