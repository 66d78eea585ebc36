#pragma once

#include <aws/core/auth/AWSCredentialsProvider.h>
#include <aws/core/client/AWSClient.h>
#include <aws/core/utils/Outcome.h>
#include <aws/core/utils/threading/Executor.h>
#include <aws/vozorostreaming/VozoroStreamingEndpointProvider.h>
#include <aws/vozorostreaming/VozoroStreamingErrors.h>
#include <aws/vozorostreaming/model/GetQueryResultsStreamRequest.h>
#include <aws/vozorostreaming/model/GetQueryResultsStreamResult.h>

#include <functional>
#include <future>
#include <memory>

namespace Aws
{
namespace VozoroStreaming
{
namespace Model
{
    using GetQueryResultsStreamOutcome = Utils::Outcome<GetQueryResultsStreamResult, VozoroStreamingError>;
    using GetQueryResultsStreamOutcomeCallable = std::future<GetQueryResultsStreamOutcome>;
}

    class VozoroStreamingClient;

    using GetQueryResultsStreamResponseReceivedHandler =
        std::function<void(const VozoroStreamingClient*, const Model::GetQueryResultsStreamRequest&,
                           Model::GetQueryResultsStreamOutcome,
                           const std::shared_ptr<const Client::AsyncCallerContext>&)>;

    // The client of the streaming-results service. A call changes nothing in
    // the client, so one client serves several threads at once.
    class VozoroStreamingClient : public Client::AWSJsonClient
    {
    public:
        VozoroStreamingClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                              const Client::ClientConfiguration& in_configuration = Client::ClientConfiguration());

        // The default credentials provider chain.
        explicit VozoroStreamingClient(const Client::ClientConfiguration& in_configuration);

        VozoroStreamingClient(const Auth::AWSCredentials& in_credentials,
                              const Client::ClientConfiguration& in_configuration);

        // A null endpoint provider leaves every call failing with
        // ENDPOINT_RESOLUTION_FAILURE.
        VozoroStreamingClient(const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
                              std::shared_ptr<Endpoint::VozoroStreamingEndpointProvider> in_endpointProvider,
                              const Client::GenericClientConfiguration& in_configuration);

        VozoroStreamingClient(const Client::GenericClientConfiguration& in_configuration,
                              std::shared_ptr<Endpoint::VozoroStreamingEndpointProvider> in_endpointProvider);

        VozoroStreamingClient(const Auth::AWSCredentials& in_credentials,
                              std::shared_ptr<Endpoint::VozoroStreamingEndpointProvider> in_endpointProvider,
                              const Client::GenericClientConfiguration& in_configuration);

        ~VozoroStreamingClient() override;

        // GET on the resolved endpoint with the request's query parameters;
        // the body comes back unread.
        virtual Model::GetQueryResultsStreamOutcome GetQueryResultsStream(
            const Model::GetQueryResultsStreamRequest& in_request) const;

        // The call on a copy of the request, run by the configuration's executor.
        virtual Model::GetQueryResultsStreamOutcomeCallable GetQueryResultsStreamCallable(
            const Model::GetQueryResultsStreamRequest& in_request) const;

        // As the callable form, then the handler with the outcome.
        virtual void GetQueryResultsStreamAsync(
            const Model::GetQueryResultsStreamRequest& in_request,
            const GetQueryResultsStreamResponseReceivedHandler& in_handler,
            const std::shared_ptr<const Client::AsyncCallerContext>& in_context = nullptr) const;

        // Sets the provider's Endpoint parameter.
        void OverrideEndpoint(const Aws::String& in_endpoint);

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
