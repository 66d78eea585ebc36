/*
 * Names the query execution whose results are wanted, along with an optional page token and an
 * optional result limit. The setters record each value with a flag, and SerializePayload() then
 * builds the body from the flagged members. GetQueryResultsResult carries a token of the same
 * type, which can be handed to SetNextToken for a following request.
 */
#pragma once

#include <aws/vozoro/VozoroRequest.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The request of GetQueryResults: only the members that were set go out.
    class GetQueryResultsRequest : public VozoroRequest
    {
    public:
        GetQueryResultsRequest() = default;

        const char* GetServiceRequestName() const override { return "GetQueryResults"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetQueryExecutionId() const { return m_queryExecutionId; }
        bool QueryExecutionIdHasBeenSet() const { return m_queryExecutionIdHasBeenSet; }
        void SetQueryExecutionId(const Aws::String& in_value)
        {
            m_queryExecutionId = in_value;
            m_queryExecutionIdHasBeenSet = true;
        }
        GetQueryResultsRequest& WithQueryExecutionId(const Aws::String& in_value)
        {
            SetQueryExecutionId(in_value);
            return *this;
        }

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        // An empty token raises the flag too and so counts as a member to send. Leave this
        // uncalled when there is no token.
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }
        GetQueryResultsRequest& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

        int GetMaxResults() const { return m_maxResults; }
        bool MaxResultsHasBeenSet() const { return m_maxResultsHasBeenSet; }
        // No range check: zero and negative numbers are stored as given and count as set.
        void SetMaxResults(int in_value)
        {
            m_maxResults = in_value;
            m_maxResultsHasBeenSet = true;
        }
        GetQueryResultsRequest& WithMaxResults(int in_value)
        {
            SetMaxResults(in_value);
            return *this;
        }

    private:
        Aws::String m_queryExecutionId;
        bool m_queryExecutionIdHasBeenSet = false;
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
        // Zero is also what an untouched request reports, so GetMaxResults() cannot tell it from
        // WithMaxResults(0); the flag can.
        int m_maxResults = 0;
        bool m_maxResultsHasBeenSet = false;
    };
}
}
}
