#ifndef VIREO_DRIVERIAMSUPPORT_HTTPCLIENTCONFIG_H
#define VIREO_DRIVERIAMSUPPORT_HTTPCLIENTCONFIG_H

#include <aws/core/utils/Array.h>

#include <cstdint>
#include <memory>
#include <string>

namespace Aws
{
namespace Client
{
    class CallDeadline;
}
}

namespace Vireo
{
namespace DriverIamSupport
{
    // The settings of one identity-provider HTTP client. The proxy password
    // is a secret.
    struct HttpClientConfig
    {
        // Empty: the client's own default.
        std::string userAgent;
        std::string caPath;
        // Empty: the driver's default CA file.
        std::string caFile;
        // Empty: no proxy, not even one named by the environment.
        std::string proxyHost;
        std::string proxyUserName;
        std::string proxyPassword;
        std::uint16_t proxyPort = 0;
        Aws::Utils::Array<std::string> nonProxyHosts;
        bool verifySSL = true;
        // As Aws::Client::FollowRedirectsPolicy: 1 follows every redirect.
        std::int32_t followRedirects = 0;
        // The connection phase of a request (the TLS handshake included);
        // 0 or less for libcurl's own.
        std::int32_t connectTimeoutMs = 0;
        // The longest silence once connected, as the service's clients
        // count it; 0 or less for none.
        std::int32_t requestTimeoutMs = 0;
        // The connect's deadline, while it is armed the limit of every
        // request, its connection phase included; null for none.
        std::shared_ptr<Aws::Client::CallDeadline> deadline;
    };
}
}

#endif
