#pragma once

#include <aws/glue/GlueRequest.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // The request of GetTables: only the members that were set go out.
    class GetTablesRequest : public GlueRequest
    {
    public:
        GetTablesRequest() = default;

        const char* GetServiceRequestName() const override { return "GetTables"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetDatabaseName() const { return m_databaseName; }
        bool DatabaseNameHasBeenSet() const { return m_databaseNameHasBeenSet; }
        void SetDatabaseName(const Aws::String& in_value)
        {
            m_databaseName = in_value;
            m_databaseNameHasBeenSet = true;
        }
        GetTablesRequest& WithDatabaseName(const Aws::String& in_value)
        {
            SetDatabaseName(in_value);
            return *this;
        }

        int GetMaxResults() const { return m_maxResults; }
        bool MaxResultsHasBeenSet() const { return m_maxResultsHasBeenSet; }
        void SetMaxResults(int in_value)
        {
            m_maxResults = in_value;
            m_maxResultsHasBeenSet = true;
        }
        GetTablesRequest& WithMaxResults(int in_value)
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
        GetTablesRequest& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

    private:
        Aws::String m_databaseName;
        bool m_databaseNameHasBeenSet = false;
        int m_maxResults = 0;
        bool m_maxResultsHasBeenSet = false;
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
    };
}
}
}
