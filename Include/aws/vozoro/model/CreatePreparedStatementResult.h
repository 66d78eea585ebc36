#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The result of CreatePreparedStatement: the members it names, when present with their kind.
    class CreatePreparedStatementResult
    {
    public:
        CreatePreparedStatementResult() = default;
        CreatePreparedStatementResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        CreatePreparedStatementResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

    private:
    };
}
}
}
