#include <aws/core/client/AWSClient.h>

#include <aws/core/client/DefaultRetryStrategy.h>
#include <aws/core/http/RequestCancellation.h>
#include <aws/core/utils/logging/LogMacros.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace Aws
{
namespace Client
{
    namespace
    {
        constexpr const char TAG[] = "AWSClient";

        bool IsSuccessStatus(Http::HttpResponseCode in_code)
        {
            const int status = static_cast<int>(in_code);
            return status >= 200 && status <= 299;
        }

        // A failed attempt that the service answered with a refusal (4xx):
        // it did nothing. One without an answer, or with a failure of the
        // service's own, may have done what it asked.
        bool IsRefusal(const AWSError<CoreErrors>& in_error)
        {
            const int status = static_cast<int>(in_error.GetResponseCode());
            return status >= 400 && status <= 499;
        }

        // The error a call ends with, telling whether an attempt before went
        // unsettled.
        AWSError<CoreErrors> Ending(AWSError<CoreErrors> in_error, bool in_isEarlierAttemptUnsettled)
        {
            in_error.SetEarlierAttemptUnsettled(in_isEarlierAttemptUnsettled);
            return in_error;
        }

        // No attempt fits before the deadline any more; in_lastFailure is the
        // message of the attempt before, if there was one.
        AWSError<CoreErrors> DeadlineError(const Aws::String& in_lastFailure)
        {
            AWSError<CoreErrors> error(CoreErrors::REQUEST_TIMEOUT, "",
                                       in_lastFailure.empty()
                                           ? Aws::String("The call's time limit ran out before it was sent")
                                           : "The call's time limit ran out; the last attempt failed: " +
                                                 in_lastFailure,
                                       false);
            error.SetResponseCode(Http::HttpResponseCode::REQUEST_NOT_MADE);
            return error;
        }
    }

    AWSClient::AWSClient(const ClientConfiguration& in_configuration, const std::shared_ptr<AWSAuthV4Signer>& in_signer,
                         const std::shared_ptr<AWSErrorMarshaller>& in_errorMarshaller)
        : m_userAgent(in_configuration.userAgent),
          m_httpClient(Http::CreateHttpClient(in_configuration)),
          m_signer(in_signer),
          m_errorMarshaller(in_errorMarshaller ? in_errorMarshaller : std::make_shared<JsonErrorMarshaller>()),
          m_retryStrategy(in_configuration.retryStrategy ? in_configuration.retryStrategy
                                                         : std::make_shared<DefaultRetryStrategy>()),
          m_retryTimeLimitMs(in_configuration.requestTimeoutMs > 0 ? in_configuration.requestTimeoutMs : 0),
          m_deadline(in_configuration.deadline)
    {
    }

    std::shared_ptr<Http::HttpRequest> AWSClient::BuildHttpRequest(const Http::URI& in_uri,
                                                                   const VoririSerializableWebServiceRequest& in_request,
                                                                   Http::HttpMethod in_method) const
    {
        auto request = Http::CreateHttpRequest(in_uri, in_method, in_request.GetResponseStreamFactory());
        request->SetCancellation(in_request.GetCancellation());
        request->SetWaitCancellation(in_request.GetWaitCancellation());
        in_request.AddQueryStringParameters(request->GetUri());
        for (const auto& header : in_request.GetHeaders())
        {
            request->SetHeaderValue(header.first, header.second);
        }
        const Aws::String payload = in_request.SerializePayload();
        if (in_method != Http::HttpMethod::HTTP_GET || !payload.empty())
        {
            request->AddContentBody(std::make_shared<Aws::StringStream>(payload));
            request->SetHeaderValue("content-length", std::to_string(payload.size()));
        }
        return request;
    }

    HttpResponseOutcome AWSClient::AttemptExhaustively(const Aws::String& in_endpoint,
                                                       const VoririSerializableWebServiceRequest& in_request,
                                                       Http::HttpMethod in_method, const char* in_signerName,
                                                       const char* in_signerRegionOverride,
                                                       const char* in_signerServiceNameOverride) const
    {
        return AttemptExhaustively(Http::URI(in_endpoint), in_request, in_method, in_signerName,
                                   in_signerRegionOverride, in_signerServiceNameOverride);
    }

    HttpResponseOutcome AWSClient::AttemptExhaustively(const Http::URI& in_uri,
                                                       const VoririSerializableWebServiceRequest& in_request,
                                                       Http::HttpMethod in_method, const char*,
                                                       const char* in_signerRegionOverride,
                                                       const char* in_signerServiceNameOverride) const
    {
        const char* operation = in_request.GetServiceRequestName();
        const auto started = std::chrono::steady_clock::now();
        bool isEarlierAttemptUnsettled = false;
        for (long retries = 0;; ++retries)
        {
            if (m_deadline && m_deadline->HasPassed())
            {
                AWS_LOGSTREAM_ERROR(TAG, m_serviceClientName << " " << operation << ": no time left to send it");
                return Ending(DeadlineError(""), isEarlierAttemptUnsettled);
            }
            // Built anew each time: a retry sends the whole body again, signed
            // with a fresh date.
            const auto request = BuildHttpRequest(in_uri, in_request, in_method);
            AWS_LOGSTREAM_DEBUG(TAG, m_serviceClientName << " " << operation << ": attempt " << retries + 1);
            if (m_signer && !m_signer->SignRequest(*request, in_signerRegionOverride, in_signerServiceNameOverride))
            {
                AWSError<CoreErrors> error(CoreErrors::CLIENT_SIGNING_FAILURE, "", "Request signing failed", false);
                AWS_LOGSTREAM_ERROR(TAG, m_serviceClientName << " " << operation << ": signing failed");
                return Ending(error, isEarlierAttemptUnsettled);
            }
            const auto response = m_httpClient->MakeRequest(request);
            if (!response->HasClientError() && IsSuccessStatus(response->GetResponseCode()))
            {
                return response;
            }
            const AWSError<CoreErrors> error = BuildAWSError(response);
            // A cancelled request is over, whatever its last attempt met.
            Http::RequestCancellation* const cancellation = in_request.GetAttemptsCancellation();
            const bool retry = ((cancellation == nullptr) || !cancellation->IsCancelled()) &&
                               m_retryStrategy->ShouldRetry(error, retries);
            AWS_LOGSTREAM_DEBUG(TAG, m_serviceClientName << " " << operation << ": "
                                                         << static_cast<int>(error.GetResponseCode()) << " "
                                                         << error.GetExceptionName() << " (type "
                                                         << static_cast<int>(error.GetErrorType()) << "), "
                                                         << (retry ? "retrying" : "not retrying"));
            if (!retry)
            {
                AWS_LOGSTREAM_ERROR(TAG, m_serviceClientName << " " << operation << " failed: "
                                                             << error.GetExceptionName() << " " << error.GetMessage());
                return Ending(error, isEarlierAttemptUnsettled);
            }
            const long delay = m_retryStrategy->CalculateDelayBeforeNextRetry(error, retries);
            const long left = m_deadline ? m_deadline->RemainingMs() : -1;
            if (0 <= left && delay >= left)
            {
                AWS_LOGSTREAM_ERROR(TAG, m_serviceClientName << " " << operation << ": no time left for a retry after "
                                                             << error.GetExceptionName() << " " << error.GetMessage());
                // The limit ran out for whoever reads the deadline after this
                // answer, though the clock may not have reached it yet.
                m_deadline->MarkRunOut();
                return Ending(DeadlineError(error.GetMessage()), isEarlierAttemptUnsettled || !IsRefusal(error));
            }
            if (m_retryTimeLimitMs > 0)
            {
                const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now() - started)
                                       .count();
                if (spent >= m_retryTimeLimitMs - std::min(delay, m_retryTimeLimitMs))
                {
                    AWS_LOGSTREAM_ERROR(TAG, m_serviceClientName << " " << operation << " failed after " << spent
                                                                 << " ms of attempts: " << error.GetExceptionName()
                                                                 << " " << error.GetMessage());
                    return Ending(error, isEarlierAttemptUnsettled);
                }
            }
            isEarlierAttemptUnsettled = isEarlierAttemptUnsettled || !IsRefusal(error);
            if (delay > 0)
            {
                if (cancellation == nullptr)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                }
                else
                {
                    // A cancel ends the pause; the attempt after it sends nothing.
                    cancellation->WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(delay));
                }
            }
        }
    }

    AWSError<CoreErrors> AWSClient::BuildAWSError(const std::shared_ptr<Http::HttpResponse>& in_response) const
    {
        if (in_response->HasClientError())
        {
            const CoreErrors type = in_response->GetClientErrorType();
            // A cancel is over, and a request the writer refused to send
            // would be refused again.
            const bool retryable = (CoreErrors::USER_CANCELLED != type) && (CoreErrors::INVALID_PARAMETER_VALUE != type);
            AWSError<CoreErrors> error(type, "", in_response->GetClientErrorMessage(), retryable);
            error.SetResponseCode(Http::HttpResponseCode::REQUEST_NOT_MADE);
            return error;
        }
        return m_errorMarshaller->Marshall(*in_response);
    }

    StreamOutcome AWSClient::MakeRequestWithUnparsedResponse(const Http::URI& in_uri,
                                                             const VoririSerializableWebServiceRequest& in_request,
                                                             Http::HttpMethod in_method, const char* in_signerName,
                                                             const char* in_signerRegionOverride,
                                                             const char* in_signerServiceNameOverride) const
    {
        HttpResponseOutcome outcome = AttemptExhaustively(in_uri, in_request, in_method, in_signerName,
                                                          in_signerRegionOverride, in_signerServiceNameOverride);
        if (!outcome.IsSuccess())
        {
            return StreamOutcome(AWSError<CoreErrors>(outcome.GetError()));
        }
        const auto& response = outcome.GetResult();
        return StreamOutcome(VoririWebServiceResult<Utils::Stream::ResponseStream>(
            Utils::Stream::ResponseStream(response->TakeResponseBody()), response->GetHeaders(),
            response->GetResponseCode()));
    }

    JsonOutcome AWSJsonClient::MakeRequest(const Http::URI& in_uri, const VoririSerializableWebServiceRequest& in_request,
                                           Http::HttpMethod in_method, const char* in_signerName,
                                           const char* in_signerRegionOverride,
                                           const char* in_signerServiceNameOverride) const
    {
        HttpResponseOutcome outcome = AttemptExhaustively(in_uri, in_request, in_method, in_signerName,
                                                          in_signerRegionOverride, in_signerServiceNameOverride);
        if (!outcome.IsSuccess())
        {
            return JsonOutcome(AWSError<CoreErrors>(outcome.GetError()));
        }
        const auto& response = outcome.GetResult();
        Aws::IOStream& body = response->GetResponseBody();
        Utils::Json::JsonValue payload;
        if (body.peek() != std::char_traits<char>::eof())
        {
            payload = Utils::Json::JsonValue(body);
            if (!payload.WasParseSuccessful())
            {
                AWSError<CoreErrors> error(CoreErrors::UNKNOWN, "", "Failed to parse the response: " +
                                                                        payload.GetErrorMessage(), false);
                error.SetResponseCode(response->GetResponseCode());
                error.SetResponseHeaders(response->GetHeaders());
                return JsonOutcome(std::move(error));
            }
        }
        return JsonOutcome(VoririWebServiceResult<Utils::Json::JsonValue>(std::move(payload), response->GetHeaders(),
                                                                        response->GetResponseCode()));
    }
}
}
