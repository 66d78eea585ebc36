/*
 * Collects what a transfer delivers: headers under lower-case names, a body stream the response
 * owns, and an error raised on the client's side.
 */
#include <aws/core/http/HttpResponse.h>

#include <aws/core/utils/StringUtils.h>

namespace Aws
{
namespace Http
{
    using Utils::StringUtils;

    // Takes ownership of in_body. Null becomes an empty string stream, so the body can be written
    // without a check.
    HttpResponse::HttpResponse(Aws::IOStream* in_body)
        : m_body(in_body != nullptr ? in_body : new Aws::StringStream())
    {
    }

    bool HttpResponse::HasHeader(const char* in_name) const
    {
        return m_headers.count(StringUtils::ToLower(in_name)) != 0;
    }

    Aws::String HttpResponse::GetHeader(const char* in_name) const
    {
        const auto found = m_headers.find(StringUtils::ToLower(in_name));
        return found == m_headers.end() ? Aws::String() : found->second;
    }

    void HttpResponse::AddHeader(const Aws::String& in_name, const Aws::String& in_value)
    {
        m_headers[StringUtils::ToLower(in_name.c_str())] = in_value;
    }

    // Swaps a fresh empty stream in, so the response still has a body after the caller has taken
    // the real one.
    std::unique_ptr<Aws::IOStream> HttpResponse::TakeResponseBody()
    {
        std::unique_ptr<Aws::IOStream> body(new Aws::StringStream());
        body.swap(m_body);
        return body;
    }

    // Overwrites a status code set earlier, so the response no longer reads as an answer.
    void HttpResponse::SetClientError(Client::CoreErrors in_type, const Aws::String& in_message)
    {
        m_hasClientError = true;
        m_clientErrorType = in_type;
        m_clientErrorMessage = in_message;
        m_responseCode = HttpResponseCode::REQUEST_NOT_MADE;
    }
}
}
