#include <aws/glue/GlueClient.h>

#include <aws/core/Region.h>
#include <aws/core/WireNames.h>
#include <aws/core/endpoint/BuiltInParameters.h>
#include <aws/glue/GlueErrorMarshaller.h>

namespace Aws
{
namespace Glue
{
    namespace
    {
        constexpr const char SERVICE_CLIENT_NAME[] = "Glue";
        constexpr const char ENDPOINT_ENVIRONMENT_ID[] = "GLUE";
    }

    GlueClient::GlueClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                           const Client::ClientConfiguration& in_configuration)
        : AWSJsonClient(in_configuration,
                        std::make_shared<Client::AWSAuthV4Signer>(in_credentialsProvider, WireNames::GLUE_SIGNING_NAME,
                                                                  Region::ComputeSignerRegion(in_configuration.region)),
                        std::make_shared<Client::GlueErrorMarshaller>()),
          m_clientConfiguration(in_configuration),
          m_endpointProvider(std::make_shared<Endpoint::GlueEndpointProvider>())
    {
        init();
    }

    GlueClient::~GlueClient() = default;

    void GlueClient::init()
    {
        SetServiceClientName(SERVICE_CLIENT_NAME);
        if (m_clientConfiguration.endpointOverride.empty())
        {
            m_clientConfiguration.endpointOverride = Aws::Endpoint::EndpointFromEnvironment(ENDPOINT_ENVIRONMENT_ID);
        }
        m_endpointProvider->InitBuiltInParameters(m_clientConfiguration);
    }

    void GlueClient::OverrideEndpoint(const Aws::String& in_endpoint)
    {
        m_endpointProvider->OverrideEndpoint(in_endpoint);
    }

    Model::GetCatalogImportStatusOutcome GlueClient::GetCatalogImportStatus(const Model::GetCatalogImportStatusRequest& in_request) const
    {
        return MakeJsonOperation<Model::GetCatalogImportStatusResult, GlueError>(m_endpointProvider, in_request);
    }

    Model::GetDatabasesOutcome GlueClient::GetDatabases(const Model::GetDatabasesRequest& in_request) const
    {
        return MakeJsonOperation<Model::GetDatabasesResult, GlueError>(m_endpointProvider, in_request);
    }

    Model::GetTablesOutcome GlueClient::GetTables(const Model::GetTablesRequest& in_request) const
    {
        return MakeJsonOperation<Model::GetTablesResult, GlueError>(m_endpointProvider, in_request);
    }

    Model::GetTableOutcome GlueClient::GetTable(const Model::GetTableRequest& in_request) const
    {
        return MakeJsonOperation<Model::GetTableResult, GlueError>(m_endpointProvider, in_request);
    }
}
}
