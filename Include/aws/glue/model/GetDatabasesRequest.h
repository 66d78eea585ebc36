#pragma once

#include <aws/glue/GlueRequest.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // The request of GetDatabases: only the members that were set go out.
    class GetDatabasesRequest : public GlueRequest
    {
    public:
        GetDatabasesRequest() = default;

        const char* GetServiceRequestName() const override { return "GetDatabases"; }
        Aws::String SerializePayload() const override;

        int GetMaxResults() const { return m_maxResults; }
        bool MaxResultsHasBeenSet() const { return m_maxResultsHasBeenSet; }
        void SetMaxResults(int in_value)
        {
            m_maxResults = in_value;
            m_maxResultsHasBeenSet = true;
        }
        GetDatabasesRequest& WithMaxResults(int in_value)
        {
            SetMaxResults(in_value);
            return *this;
        }

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }
        GetDatabasesRequest& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

    private:
        int m_maxResults = 0;
        bool m_maxResultsHasBeenSet = false;
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
    };
}
}
}
