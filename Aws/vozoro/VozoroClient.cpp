#include <aws/vozoro/VozoroClient.h>

#include <aws/core/Region.h>
#include <aws/core/WireNames.h>
#include <aws/core/endpoint/BuiltInParameters.h>
#include <aws/vozoro/VozoroErrorMarshaller.h>

namespace Aws
{
namespace Vozoro
{
    namespace
    {
        constexpr const char SERVICE_CLIENT_NAME[] = "Vozoro";
        constexpr const char ENDPOINT_ENVIRONMENT_ID[] = "VOZORO";
    }

    VozoroClient::VozoroClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                               const Client::ClientConfiguration& in_configuration)
        : AWSJsonClient(in_configuration,
                        std::make_shared<Client::AWSAuthV4Signer>(in_credentialsProvider, WireNames::VOZORO_SIGNING_NAME,
                                                                  Region::ComputeSignerRegion(in_configuration.region)),
                        std::make_shared<Client::VozoroErrorMarshaller>()),
          m_clientConfiguration(in_configuration),
          m_endpointProvider(std::make_shared<Endpoint::VozoroEndpointProvider>())
    {
        init();
    }

    VozoroClient::~VozoroClient() = default;

    void VozoroClient::init()
    {
        SetServiceClientName(SERVICE_CLIENT_NAME);
        if (m_clientConfiguration.endpointOverride.empty())
        {
            m_clientConfiguration.endpointOverride = Aws::Endpoint::EndpointFromEnvironment(ENDPOINT_ENVIRONMENT_ID);
        }
        m_endpointProvider->InitBuiltInParameters(m_clientConfiguration);
    }

    void VozoroClient::OverrideEndpoint(const Aws::String& in_endpoint)
    {
        m_endpointProvider->OverrideEndpoint(in_endpoint);
    }

    Model::StartQueryExecutionOutcome VozoroClient::StartQueryExecution(const Model::StartQueryExecutionRequest& in_request) const
    {
        return MakeJsonOperation<Model::StartQueryExecutionResult, VozoroError>(m_endpointProvider, in_request);
    }

    Model::GetQueryExecutionOutcome VozoroClient::GetQueryExecution(const Model::GetQueryExecutionRequest& in_request) const
    {
        return MakeJsonOperation<Model::GetQueryExecutionResult, VozoroError>(m_endpointProvider, in_request);
    }

    Model::StopQueryExecutionOutcome VozoroClient::StopQueryExecution(const Model::StopQueryExecutionRequest& in_request) const
    {
        return MakeJsonOperation<Model::StopQueryExecutionResult, VozoroError>(m_endpointProvider, in_request);
    }

    Model::CreatePreparedStatementOutcome VozoroClient::CreatePreparedStatement(const Model::CreatePreparedStatementRequest& in_request) const
    {
        return MakeJsonOperation<Model::CreatePreparedStatementResult, VozoroError>(m_endpointProvider, in_request);
    }

    Model::DeletePreparedStatementOutcome VozoroClient::DeletePreparedStatement(const Model::DeletePreparedStatementRequest& in_request) const
    {
        return MakeJsonOperation<Model::DeletePreparedStatementResult, VozoroError>(m_endpointProvider, in_request);
    }

    Model::GetQueryResultsOutcome VozoroClient::GetQueryResults(const Model::GetQueryResultsRequest& in_request) const
    {
        return MakeJsonOperation<Model::GetQueryResultsResult, VozoroError>(m_endpointProvider, in_request);
    }

    Model::ListDataCatalogsOutcome VozoroClient::ListDataCatalogs(const Model::ListDataCatalogsRequest& in_request) const
    {
        return MakeJsonOperation<Model::ListDataCatalogsResult, VozoroError>(m_endpointProvider, in_request);
    }

    Model::ListDatabasesOutcome VozoroClient::ListDatabases(const Model::ListDatabasesRequest& in_request) const
    {
        return MakeJsonOperation<Model::ListDatabasesResult, VozoroError>(m_endpointProvider, in_request);
    }

    Model::ListTableMetadataOutcome VozoroClient::ListTableMetadata(const Model::ListTableMetadataRequest& in_request) const
    {
        return MakeJsonOperation<Model::ListTableMetadataResult, VozoroError>(m_endpointProvider, in_request);
    }

    Model::GetTableMetadataOutcome VozoroClient::GetTableMetadata(const Model::GetTableMetadataRequest& in_request) const
    {
        return MakeJsonOperation<Model::GetTableMetadataResult, VozoroError>(m_endpointProvider, in_request);
    }
}
}
