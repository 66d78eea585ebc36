#pragma once

#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/core/client/AWSXMLClient.h>
#include <aws/core/utils/Outcome.h>
#include <aws/sts/STSEndpointProvider.h>
#include <aws/sts/STSErrors.h>
#include <aws/sts/model/AssumeRoleRequest.h>
#include <aws/sts/model/AssumeRoleResult.h>
#include <aws/sts/model/AssumeRoleWithSAMLRequest.h>
#include <aws/sts/model/AssumeRoleWithSAMLResult.h>
#include <aws/sts/model/AssumeRoleWithWebIdentityRequest.h>
#include <aws/sts/model/AssumeRoleWithWebIdentityResult.h>

#include <memory>

namespace Aws
{
namespace STS
{
namespace Model
{
    using AssumeRoleOutcome = Utils::Outcome<AssumeRoleResult, STSError>;
    using AssumeRoleWithSAMLOutcome = Utils::Outcome<AssumeRoleWithSAMLResult, STSError>;
    using AssumeRoleWithWebIdentityOutcome = Utils::Outcome<AssumeRoleWithWebIdentityResult, STSError>;
}

    // The security token service's client. With an anonymous provider the
    // requests go unsigned.
    class STSClient : public Client::AWSXMLClient
    {
    public:
        STSClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                  const Client::ClientConfiguration& in_configuration = Client::ClientConfiguration());
        ~STSClient() override;

        Model::AssumeRoleOutcome AssumeRole(const Model::AssumeRoleRequest& in_request) const;
        Model::AssumeRoleWithSAMLOutcome AssumeRoleWithSAML(const Model::AssumeRoleWithSAMLRequest& in_request) const;
        Model::AssumeRoleWithWebIdentityOutcome AssumeRoleWithWebIdentity(
            const Model::AssumeRoleWithWebIdentityRequest& in_request) const;

        void OverrideEndpoint(const Aws::String& in_endpoint);
        std::shared_ptr<Endpoint::STSEndpointProvider>& accessEndpointProvider() { return m_endpointProvider; }

    private:
        void init();

        Client::ClientConfiguration m_clientConfiguration;
        std::shared_ptr<Endpoint::STSEndpointProvider> m_endpointProvider;
    };
}
}
