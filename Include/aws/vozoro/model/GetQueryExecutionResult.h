/*
 * Takes the service's JSON answer to GetQueryExecution and offers it as a typed QueryExecution,
 * with a flag that tells whether one was given.
 */
#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/vozoro/model/QueryExecution.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The result of GetQueryExecution: the members it names, when present with their kind.
    class GetQueryExecutionResult
    {
    public:
        GetQueryExecutionResult() = default;
        // Not explicit, so a raw web service result converts by itself where this type is
        // expected.
        GetQueryExecutionResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        GetQueryExecutionResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        // Refers into this object, so copy the value if it must outlive the result, as when the
        // getter is called on a temporary.
        const QueryExecution& GetQueryExecution() const { return m_queryExecution; }
        bool QueryExecutionHasBeenSet() const { return m_queryExecutionHasBeenSet; }
        void SetQueryExecution(const QueryExecution& in_value)
        {
            m_queryExecution = in_value;
            m_queryExecutionHasBeenSet = true;
        }
        GetQueryExecutionResult& WithQueryExecution(const QueryExecution& in_value)
        {
            SetQueryExecution(in_value);
            return *this;
        }

    private:
        QueryExecution m_queryExecution;
        bool m_queryExecutionHasBeenSet = false;
    };
}
}
}
