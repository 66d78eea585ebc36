#pragma once

#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/http/HttpClient.h>

#include <condition_variable>
#include <mutex>
#include <vector>

typedef void CURL;

namespace Aws
{
namespace Http
{
    // HTTP over libcurl with a pool of easy handles, at most maxConnections
    // of them in use at once (further callers wait). An easy handle serves one
    // transfer at a time; the pool keeps its connection for the next call.
    class CurlHttpClient : public HttpClient
    {
    public:
        explicit CurlHttpClient(const Client::ClientConfiguration& in_configuration);
        CurlHttpClient(const CurlHttpClient&) = delete;
        CurlHttpClient& operator=(const CurlHttpClient&) = delete;
        ~CurlHttpClient() override;

        std::shared_ptr<HttpResponse> MakeRequest(const std::shared_ptr<HttpRequest>& in_request) override;

    private:
        CURL* Acquire();
        void Release(CURL* in_handle);
        void Configure(CURL* in_handle) const;

        const Client::ClientConfiguration m_configuration;
        const Aws::String m_proxyUrl;
        const Aws::String m_noProxy;

        std::mutex m_poolLock;
        std::condition_variable m_poolFreed;
        std::vector<CURL*> m_idle;
        size_t m_created = 0;
        const size_t m_limit;
    };
}
}
