/*
 * Runs one streaming operation, fetching query results as an unparsed response stream, in
 * blocking, future-based and callback forms. The constructors set up request signing and an
 * endpoint provider, then finish in init. The two asynchronous forms copy the request and run the
 * blocking call on the executor, so checks and errors are the same in the three forms. A null
 * endpoint provider does not stop construction; it is logged there and comes back as an error from
 * later calls.
 */
#include <aws/vozorostreaming/VozoroStreamingClient.h>

#include <aws/core/Region.h>
#include <aws/core/WireNames.h>
#include <aws/core/auth/AWSCredentialsProviderChain.h>
#include <aws/vozorostreaming/VozoroStreamingErrorMarshaller.h>

namespace Aws
{
namespace VozoroStreaming
{
    namespace
    {
        constexpr const char SERVICE_CLIENT_NAME[] = "VozoroStreaming";
        constexpr const char OPERATION[] = "GetQueryResultsStream";
        constexpr const char MISSING_ID_LOG[] = "Required field: QueryExecutionId, is not set";
        constexpr const char MISSING_ID_NAME[] = "MISSING_PARAMETER";
        constexpr const char MISSING_ID_MESSAGE[] = "Missing required field [QueryExecutionId]";
    }

    namespace
    {
        // A free function, since the signer is needed for the base class initialiser, before the
        // client's own members exist. The signing region is computed from the configured region,
        // so the two can differ.
        std::shared_ptr<Client::AWSAuthV4Signer> MakeSigner(
            const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
            const Client::ClientConfiguration& in_configuration)
        {
            return std::make_shared<Client::AWSAuthV4Signer>(
                in_credentialsProvider, WireNames::VOZORO_SIGNING_NAME,
                Region::ComputeSignerRegion(in_configuration.region),
                Client::AWSAuthV4Signer::PayloadSigningPolicy::RequestDependent, true);
        }
    }

    // The other constructors without an endpoint provider argument delegate here, and this one
    // creates a default provider.
    VozoroStreamingClient::VozoroStreamingClient(
        const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
        const Client::ClientConfiguration& in_configuration)
        : AWSJsonClient(in_configuration, MakeSigner(in_credentialsProvider, in_configuration),
                        std::make_shared<Client::VozoroStreamingErrorMarshaller>()),
          m_clientConfiguration(in_configuration),
          m_executor(in_configuration.executor),
          m_endpointProvider(std::make_shared<Endpoint::VozoroStreamingEndpointProvider>())
    {
        // Runs in the body because init uses m_endpointProvider, which must be initialised first.
        init(m_clientConfiguration);
    }

    VozoroStreamingClient::VozoroStreamingClient(const Client::ClientConfiguration& in_configuration)
        : VozoroStreamingClient(std::make_shared<Auth::DefaultAWSCredentialsProviderChain>(), in_configuration)
    {
    }

    VozoroStreamingClient::VozoroStreamingClient(const Auth::AWSCredentials& in_credentials,
                                                 const Client::ClientConfiguration& in_configuration)
        : VozoroStreamingClient(std::make_shared<Auth::SimpleAWSCredentialsProvider>(in_credentials),
                                in_configuration)
    {
    }

    // Takes the caller's endpoint provider, which may be null; init checks for that. The remaining
    // constructors that accept a provider delegate here.
    VozoroStreamingClient::VozoroStreamingClient(
        const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
        std::shared_ptr<Endpoint::VozoroStreamingEndpointProvider> in_endpointProvider,
        const Client::GenericClientConfiguration& in_configuration)
        : AWSJsonClient(in_configuration, MakeSigner(in_credentialsProvider, in_configuration),
                        std::make_shared<Client::VozoroStreamingErrorMarshaller>()),
          m_clientConfiguration(in_configuration),
          m_executor(in_configuration.executor),
          m_endpointProvider(std::move(in_endpointProvider))
    {
        init(m_clientConfiguration);
    }

    VozoroStreamingClient::VozoroStreamingClient(
        const Client::GenericClientConfiguration& in_configuration,
        std::shared_ptr<Endpoint::VozoroStreamingEndpointProvider> in_endpointProvider)
        : VozoroStreamingClient(std::make_shared<Auth::DefaultAWSCredentialsProviderChain>(),
                                std::move(in_endpointProvider), in_configuration)
    {
    }

    VozoroStreamingClient::VozoroStreamingClient(
        const Auth::AWSCredentials& in_credentials,
        std::shared_ptr<Endpoint::VozoroStreamingEndpointProvider> in_endpointProvider,
        const Client::GenericClientConfiguration& in_configuration)
        : VozoroStreamingClient(std::make_shared<Auth::SimpleAWSCredentialsProvider>(in_credentials),
                                std::move(in_endpointProvider), in_configuration)
    {
    }

    VozoroStreamingClient::~VozoroStreamingClient() = default;

    // Names the client, then passes the configuration to the endpoint provider so that later
    // endpoint resolution can use it.
    void VozoroStreamingClient::init(const Client::ClientConfiguration& in_configuration)
    {
        SetServiceClientName(SERVICE_CLIENT_NAME);
        if (!m_endpointProvider)
        {
            AWS_LOGSTREAM_FATAL(WireNames::VOZORO_SIGNING_NAME, Aws::Endpoint::NULL_ENDPOINT_PROVIDER);
            AWS_LOGSTREAM_FLUSH();
            // Returns without throwing, so a client with no provider still exists but cannot
            // resolve an endpoint.
            return;
        }
        m_endpointProvider->InitBuiltInParameters(in_configuration);
    }

    // With a null provider the override is logged and dropped, and the caller gets no return value
    // to show it.
    void VozoroStreamingClient::OverrideEndpoint(const Aws::String& in_endpoint)
    {
        if (!m_endpointProvider)
        {
            AWS_LOGSTREAM_FATAL(WireNames::VOZORO_SIGNING_NAME, Aws::Endpoint::NULL_ENDPOINT_PROVIDER);
            AWS_LOGSTREAM_FLUSH();
            return;
        }
        m_endpointProvider->OverrideEndpoint(in_endpoint);
    }

    // The queued work holds a raw pointer to this client, so the client must outlive it, even if
    // the caller drops the future.
    Model::GetQueryResultsStreamOutcomeCallable VozoroStreamingClient::GetQueryResultsStreamCallable(
        const Model::GetQueryResultsStreamRequest& in_request) const
    {
        const Model::GetQueryResultsStreamRequest request(in_request);
        // A packaged_task can be moved but not copied; holding it in a shared_ptr makes the
        // submitted lambda copyable. It also carries an exception from the call into the future.
        auto task = std::make_shared<std::packaged_task<Model::GetQueryResultsStreamOutcome()>>(
            [this, request]() { return GetQueryResultsStream(request); });
        // Taken before submission, so the future is ready to return however soon the task runs.
        Model::GetQueryResultsStreamOutcomeCallable future = task->get_future();
        m_executor->Submit([task]() { (*task)(); });
        return future;
    }

    // The handler runs inside the submitted task, after the blocking call ends, and receives
    // failures as an outcome too. The client must stay alive until it returns.
    void VozoroStreamingClient::GetQueryResultsStreamAsync(
        const Model::GetQueryResultsStreamRequest& in_request,
        const GetQueryResultsStreamResponseReceivedHandler& in_handler,
        const std::shared_ptr<const Client::AsyncCallerContext>& in_context) const
    {
        // Copied because the caller's request may be gone by the time the task runs.
        const Model::GetQueryResultsStreamRequest request(in_request);
        m_executor->Submit([this, request, in_handler, in_context]() {
            in_handler(this, request, GetQueryResultsStream(request), in_context);
        });
    }

    // Checks run from cheapest to dearest: provider, required id, endpoint, then the network
    // request. The first failure is returned as an error outcome.
    Model::GetQueryResultsStreamOutcome VozoroStreamingClient::GetQueryResultsStream(
        const Model::GetQueryResultsStreamRequest& in_request) const
    {
        if (!m_endpointProvider)
        {
            // Logged and flushed by the resolution below.
            return VozoroStreamingError(Aws::Endpoint::ResolveOperationEndpoint(m_endpointProvider, OPERATION).GetError());
        }
        // Checked locally, so a request without an id costs no network call. The final false marks
        // the error as not retryable, since repeating the same request would fail again.
        if (!in_request.QueryExecutionIdHasBeenSet())
        {
            AWS_LOGSTREAM_ERROR(OPERATION, MISSING_ID_LOG);
            return VozoroStreamingError(Client::AWSError<Client::CoreErrors>(
                Client::CoreErrors::MISSING_PARAMETER, MISSING_ID_NAME, MISSING_ID_MESSAGE, false));
        }
        const Aws::Endpoint::ResolveEndpointOutcome endpoint =
            Aws::Endpoint::ResolveOperationEndpoint(m_endpointProvider, OPERATION);
        if (!endpoint.IsSuccess())
        {
            return VozoroStreamingError(endpoint.GetError());
        }
        // The body is left unparsed so that the caller can read the results as a stream instead of
        // having them loaded as JSON.
        Client::StreamOutcome outcome =
            MakeRequestWithUnparsedResponse(Http::URI(endpoint.GetResult().GetURL()), in_request,
                                            Http::HttpMethod::HTTP_GET, Auth::SIGV4_SIGNER);
        if (!outcome.IsSuccess())
        {
            return VozoroStreamingError(outcome.GetError());
        }
        // The stream has a single owner, so it is moved out of outcome, which is why outcome is
        // not const.
        return Model::GetQueryResultsStreamResult(std::move(outcome.GetResult()));
    }
}
}
