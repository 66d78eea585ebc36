#pragma once

#include <aws/core/client/CoreErrors.h>
#include <aws/core/http/HttpResponseCode.h>
#include <aws/core/http/HttpTypes.h>

#include <memory>

namespace Aws
{
namespace Http
{
    // What came back: the status, the headers (lower-case names), the body
    // stream; or, when no answer came, the client error and libcurl's text.
    class HttpResponse
    {
    public:
        // in_body null: a stream over memory.
        explicit HttpResponse(Aws::IOStream* in_body = nullptr);

        HttpResponseCode GetResponseCode() const { return m_responseCode; }
        void SetResponseCode(HttpResponseCode in_code) { m_responseCode = in_code; }

        const HeaderValueCollection& GetHeaders() const { return m_headers; }
        bool HasHeader(const char* in_name) const;
        // "" when absent; in_name in any case.
        Aws::String GetHeader(const char* in_name) const;
        void AddHeader(const Aws::String& in_name, const Aws::String& in_value);
        void ClearHeaders() { m_headers.clear(); }

        Aws::IOStream& GetResponseBody() { return *m_body; }
        // Hands the body over; the response keeps an empty one.
        std::unique_ptr<Aws::IOStream> TakeResponseBody();

        bool HasClientError() const { return m_hasClientError; }
        Client::CoreErrors GetClientErrorType() const { return m_clientErrorType; }
        const Aws::String& GetClientErrorMessage() const { return m_clientErrorMessage; }
        void SetClientError(Client::CoreErrors in_type, const Aws::String& in_message);

    private:
        HttpResponseCode m_responseCode = HttpResponseCode::REQUEST_NOT_MADE;
        HeaderValueCollection m_headers;
        std::unique_ptr<Aws::IOStream> m_body;
        bool m_hasClientError = false;
        Client::CoreErrors m_clientErrorType = Client::CoreErrors::NETWORK_CONNECTION;
        Aws::String m_clientErrorMessage;
    };
}
}
