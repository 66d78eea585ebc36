#pragma once

#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/core/client/AWSClient.h>
#include <aws/core/utils/Outcome.h>
#include <aws/lakeformation/LakeFormationEndpointProvider.h>
#include <aws/lakeformation/LakeFormationErrors.h>
#include <aws/lakeformation/model/AssumeDecoratedRoleWithSAMLRequest.h>
#include <aws/lakeformation/model/AssumeDecoratedRoleWithSAMLResult.h>

#include <memory>

namespace Aws
{
namespace LakeFormation
{
namespace Model
{
    using AssumeDecoratedRoleWithSAMLOutcome = Utils::Outcome<AssumeDecoratedRoleWithSAMLResult, LakeFormationError>;
}

    // The service's client: synchronous const operations, safe to call
    // from several threads at once.
    class LakeFormationClient : public Client::AWSJsonClient
    {
    public:
        LakeFormationClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                 const Client::ClientConfiguration& in_configuration = Client::ClientConfiguration());
        ~LakeFormationClient() override;

        Model::AssumeDecoratedRoleWithSAMLOutcome AssumeDecoratedRoleWithSAML(const Model::AssumeDecoratedRoleWithSAMLRequest& in_request) const;

        void OverrideEndpoint(const Aws::String& in_endpoint);
        std::shared_ptr<Endpoint::LakeFormationEndpointProvider>& accessEndpointProvider() { return m_endpointProvider; }

    private:
        void init();

        Client::ClientConfiguration m_clientConfiguration;
        std::shared_ptr<Endpoint::LakeFormationEndpointProvider> m_endpointProvider;
    };
}
}
