#pragma once

#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/core/http/HttpRequest.h>

#include <memory>

namespace Aws
{
namespace Auth
{
    enum class AWSSigningAlgorithm
    {
        SIGV4
    };

    constexpr const char SIGV4_SIGNER[] = "SignatureV4";
}
namespace Client
{
    // Signature Version 4. Credentials come from the provider at every signing;
    // empty credentials leave the request unsigned.
    class AWSAuthV4Signer
    {
    public:
        enum class PayloadSigningPolicy
        {
            RequestDependent,
            Always,
            // "UNSIGNED-PAYLOAD" in x-amz-content-sha256.
            Never
        };

        AWSAuthV4Signer(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                        const char* in_serviceName, const Aws::String& in_region,
                        PayloadSigningPolicy in_signingPolicy = PayloadSigningPolicy::RequestDependent,
                        bool in_urlEscapePath = true,
                        Auth::AWSSigningAlgorithm in_algorithm = Auth::AWSSigningAlgorithm::SIGV4);

        const char* GetName() const { return Auth::SIGV4_SIGNER; }

        // False when signing failed (the request is then left unsigned).
        bool SignRequest(Http::HttpRequest& io_request) const;
        bool SignRequest(Http::HttpRequest& io_request, const char* in_region) const;
        bool SignRequest(Http::HttpRequest& io_request, const char* in_region, const char* in_serviceName) const;

        const Aws::String& GetRegion() const { return m_region; }
        const Aws::String& GetServiceName() const { return m_serviceName; }

    private:
        Aws::String CanonicalPath(const Http::URI& in_uri) const;

        std::shared_ptr<Auth::AWSCredentialsProvider> m_credentialsProvider;
        Aws::String m_serviceName;
        Aws::String m_region;
        PayloadSigningPolicy m_signingPolicy;
        bool m_urlEscapePath;
    };
}
}
