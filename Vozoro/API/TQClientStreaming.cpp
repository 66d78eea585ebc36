// Reading a finished query's rows from the streaming-results service.

#include "Vozoro/TQClient.h"

#include <aws/vozorostreaming/VozoroStreamingClient.h>
#include <aws/vozorostreaming/model/GetQueryResultsStreamRequest.h>

#include <algorithm>
#include <chrono>

#include "Support/ILogger.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/VozoroSettings.h"

namespace StreamModel = Aws::VozoroStreaming::Model;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* STREAM_SDK_COMPONENT = "Aws::VozoroStreaming";
        constexpr const char* STREAM_SDK_CLASS = "VozoroStreamingClient";
    }

    StreamModel::GetQueryResultsStreamOutcome& TQClient::FetchStreamResults(TQExecutionContext& io_context,
                                                                      StreamModel::GetQueryResultsStreamOutcome& io_outcome,
                                                                      const Aws::IOStreamFactory* in_bodyFactory)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "FetchStreamResults");
        CheckCancelFlag(io_context);

        StreamModel::GetQueryResultsStreamRequest request;
        // Sent even when empty: the service refuses it, visibly.
        request.SetQueryExecutionId(io_context.m_queryExecutionId);
        // No page cap here: one response carries a whole block.
        request.SetMaxResults(m_settings.m_rowsToFetchPerBlock);
        if (nullptr != in_bodyFactory)
        {
            request.SetResponseStreamFactory(*in_bodyFactory);
        }
        // A cancel ends an answer that the service is slow to send.
        request.SetCancellation(&io_context.m_cancellation);

        const std::string token = io_context.TakeNextToken();
        DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "FetchStreamResults", "Next page token: %s.",
                  token.c_str());
        if (!token.empty())
        {
            request.SetNextToken(token);
            io_context.NoteTokenAskedWith(token);
        }

        // The client has already retried what it retries; a further attempt
        // follows only for a failure it counts as passing (never for a
        // refusal), and only within the request time-out, as its own do.
        const vireo_int32 attempts = (0 < m_settings.m_streamOpenAttempts) ? m_settings.m_streamOpenAttempts : 1;
        const auto started = std::chrono::steady_clock::now();
        const std::chrono::seconds limit(std::max<vireo_int32>(m_settings.m_requestTimeout, 0));
        for (vireo_int32 attempt = 0; attempt < attempts; ++attempt)
        {
            TRACE_LOG(m_log, STREAM_SDK_COMPONENT, STREAM_SDK_CLASS, "GetQueryResultsStream", "+++++ enter +++++");
            io_outcome = m_streamingClient->GetQueryResultsStream(request);
            TRACE_LOG(m_log, STREAM_SDK_COMPONENT, STREAM_SDK_CLASS, "GetQueryResultsStream", "+++++ exit +++++");
            if (io_outcome.IsSuccess())
            {
                return io_outcome;
            }
            const Aws::VozoroStreaming::VozoroStreamingError& error = io_outcome.GetError();
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "FetchStreamResults",
                      "Stream outcome unsuccessful. [Error Type: %d][RespondCode: %d][Exception Name: %s Msg: %s].",
                      static_cast<int>(error.GetErrorType()), static_cast<int>(error.GetResponseCode()),
                      error.GetExceptionName().c_str(), error.GetMessage().c_str());
            if (!error.ShouldRetry() || io_context.IsCancelled() ||
                ((0 < limit.count()) && (std::chrono::steady_clock::now() - started >= limit)))
            {
                break;
            }
        }
        const Aws::VozoroStreaming::VozoroStreamingError& error = io_outcome.GetError();
        ThrowVozoroClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                               error.GetMessage(), &io_context);
    }
}
}
