#pragma once

#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/core/client/AWSClient.h>
#include <aws/core/utils/Outcome.h>
#include <aws/vozoro/VozoroEndpointProvider.h>
#include <aws/vozoro/VozoroErrors.h>
#include <aws/vozoro/model/StartQueryExecutionRequest.h>
#include <aws/vozoro/model/StartQueryExecutionResult.h>
#include <aws/vozoro/model/GetQueryExecutionRequest.h>
#include <aws/vozoro/model/GetQueryExecutionResult.h>
#include <aws/vozoro/model/StopQueryExecutionRequest.h>
#include <aws/vozoro/model/StopQueryExecutionResult.h>
#include <aws/vozoro/model/CreatePreparedStatementRequest.h>
#include <aws/vozoro/model/CreatePreparedStatementResult.h>
#include <aws/vozoro/model/DeletePreparedStatementRequest.h>
#include <aws/vozoro/model/DeletePreparedStatementResult.h>
#include <aws/vozoro/model/GetQueryResultsRequest.h>
#include <aws/vozoro/model/GetQueryResultsResult.h>
#include <aws/vozoro/model/ListDataCatalogsRequest.h>
#include <aws/vozoro/model/ListDataCatalogsResult.h>
#include <aws/vozoro/model/ListDatabasesRequest.h>
#include <aws/vozoro/model/ListDatabasesResult.h>
#include <aws/vozoro/model/ListTableMetadataRequest.h>
#include <aws/vozoro/model/ListTableMetadataResult.h>
#include <aws/vozoro/model/GetTableMetadataRequest.h>
#include <aws/vozoro/model/GetTableMetadataResult.h>

#include <memory>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    using StartQueryExecutionOutcome = Utils::Outcome<StartQueryExecutionResult, VozoroError>;
    using GetQueryExecutionOutcome = Utils::Outcome<GetQueryExecutionResult, VozoroError>;
    using StopQueryExecutionOutcome = Utils::Outcome<StopQueryExecutionResult, VozoroError>;
    using CreatePreparedStatementOutcome = Utils::Outcome<CreatePreparedStatementResult, VozoroError>;
    using DeletePreparedStatementOutcome = Utils::Outcome<DeletePreparedStatementResult, VozoroError>;
    using GetQueryResultsOutcome = Utils::Outcome<GetQueryResultsResult, VozoroError>;
    using ListDataCatalogsOutcome = Utils::Outcome<ListDataCatalogsResult, VozoroError>;
    using ListDatabasesOutcome = Utils::Outcome<ListDatabasesResult, VozoroError>;
    using ListTableMetadataOutcome = Utils::Outcome<ListTableMetadataResult, VozoroError>;
    using GetTableMetadataOutcome = Utils::Outcome<GetTableMetadataResult, VozoroError>;
}

    // The service's client: synchronous const operations, safe to call
    // from several threads at once.
    class VozoroClient : public Client::AWSJsonClient
    {
    public:
        VozoroClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                 const Client::ClientConfiguration& in_configuration = Client::ClientConfiguration());
        ~VozoroClient() override;

        Model::StartQueryExecutionOutcome StartQueryExecution(const Model::StartQueryExecutionRequest& in_request) const;
        Model::GetQueryExecutionOutcome GetQueryExecution(const Model::GetQueryExecutionRequest& in_request) const;
        Model::StopQueryExecutionOutcome StopQueryExecution(const Model::StopQueryExecutionRequest& in_request) const;
        Model::CreatePreparedStatementOutcome CreatePreparedStatement(const Model::CreatePreparedStatementRequest& in_request) const;
        Model::DeletePreparedStatementOutcome DeletePreparedStatement(const Model::DeletePreparedStatementRequest& in_request) const;
        Model::GetQueryResultsOutcome GetQueryResults(const Model::GetQueryResultsRequest& in_request) const;
        Model::ListDataCatalogsOutcome ListDataCatalogs(const Model::ListDataCatalogsRequest& in_request) const;
        Model::ListDatabasesOutcome ListDatabases(const Model::ListDatabasesRequest& in_request) const;
        Model::ListTableMetadataOutcome ListTableMetadata(const Model::ListTableMetadataRequest& in_request) const;
        Model::GetTableMetadataOutcome GetTableMetadata(const Model::GetTableMetadataRequest& in_request) const;

        void OverrideEndpoint(const Aws::String& in_endpoint);
        std::shared_ptr<Endpoint::VozoroEndpointProvider>& accessEndpointProvider() { return m_endpointProvider; }

    private:
        void init();

        Client::ClientConfiguration m_clientConfiguration;
        std::shared_ptr<Endpoint::VozoroEndpointProvider> m_endpointProvider;
    };
}
}
