#include <aws/vozorostreaming/VozoroStreamingClient.h>

#include <aws/core/Region.h>
#include <aws/core/WireNames.h>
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

    VozoroStreamingClient::VozoroStreamingClient(
        const std::shared_ptr<Auth::AWSCredentialsProvider>& in_credentialsProvider,
        const Client::ClientConfiguration& in_configuration)
        : AWSJsonClient(in_configuration,
                        std::make_shared<Client::AWSAuthV4Signer>(in_credentialsProvider,
                                                                  WireNames::VOZORO_SIGNING_NAME,
                                                                  Region::ComputeSignerRegion(in_configuration.region),
                                                                  Client::AWSAuthV4Signer::PayloadSigningPolicy::RequestDependent,
                                                                  true),
                        std::make_shared<Client::VozoroStreamingErrorMarshaller>()),
          m_clientConfiguration(in_configuration),
          m_executor(in_configuration.executor),
          m_endpointProvider(std::make_shared<Endpoint::VozoroStreamingEndpointProvider>())
    {
        init(m_clientConfiguration);
    }

    VozoroStreamingClient::~VozoroStreamingClient() = default;

    void VozoroStreamingClient::init(const Client::ClientConfiguration& in_configuration)
    {
        SetServiceClientName(SERVICE_CLIENT_NAME);
        if (!m_endpointProvider)
        {
            AWS_LOGSTREAM_FATAL(WireNames::VOZORO_SIGNING_NAME, Aws::Endpoint::NULL_ENDPOINT_PROVIDER);
            AWS_LOGSTREAM_FLUSH();
            return;
        }
        m_endpointProvider->InitBuiltInParameters(in_configuration);
    }

    Model::GetQueryResultsStreamOutcome VozoroStreamingClient::GetQueryResultsStream(
        const Model::GetQueryResultsStreamRequest& in_request) const
    {
        if (m_endpointProvider && !in_request.QueryExecutionIdHasBeenSet())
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
        Client::StreamOutcome outcome =
            MakeRequestWithUnparsedResponse(Http::URI(endpoint.GetResult().GetURL()), in_request,
                                            Http::HttpMethod::HTTP_GET, Auth::SIGV4_SIGNER);
        if (!outcome.IsSuccess())
        {
            return VozoroStreamingError(outcome.GetError());
        }
        return Model::GetQueryResultsStreamResult(std::move(outcome.GetResult()));
    }
}
}
