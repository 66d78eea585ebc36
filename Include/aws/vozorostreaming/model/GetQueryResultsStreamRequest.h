#pragma once

#include <aws/vozorostreaming/VozoroStreamingRequest.h>

namespace Aws
{
namespace VozoroStreaming
{
namespace Model
{
    // The request of GetQueryResultsStream: its members go out as query
    // parameters, only those that were set; it has no body.
    class GetQueryResultsStreamRequest : public VozoroStreamingRequest
    {
    public:
        const char* GetServiceRequestName() const override { return "GetQueryResultsStream"; }
        Aws::String SerializePayload() const override { return Aws::String(); }
        void AddQueryStringParameters(Http::URI& io_uri) const override;

        const Aws::String& GetQueryExecutionId() const { return m_queryExecutionId; }
        bool QueryExecutionIdHasBeenSet() const { return m_queryExecutionIdHasBeenSet; }
        void SetQueryExecutionId(const Aws::String& in_value)
        {
            m_queryExecutionId = in_value;
            m_queryExecutionIdHasBeenSet = true;
        }

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }

        int GetMaxResults() const { return m_maxResults; }
        bool MaxResultsHasBeenSet() const { return m_maxResultsHasBeenSet; }
        void SetMaxResults(int in_value)
        {
            m_maxResults = in_value;
            m_maxResultsHasBeenSet = true;
        }

        const Aws::String& GetWorkGroup() const { return m_workGroup; }
        bool WorkGroupHasBeenSet() const { return m_workGroupHasBeenSet; }
        void SetWorkGroup(const Aws::String& in_value)
        {
            m_workGroup = in_value;
            m_workGroupHasBeenSet = true;
        }

        const Aws::String& GetVersion() const { return m_version; }
        bool VersionHasBeenSet() const { return m_versionHasBeenSet; }
        void SetVersion(const Aws::String& in_value)
        {
            m_version = in_value;
            m_versionHasBeenSet = true;
        }

    private:
        Aws::String m_queryExecutionId;
        bool m_queryExecutionIdHasBeenSet = false;
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
        int m_maxResults = 0;
        bool m_maxResultsHasBeenSet = false;
        Aws::String m_workGroup;
        bool m_workGroupHasBeenSet = false;
        Aws::String m_version;
        bool m_versionHasBeenSet = false;
    };
}
}
}
