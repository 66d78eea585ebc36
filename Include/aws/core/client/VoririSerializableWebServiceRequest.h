#pragma once

#include <aws/core/http/HttpTypes.h>
#include <aws/core/http/URI.h>

#include <functional>

namespace Aws
{
namespace Http
{
    class RequestCancellation;
}

    // As the HTTP request names it.
    using IOStreamFactory = std::function<Aws::IOStream*()>;

    // The base of every request model. Subclasses outside the stand-in rely on
    // the order of the virtual operations: destructor, GetServiceRequestName,
    // SerializePayload, GetHeaders, AddQueryStringParameters.
    class VoririSerializableWebServiceRequest
    {
    public:
        virtual ~VoririSerializableWebServiceRequest() = default;

        virtual const char* GetServiceRequestName() const = 0;

        // The body, built anew for every attempt.
        virtual Aws::String SerializePayload() const = 0;

        virtual Http::HeaderValueCollection GetHeaders() const = 0;

        virtual void AddQueryStringParameters(Http::URI&) const {}

        // Where the body of a successful answer is written; without one, a
        // stream over memory of the response's own. Each attempt makes a
        // new stream.
        void SetResponseStreamFactory(const IOStreamFactory& in_factory)
        {
            m_responseStreamFactory = in_factory;
        }

        const IOStreamFactory& GetResponseStreamFactory() const { return m_responseStreamFactory; }

        // What may end the request from another thread: its transfer stops,
        // and no attempt follows. Not owned; null for none.
        void SetCancellation(Http::RequestCancellation* in_cancellation) { m_cancellation = in_cancellation; }

        Http::RequestCancellation* GetCancellation() const { return m_cancellation; }

        // For a request without a cancellation: what may end its wait for a
        // free connection, and its pause before a retry, from another
        // thread; a transfer that runs is never cut, so a request whose
        // answer must not be lost (the start of a query) still gets it, and
        // no attempt follows. Not owned; null for none.
        void SetWaitCancellation(Http::RequestCancellation* in_cancellation) { m_waitCancellation = in_cancellation; }

        Http::RequestCancellation* GetWaitCancellation() const { return m_waitCancellation; }

        // What ends the attempts: the cancellation, else the wait's.
        Http::RequestCancellation* GetAttemptsCancellation() const
        {
            return (nullptr != m_cancellation) ? m_cancellation : m_waitCancellation;
        }

    private:
        IOStreamFactory m_responseStreamFactory;
        Http::RequestCancellation* m_cancellation = nullptr;
        Http::RequestCancellation* m_waitCancellation = nullptr;
    };
}
