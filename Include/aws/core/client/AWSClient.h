#pragma once

#include <aws/core/auth/AWSAuthSigner.h>
#include <aws/core/client/AWSError.h>
#include <aws/core/client/AWSErrorMarshaller.h>
#include <aws/core/client/CallDeadline.h>
#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/client/VoririSerializableWebServiceRequest.h>
#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/endpoint/OperationEndpoint.h>
#include <aws/core/http/HttpClient.h>
#include <aws/core/utils/Outcome.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/stream/ResponseStream.h>

#include <memory>

namespace Aws
{
namespace Client
{
    class RetryStrategy;

    // Caller data handed back with an asynchronous call's answer.
    class AsyncCallerContext
    {
    public:
        AsyncCallerContext() = default;
        explicit AsyncCallerContext(const Aws::String& in_uuid) : m_uuid(in_uuid) {}
        virtual ~AsyncCallerContext() = default;
        const Aws::String& GetUUID() const { return m_uuid; }
        void SetUUID(const Aws::String& in_uuid) { m_uuid = in_uuid; }

    private:
        Aws::String m_uuid;
    };

    using HttpResponseOutcome = Utils::Outcome<std::shared_ptr<Http::HttpResponse>, AWSError<CoreErrors>>;
    using StreamOutcome = Utils::Outcome<VoririWebServiceResult<Utils::Stream::ResponseStream>, AWSError<CoreErrors>>;
    using JsonOutcome = Utils::Outcome<VoririWebServiceResult<Utils::Json::JsonValue>, AWSError<CoreErrors>>;

    // Sends request models: each attempt builds, signs and sends a fresh HTTP
    // request; failures are retried as the configuration's strategy says, but
    // no retry starts once the configuration's request time-out has passed
    // since the first attempt, so that a silent service costs one time-out, not
    // one per attempt. While the configuration's deadline is armed, no attempt
    // starts or lasts past it and no retry waits beyond it: the call then ends
    // with REQUEST_TIMEOUT, not retryable. Safe to call from several threads
    // at once.
    class AWSClient
    {
    public:
        AWSClient(const ClientConfiguration& in_configuration, const std::shared_ptr<AWSAuthV4Signer>& in_signer,
                  const std::shared_ptr<AWSErrorMarshaller>& in_errorMarshaller);
        virtual ~AWSClient() = default;

        // Names the client in its log lines.
        void SetServiceClientName(const Aws::String& in_name) { m_serviceClientName = in_name; }
        const Aws::String& GetServiceClientName() const { return m_serviceClientName; }

    protected:
        // The raw response of the first success (body unread), or the last error.
        HttpResponseOutcome AttemptExhaustively(const Http::URI& in_uri,
                                                const VoririSerializableWebServiceRequest& in_request,
                                                Http::HttpMethod in_method, const char* in_signerName,
                                                const char* in_signerRegionOverride = nullptr,
                                                const char* in_signerServiceNameOverride = nullptr) const;
        HttpResponseOutcome AttemptExhaustively(const Aws::String& in_endpoint,
                                                const VoririSerializableWebServiceRequest& in_request,
                                                Http::HttpMethod in_method, const char* in_signerName,
                                                const char* in_signerRegionOverride = nullptr,
                                                const char* in_signerServiceNameOverride = nullptr) const;

        // The body stream handed over unread.
        StreamOutcome MakeRequestWithUnparsedResponse(const Http::URI& in_uri,
                                                      const VoririSerializableWebServiceRequest& in_request,
                                                      Http::HttpMethod in_method, const char* in_signerName,
                                                      const char* in_signerRegionOverride = nullptr,
                                                      const char* in_signerServiceNameOverride = nullptr) const;

        virtual AWSError<CoreErrors> BuildAWSError(const std::shared_ptr<Http::HttpResponse>& in_response) const;

    private:
        std::shared_ptr<Http::HttpRequest> BuildHttpRequest(const Http::URI& in_uri,
                                                            const VoririSerializableWebServiceRequest& in_request,
                                                            Http::HttpMethod in_method) const;

        Aws::String m_serviceClientName = "AWSClient";
        Aws::String m_userAgent;
        std::shared_ptr<Http::HttpClient> m_httpClient;
        std::shared_ptr<AWSAuthV4Signer> m_signer;
        std::shared_ptr<AWSErrorMarshaller> m_errorMarshaller;
        std::shared_ptr<RetryStrategy> m_retryStrategy;
        // 0: retries are bounded by the strategy alone.
        long m_retryTimeLimitMs;
        std::shared_ptr<CallDeadline> m_deadline;
    };

    // A client of a JSON service: a 2xx body is parsed (an empty body is an
    // empty JSON value).
    class AWSJsonClient : public AWSClient
    {
    public:
        using AWSClient::AWSClient;

    protected:
        JsonOutcome MakeRequest(const Http::URI& in_uri, const VoririSerializableWebServiceRequest& in_request,
                                Http::HttpMethod in_method, const char* in_signerName,
                                const char* in_signerRegionOverride = nullptr,
                                const char* in_signerServiceNameOverride = nullptr) const;

        // One POST operation of a JSON service: the endpoint from the
        // provider (with in_path appended to its path, when given), the body
        // parsed into RESULT, every failure as the service's ERROR.
        template <typename RESULT, typename ERROR, typename PROVIDER>
        Utils::Outcome<RESULT, ERROR> MakeJsonOperation(const std::shared_ptr<PROVIDER>& in_endpointProvider,
                                                        const VoririSerializableWebServiceRequest& in_request,
                                                        const char* in_path = nullptr) const
        {
            const Endpoint::ResolveEndpointOutcome endpoint =
                Endpoint::ResolveOperationEndpoint(in_endpointProvider, in_request.GetServiceRequestName());
            if (!endpoint.IsSuccess())
            {
                return ERROR(endpoint.GetError());
            }
            Http::URI uri(endpoint.GetResult().GetURL());
            if (in_path != nullptr)
            {
                const Aws::String& base = uri.GetPath();
                uri.SetPath((!base.empty() && base.back() == '/' ? base.substr(0, base.size() - 1) : base) + in_path);
            }
            JsonOutcome outcome = MakeRequest(uri, in_request, Http::HttpMethod::HTTP_POST, Auth::SIGV4_SIGNER);
            if (!outcome.IsSuccess())
            {
                return ERROR(outcome.GetError());
            }
            return RESULT(outcome.GetResult());
        }
    };
}
}
