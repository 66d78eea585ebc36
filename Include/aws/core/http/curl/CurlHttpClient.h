#pragma once

#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/http/HttpClient.h>

#include <condition_variable>
#include <mutex>
#include <vector>

typedef void CURL;
typedef void CURLM;

namespace Aws
{
namespace Http
{
    class RequestCancellation;

    // HTTP over libcurl with a pool of easy handles, at most maxConnections
    // of them in use at once (further callers wait until one is free or
    // their request's cancellation ends the wait). An easy handle serves one
    // transfer at a time, driven through a multi handle of its own, whose
    // wait another thread can end (a request's cancellation); the pool keeps
    // the pair and its connection for the next call.
    class CurlHttpClient : public HttpClient
    {
    public:
        explicit CurlHttpClient(const Client::ClientConfiguration& in_configuration);
        CurlHttpClient(const CurlHttpClient&) = delete;
        CurlHttpClient& operator=(const CurlHttpClient&) = delete;
        ~CurlHttpClient() override;

        std::shared_ptr<HttpResponse> MakeRequest(const std::shared_ptr<HttpRequest>& in_request) override;

    private:
        struct Handles
        {
            CURL* m_easy;
            CURLM* m_multi;
        };

        // A free pair, waiting while maxConnections are in use; both null
        // when libcurl could not make them, or when in_cancellation (null for
        // none) is cancelled before or during the wait (out_isCancelled).
        Handles Acquire(RequestCancellation* in_cancellation, bool& out_isCancelled);
        void Release(const Handles& in_handles);
        // A cancellation's wake of the pool's waiters.
        static void WakePoolWaiters(void* io_client);
        void Configure(CURL* in_handle) const;

        const Client::ClientConfiguration m_configuration;
        const Aws::String m_proxyUrl;
        const Aws::String m_noProxy;

        std::mutex m_poolLock;
        std::condition_variable m_poolFreed;
        std::vector<Handles> m_idle;
        size_t m_created = 0;
        const size_t m_limit;
    };
}
}
