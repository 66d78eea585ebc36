#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The result of StopQueryExecution: the members it names, when present with their kind.
    class StopQueryExecutionResult
    {
    public:
        StopQueryExecutionResult() = default;
        StopQueryExecutionResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        StopQueryExecutionResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

    private:
    };
}
}
}
