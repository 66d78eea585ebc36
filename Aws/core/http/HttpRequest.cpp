/*
 * Keeps a request's headers under lower-case names, so that setting, reading, testing and deleting
 * find the same entry however the caller spells the name, and makes requests ready for a client to
 * send.
 */
#include <aws/core/http/HttpRequest.h>

#include <aws/core/utils/StringUtils.h>

namespace Aws
{
namespace Http
{
    using Utils::StringUtils;

    HttpRequest::HttpRequest(const URI& in_uri, HttpMethod in_method) : m_uri(in_uri), m_method(in_method)
    {
    }

    // A second value for the same name replaces the first, even when the case differs.
    void HttpRequest::SetHeaderValue(const Aws::String& in_name, const Aws::String& in_value)
    {
        m_headers[StringUtils::ToLower(in_name.c_str())] = in_value;
    }

    // A missing header and one set to an empty text both read as empty; HasHeader tells them
    // apart.
    Aws::String HttpRequest::GetHeaderValue(const char* in_name) const
    {
        const auto found = m_headers.find(StringUtils::ToLower(in_name));
        return found == m_headers.end() ? Aws::String() : found->second;
    }

    bool HttpRequest::HasHeader(const char* in_name) const
    {
        return m_headers.count(StringUtils::ToLower(in_name)) != 0;
    }

    void HttpRequest::DeleteHeader(const char* in_name)
    {
        m_headers.erase(StringUtils::ToLower(in_name));
    }

    std::shared_ptr<HttpRequest> CreateHttpRequest(const URI& in_uri, HttpMethod in_method,
                                                   const IOStreamFactory& in_streamFactory)
    {
        auto request = std::make_shared<HttpRequest>(in_uri, in_method);
        request->SetResponseStreamFactory(in_streamFactory);
        return request;
    }
}
}
