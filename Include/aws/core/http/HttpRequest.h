#pragma once

#include <aws/core/http/HttpTypes.h>
#include <aws/core/http/URI.h>

#include <functional>
#include <memory>

namespace Aws
{
namespace Http
{
    class RequestCancellation;
}

    // Makes the stream that receives a response body.
    using IOStreamFactory = std::function<Aws::IOStream*()>;

namespace Http
{
    // One HTTP request: the URI, the method, headers (names compared without
    // case, kept lower-case) and an optional body stream, shared with the caller.
    class HttpRequest
    {
    public:
        HttpRequest(const URI& in_uri, HttpMethod in_method);
        virtual ~HttpRequest() = default;

        const URI& GetUri() const { return m_uri; }
        URI& GetUri() { return m_uri; }
        HttpMethod GetMethod() const { return m_method; }

        void SetHeaderValue(const Aws::String& in_name, const Aws::String& in_value);
        // "" when absent.
        Aws::String GetHeaderValue(const char* in_name) const;
        bool HasHeader(const char* in_name) const;
        void DeleteHeader(const char* in_name);
        const HeaderValueCollection& GetHeaders() const { return m_headers; }

        void AddContentBody(const std::shared_ptr<Aws::IOStream>& in_body) { m_body = in_body; }
        const std::shared_ptr<Aws::IOStream>& GetContentBody() const { return m_body; }

        const IOStreamFactory& GetResponseStreamFactory() const { return m_responseStreamFactory; }
        void SetResponseStreamFactory(const IOStreamFactory& in_factory) { m_responseStreamFactory = in_factory; }

        // Null, or what may end the request's transfer from another thread;
        // not owned.
        RequestCancellation* GetCancellation() const { return m_cancellation; }
        void SetCancellation(RequestCancellation* in_cancellation) { m_cancellation = in_cancellation; }

        // Null, or what may end only the wait for a free connection of a
        // request without a cancellation; not owned.
        RequestCancellation* GetWaitCancellation() const { return m_waitCancellation; }
        void SetWaitCancellation(RequestCancellation* in_cancellation) { m_waitCancellation = in_cancellation; }

    private:
        URI m_uri;
        HttpMethod m_method;
        HeaderValueCollection m_headers;
        std::shared_ptr<Aws::IOStream> m_body;
        IOStreamFactory m_responseStreamFactory;
        RequestCancellation* m_cancellation = nullptr;
        RequestCancellation* m_waitCancellation = nullptr;
    };

    // A request whose response body goes to the factory's stream (a stream
    // over memory when the factory is empty).
    std::shared_ptr<HttpRequest> CreateHttpRequest(const URI& in_uri, HttpMethod in_method,
                                                   const IOStreamFactory& in_streamFactory = IOStreamFactory());
}
}
