#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The result of StartQueryExecution: the members it names, when present with their kind.
    class StartQueryExecutionResult
    {
    public:
        StartQueryExecutionResult() = default;
        StartQueryExecutionResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        StartQueryExecutionResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        const Aws::String& GetQueryExecutionId() const { return m_queryExecutionId; }
        bool QueryExecutionIdHasBeenSet() const { return m_queryExecutionIdHasBeenSet; }
        void SetQueryExecutionId(const Aws::String& in_value)
        {
            m_queryExecutionId = in_value;
            m_queryExecutionIdHasBeenSet = true;
        }
        StartQueryExecutionResult& WithQueryExecutionId(const Aws::String& in_value)
        {
            SetQueryExecutionId(in_value);
            return *this;
        }

    private:
        Aws::String m_queryExecutionId;
        bool m_queryExecutionIdHasBeenSet = false;
    };
}
}
}
