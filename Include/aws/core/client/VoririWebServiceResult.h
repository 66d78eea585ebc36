#pragma once

#include <aws/core/http/HttpResponseCode.h>
#include <aws/core/http/HttpTypes.h>

#include <utility>

namespace Aws
{
    // A successful call's payload, headers (lower-case names) and status.
    template <typename PAYLOAD>
    class VoririWebServiceResult
    {
    public:
        VoririWebServiceResult() = default;
        VoririWebServiceResult(PAYLOAD&& io_payload, const Http::HeaderValueCollection& in_headers,
                               Http::HttpResponseCode in_responseCode)
            : m_payload(std::move(io_payload)), m_headers(in_headers), m_responseCode(in_responseCode)
        {
        }

        const PAYLOAD& GetPayload() const { return m_payload; }
        // Hands a stream payload over.
        PAYLOAD&& TakeOwnershipOfPayload() { return std::move(m_payload); }
        const Http::HeaderValueCollection& GetHeaderValueCollection() const { return m_headers; }
        Http::HttpResponseCode GetResponseCode() const { return m_responseCode; }

    private:
        PAYLOAD m_payload{};
        Http::HeaderValueCollection m_headers;
        Http::HttpResponseCode m_responseCode = Http::HttpResponseCode::REQUEST_NOT_MADE;
    };
}
