#pragma once

#include <aws/core/http/Scheme.h>
#include <aws/core/utils/Array.h>
#include <aws/core/utils/memory/stl/AWSString.h>

#include <cstdint>
#include <memory>

namespace Aws
{
namespace Utils
{
namespace Threading
{
    class Executor;
}
}
namespace Client
{
    class CallDeadline;
    class RetryStrategy;

    enum class FollowRedirectsPolicy
    {
        // DEFAULT and NEVER hand a 3xx answer back unchanged.
        DEFAULT = 0,
        ALWAYS = 1,
        NEVER = 2
    };

    // The settings of one service client. Copies share the retry strategy, the
    // executor and the deadline; every other field is the copy's own.
    struct ClientConfiguration
    {
        ClientConfiguration();

        // "AWS_DEFAULT_REGION", else "AWS_REGION", else "us-east-1".
        Aws::String region;
        Http::Scheme scheme = Http::Scheme::HTTPS;
        Aws::String userAgent;
        Aws::String endpointOverride;
        Http::Scheme proxyScheme = Http::Scheme::HTTP;
        Aws::String proxyHost;
        // 0: the proxy scheme's default port.
        unsigned proxyPort = 0;
        Aws::String proxyUserName;
        Aws::String proxyPassword;
        Utils::Array<Aws::String> nonProxyHosts;
        unsigned maxConnections = 25;
        long connectTimeoutMs = 1000;
        // The longest time without receiving a byte, not a limit on the whole
        // call; also the time after which a failed request is not retried.
        long requestTimeoutMs = 3000;
        bool verifySSL = true;
        Aws::String caFile;
        Aws::String caPath;
        bool useSystemTrustStore = false;
        bool allowHostNameMismatch = false;
        FollowRedirectsPolicy followRedirects = FollowRedirectsPolicy::DEFAULT;
        std::shared_ptr<RetryStrategy> retryStrategy;
        std::shared_ptr<Utils::Threading::Executor> executor;
        // While armed, bounds every call of the clients built from this
        // configuration and its copies, retries and waits included; none by
        // default.
        std::shared_ptr<CallDeadline> deadline;
        bool useDualStack = false;
        bool useFIPS = false;
    };

    // What the generated service clients take; nothing added.
    struct GenericClientConfiguration : ClientConfiguration
    {
        GenericClientConfiguration() = default;
        GenericClientConfiguration(const ClientConfiguration& in_configuration)
            : ClientConfiguration(in_configuration)
        {
        }
    };

    // The stand-in's user agent when the caller sets none.
    const char* DefaultUserAgent();
}
}
