#pragma once

#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/core/client/AWSClient.h>
#include <aws/core/utils/Outcome.h>
#include <aws/glue/GlueEndpointProvider.h>
#include <aws/glue/GlueErrors.h>
#include <aws/glue/model/GetCatalogImportStatusRequest.h>
#include <aws/glue/model/GetCatalogImportStatusResult.h>
#include <aws/glue/model/GetDatabasesRequest.h>
#include <aws/glue/model/GetDatabasesResult.h>
#include <aws/glue/model/GetTablesRequest.h>
#include <aws/glue/model/GetTablesResult.h>
#include <aws/glue/model/GetTableRequest.h>
#include <aws/glue/model/GetTableResult.h>

#include <memory>

namespace Aws
{
namespace Glue
{
namespace Model
{
    using GetCatalogImportStatusOutcome = Utils::Outcome<GetCatalogImportStatusResult, GlueError>;
    using GetDatabasesOutcome = Utils::Outcome<GetDatabasesResult, GlueError>;
    using GetTablesOutcome = Utils::Outcome<GetTablesResult, GlueError>;
    using GetTableOutcome = Utils::Outcome<GetTableResult, GlueError>;
}

    // The service's client: synchronous const operations, safe to call
    // from several threads at once.
    class GlueClient : public Client::AWSJsonClient
    {
    public:
        GlueClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                 const Client::ClientConfiguration& in_configuration = Client::ClientConfiguration());
        ~GlueClient() override;

        Model::GetCatalogImportStatusOutcome GetCatalogImportStatus(const Model::GetCatalogImportStatusRequest& in_request) const;
        Model::GetDatabasesOutcome GetDatabases(const Model::GetDatabasesRequest& in_request) const;
        Model::GetTablesOutcome GetTables(const Model::GetTablesRequest& in_request) const;
        Model::GetTableOutcome GetTable(const Model::GetTableRequest& in_request) const;

        void OverrideEndpoint(const Aws::String& in_endpoint);
        std::shared_ptr<Endpoint::GlueEndpointProvider>& accessEndpointProvider() { return m_endpointProvider; }

    private:
        void init();

        Client::ClientConfiguration m_clientConfiguration;
        std::shared_ptr<Endpoint::GlueEndpointProvider> m_endpointProvider;
    };
}
}
