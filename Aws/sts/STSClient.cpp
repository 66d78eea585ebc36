#include <aws/sts/STSClient.h>

#include <aws/core/Region.h>
#include <aws/core/WireNames.h>
#include <aws/core/endpoint/BuiltInParameters.h>
#include <aws/sts/STSErrorMarshaller.h>

namespace Aws
{
namespace STS
{
    namespace
    {
        constexpr const char SERVICE_CLIENT_NAME[] = "STS";
        constexpr const char ENDPOINT_ENVIRONMENT_ID[] = "STS";
    }

    STSClient::STSClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                         const Client::ClientConfiguration& in_configuration)
        : AWSXMLClient(in_configuration,
                       std::make_shared<Client::AWSAuthV4Signer>(in_credentialsProvider, WireNames::STS_SIGNING_NAME,
                                                                 Region::ComputeSignerRegion(in_configuration.region)),
                       std::make_shared<Client::STSErrorMarshaller>()),
          m_clientConfiguration(in_configuration),
          m_endpointProvider(std::make_shared<Endpoint::STSEndpointProvider>())
    {
        init();
    }

    STSClient::~STSClient() = default;

    void STSClient::init()
    {
        SetServiceClientName(SERVICE_CLIENT_NAME);
        if (m_clientConfiguration.endpointOverride.empty())
        {
            m_clientConfiguration.endpointOverride = Aws::Endpoint::EndpointFromEnvironment(ENDPOINT_ENVIRONMENT_ID);
        }
        m_endpointProvider->InitBuiltInParameters(m_clientConfiguration);
    }

    void STSClient::OverrideEndpoint(const Aws::String& in_endpoint)
    {
        m_endpointProvider->OverrideEndpoint(in_endpoint);
    }

    Model::AssumeRoleOutcome STSClient::AssumeRole(const Model::AssumeRoleRequest& in_request) const
    {
        return MakeXmlOperation<Model::AssumeRoleResult, STSError>(m_endpointProvider, in_request);
    }

    Model::AssumeRoleWithSAMLOutcome STSClient::AssumeRoleWithSAML(
        const Model::AssumeRoleWithSAMLRequest& in_request) const
    {
        return MakeXmlOperation<Model::AssumeRoleWithSAMLResult, STSError>(m_endpointProvider, in_request);
    }

    Model::AssumeRoleWithWebIdentityOutcome STSClient::AssumeRoleWithWebIdentity(
        const Model::AssumeRoleWithWebIdentityRequest& in_request) const
    {
        return MakeXmlOperation<Model::AssumeRoleWithWebIdentityResult, STSError>(m_endpointProvider, in_request);
    }
}
}
