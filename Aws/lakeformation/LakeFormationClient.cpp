#include <aws/lakeformation/LakeFormationClient.h>

#include <aws/core/Region.h>
#include <aws/core/WireNames.h>
#include <aws/core/endpoint/BuiltInParameters.h>
#include <aws/lakeformation/LakeFormationErrorMarshaller.h>

namespace Aws
{
namespace LakeFormation
{
    namespace
    {
        constexpr const char SERVICE_CLIENT_NAME[] = "LakeFormation";
        constexpr const char ENDPOINT_ENVIRONMENT_ID[] = "LAKEFORMATION";
    }

    LakeFormationClient::LakeFormationClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                                             const Client::ClientConfiguration& in_configuration)
        : AWSJsonClient(in_configuration,
                        std::make_shared<Client::AWSAuthV4Signer>(in_credentialsProvider, WireNames::LAKE_FORMATION_SIGNING_NAME,
                                                                  Region::ComputeSignerRegion(in_configuration.region)),
                        std::make_shared<Client::LakeFormationErrorMarshaller>()),
          m_clientConfiguration(in_configuration),
          m_endpointProvider(std::make_shared<Endpoint::LakeFormationEndpointProvider>())
    {
        init();
    }

    LakeFormationClient::~LakeFormationClient() = default;

    void LakeFormationClient::init()
    {
        SetServiceClientName(SERVICE_CLIENT_NAME);
        if (m_clientConfiguration.endpointOverride.empty())
        {
            m_clientConfiguration.endpointOverride = Aws::Endpoint::EndpointFromEnvironment(ENDPOINT_ENVIRONMENT_ID);
        }
        m_endpointProvider->InitBuiltInParameters(m_clientConfiguration);
    }

    void LakeFormationClient::OverrideEndpoint(const Aws::String& in_endpoint)
    {
        m_endpointProvider->OverrideEndpoint(in_endpoint);
    }

    Model::AssumeDecoratedRoleWithSAMLOutcome LakeFormationClient::AssumeDecoratedRoleWithSAML(const Model::AssumeDecoratedRoleWithSAMLRequest& in_request) const
    {
        return MakeJsonOperation<Model::AssumeDecoratedRoleWithSAMLResult, LakeFormationError>(m_endpointProvider, in_request, "/AssumeDecoratedRoleWithSAML");
    }
}
}
