#ifndef VIREO_DRIVERIAMSUPPORT_IAMCURLHTTPCLIENT_H
#define VIREO_DRIVERIAMSUPPORT_IAMCURLHTTPCLIENT_H

#include <aws/core/utils/Array.h>

#include <cstdint>
#include <memory>
#include <string>

#include "DriverIamSupport/HttpClientConfig.h"
#include "DriverIamSupport/IAMHttpClient.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // The identity-provider client over one libcurl easy handle, configured
    // once and kept for every request, so that connections, the TLS session
    // and cookies (in memory only) carry over between the requests of one
    // sign-in. TLS 1.2 at least; redirects, when followed, only to https; no
    // proxy from the environment. A request waits for its connection within
    // the connect time-out and, once connected, for each byte within the
    // request time-out, as the service's clients do; while the
    // configuration's deadline is armed, it also ends at the deadline, and
    // none starts after it. A failure is the connection error "Failed to
    // authenticate server: " with the host and port it failed at.
    class IAMCurlHttpClient : public IAMHttpClient
    {
    public:
        // Raises the connection error "Failed to initialize CurlHttpClient."
        // when libcurl gives no handle.
        explicit IAMCurlHttpClient(const HttpClientConfig& in_config);

        ~IAMCurlHttpClient() override;

    protected:
        HttpResponse DoMakeHttpRequest(const std::string& in_url, Aws::Http::HttpMethod in_method,
                                       const std::map<std::string, std::string>& in_headers,
                                       const std::string& in_body) const override;

    private:
        IAMCurlHttpClient(const IAMCurlHttpClient&) = delete;
        IAMCurlHttpClient& operator=(const IAMCurlHttpClient&) = delete;

        void ApplyOptions();

        // The libcurl easy handle, owned.
        void* m_curl;
        std::string m_userAgent;
        std::string m_caPath;
        std::string m_caFile;
        bool m_verifySSL;
        bool m_followRedirects;
        bool m_isProxySet;
        Support::vireo_wstring m_proxyUserName;
        Support::vireo_wstring m_proxyPassword;
        Support::vireo_wstring m_proxyHost;
        std::uint16_t m_proxyPort;
        Aws::Utils::Array<std::string> m_nonProxyHosts;
        std::shared_ptr<Aws::Client::CallDeadline> m_deadline;
        long m_connectTimeoutMs;
        long m_requestTimeoutMs;
    };
}
}

#endif
