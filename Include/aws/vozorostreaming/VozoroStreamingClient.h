#pragma once

#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/core/client/AWSClient.h>
#include <aws/core/utils/Outcome.h>
#include <aws/core/utils/threading/Executor.h>
#include <aws/vozorostreaming/VozoroStreamingEndpointProvider.h>
#include <aws/vozorostreaming/VozoroStreamingErrors.h>
#include <aws/vozorostreaming/model/GetQueryResultsStreamRequest.h>
#include <aws/vozorostreaming/model/GetQueryResultsStreamResult.h>

#include <memory>

namespace Aws
{
namespace VozoroStreaming
{
namespace Model
{
    using GetQueryResultsStreamOutcome = Utils::Outcome<GetQueryResultsStreamResult, VozoroStreamingError>;
}

    // The client of the streaming-results service. A call changes nothing in
    // the client, so one client serves several threads at once.
    class VozoroStreamingClient : public Client::AWSJsonClient
    {
    public:
        VozoroStreamingClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                              const Client::ClientConfiguration& in_configuration = Client::ClientConfiguration());
        ~VozoroStreamingClient() override;

        // GET on the resolved endpoint with the request's query parameters;
        // the body comes back unread.
        virtual Model::GetQueryResultsStreamOutcome GetQueryResultsStream(
            const Model::GetQueryResultsStreamRequest& in_request) const;

        std::shared_ptr<Endpoint::VozoroStreamingEndpointProvider>& accessEndpointProvider()
        {
            return m_endpointProvider;
        }

    private:
        void init(const Client::ClientConfiguration& in_configuration);

        Client::ClientConfiguration m_clientConfiguration;
        std::shared_ptr<Utils::Threading::Executor> m_executor;
        std::shared_ptr<Endpoint::VozoroStreamingEndpointProvider> m_endpointProvider;
    };
}
}
