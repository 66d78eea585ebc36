#pragma once

#include <aws/core/http/HttpRequest.h>
#include <aws/core/http/HttpResponse.h>

#include <memory>

namespace Aws
{
namespace Client
{
    struct ClientConfiguration;
}
namespace Http
{
    // Sends requests; safe to call from many threads at once.
    class HttpClient
    {
    public:
        virtual ~HttpClient() = default;

        // Never null: a transport failure is a response with a client error.
        virtual std::shared_ptr<HttpResponse> MakeRequest(const std::shared_ptr<HttpRequest>& in_request) = 0;
    };

    std::shared_ptr<HttpClient> CreateHttpClient(const Client::ClientConfiguration& in_configuration);
}
}
