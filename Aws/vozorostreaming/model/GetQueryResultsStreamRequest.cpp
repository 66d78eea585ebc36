#include <aws/vozorostreaming/model/GetQueryResultsStreamRequest.h>

#include <string>

namespace Aws
{
namespace VozoroStreaming
{
namespace Model
{
    void GetQueryResultsStreamRequest::AddQueryStringParameters(Http::URI& io_uri) const
    {
        // The URI percent-encodes each key and value.
        if (m_queryExecutionIdHasBeenSet)
        {
            io_uri.AddQueryStringParameter("QueryExecutionId", m_queryExecutionId);
        }
        if (m_nextTokenHasBeenSet)
        {
            io_uri.AddQueryStringParameter("NextToken", m_nextToken);
        }
        if (m_maxResultsHasBeenSet)
        {
            io_uri.AddQueryStringParameter("MaxResults", std::to_string(m_maxResults));
        }
        if (m_workGroupHasBeenSet)
        {
            io_uri.AddQueryStringParameter("WorkGroup", m_workGroup);
        }
        if (m_versionHasBeenSet)
        {
            io_uri.AddQueryStringParameter("Version", m_version);
        }
    }
}
}
}
