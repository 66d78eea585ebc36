// Running one query: start, poll, cancel, and the server-side prepared
// statements.

#include "Vozoro/TQClient.h"

#include <aws/core/client/CallDeadline.h>
#include <aws/core/utils/UUID.h>
#include <aws/vozoro/model/CreatePreparedStatementRequest.h>
#include <aws/vozoro/model/DeletePreparedStatementRequest.h>
#include <aws/vozoro/model/GetQueryExecutionRequest.h>
#include <aws/vozoro/model/StartQueryExecutionRequest.h>
#include <aws/vozoro/model/StopQueryExecutionRequest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "RUR/OperationCanceledException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/vireo_string.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQVozoroClientExt.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;
namespace Model = Aws::Vozoro::Model;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* SDK_COMPONENT = "Aws::Vozoro";
        constexpr const char* SDK_CLASS = "VozoroClient";
        constexpr vireo_uint64 LARGEST_GROWING_INTERVAL = 4294967295u;
        // Failed polls the service marked retryable, tried again in a row.
        constexpr int MAX_POLL_RETRIES = 3;
        constexpr int ENCRYPTION_NOT_SET = 0;
        constexpr int ENCRYPTION_SSE_KMS = 2;
        constexpr int ENCRYPTION_CSE_KMS = 3;

        // The pause between polls after in_interval: in_multiplier times
        // longer, up to in_largest, while it does not overflow.
        vireo_uint64 GrownInterval(vireo_uint64 in_interval, vireo_uint64 in_multiplier, vireo_uint64 in_largest)
        {
            if (LARGEST_GROWING_INTERVAL / in_interval >= in_multiplier)
            {
                return std::min(in_interval * in_multiplier, in_largest);
            }
            return in_interval;
        }

        // Null: the client's own wait, which a cancel ends.
        std::atomic<TQClient::PollWait> s_pollWait(nullptr);

        // The service refused the start, and every attempt before it as
        // well: nothing started. An attempt without an answer (none
        // came, or it was cut), or with a failure of the service's own, may
        // have started the query, whatever a retry after it was told
        // (throttled, say).
        bool IsRefusal(const Aws::Vozoro::VozoroError& in_error)
        {
            const int code = static_cast<int>(in_error.GetResponseCode());
            return (400 <= code) && (code < 500) && !in_error.IsEarlierAttemptUnsettled();
        }

        // Brackets one call into the SDK client with its trace lines.
        template <typename CALL>
        auto CallSdk(ILogger* in_log, const char* in_operation, CALL in_call) -> decltype(in_call())
        {
            TRACE_LOG(in_log, SDK_COMPONENT, SDK_CLASS, in_operation, "+++++ enter +++++");
            auto outcome = in_call();
            TRACE_LOG(in_log, SDK_COMPONENT, SDK_CLASS, in_operation, "+++++ exit +++++");
            return outcome;
        }

        Model::StartQueryExecutionRequest MakeStartRequest(const TQExecutionContext& in_context,
                                                           const std::string& in_catalog,
                                                           const VozoroSettings& in_settings)
        {
            Model::QueryExecutionContext executionContext;
            executionContext.SetDatabase(in_settings.m_schema);
            // The default catalog is the service's to choose.
            if (!IsEqualCI(in_catalog, std::string(DEFAULT_CATALOG_NAME)))
            {
                executionContext.SetCatalog(in_catalog);
            }

            Model::ResultConfiguration resultConfiguration;
            resultConfiguration.SetOutputLocation(in_settings.m_s3OutputLocation);
            const int option = in_settings.m_s3OutputEncOption;
            if (ENCRYPTION_NOT_SET != option)
            {
                Model::EncryptionConfiguration encryption;
                encryption.SetEncryptionOption(static_cast<Model::EncryptionOption>(option));
                if ((ENCRYPTION_SSE_KMS == option) || (ENCRYPTION_CSE_KMS == option))
                {
                    encryption.SetKmsKey(in_settings.m_s3OutputEncKmsKey);
                }
                resultConfiguration.SetEncryptionConfiguration(encryption);
            }

            Model::ResultReuseByAgeConfiguration byAge;
            byAge.SetEnabled(in_settings.m_enableResultReuse);
            byAge.SetMaxAgeInMinutes(in_settings.m_reusedResultMaxAgeInMinutes);
            Model::ResultReuseConfiguration reuse;
            reuse.SetResultReuseByAgeConfiguration(byAge);

            Model::StartQueryExecutionRequest request;
            request.SetQueryString(in_context.m_query);
            request.SetClientRequestToken(Aws::Utils::UUID::PseudoRandomUUID());
            request.SetQueryExecutionContext(executionContext);
            request.SetResultConfiguration(resultConfiguration);
            if (!in_settings.m_workgroup.empty())
            {
                request.SetWorkGroup(in_settings.m_workgroup);
            }
            request.SetResultReuseConfiguration(reuse);
            return request;
        }

        // What keeps a status answer from telling the query's state; empty
        // when it tells one. The answer is the service's whole word on the
        // query: read as "still running" it would be polled for ever.
        std::string UnreadableState(const Model::GetQueryExecutionResult& in_answer)
        {
            if (!in_answer.QueryExecutionHasBeenSet())
            {
                return "the answer holds no QueryExecution object";
            }
            const Model::QueryExecution& execution = in_answer.GetQueryExecution();
            if (!execution.StatusHasBeenSet())
            {
                return "its QueryExecution holds no Status object";
            }
            const Model::QueryExecutionStatus& status = execution.GetStatus();
            if (!status.StateHasBeenSet())
            {
                return "its Status holds no State text";
            }
            if (Model::QueryExecutionState::NOT_SET == status.GetState())
            {
                return "its State \"" + TQResultSetBuffer::QuotedPrefix(status.GetStateName()) +
                       "\" is none of QUEUED, RUNNING, SUCCEEDED, FAILED and CANCELLED";
            }
            return std::string();
        }

        // The failure of a stop that no connection carried in time: the
        // service never heard of it and runs the query on.
        std::string NoConnectionText(vireo_int32 in_seconds)
        {
            return "The stop request found none of the MaxConnections connections to the service free within " +
                   std::to_string(in_seconds) + " s; the query may still run.";
        }

        // Asks the service to stop in_id, outside the client lock. The wait
        // for one of the MaxConnections connections ends after in_waitLimit,
        // as does any further attempt; a transfer under way is not cut.
        // out_foundNone: the wait ended so, nothing sent.
        Model::StopQueryExecutionOutcome SendStop(TQVozoroClientExt& io_client, ILogger* in_log, const std::string& in_id,
                                                  std::chrono::seconds in_waitLimit, bool& out_foundNone)
        {
            Model::StopQueryExecutionRequest request;
            request.SetQueryExecutionId(in_id);
            Aws::Http::RequestCancellation waitLimit;
            Aws::Http::RequestCancellation answered;
            request.SetWaitCancellation(&waitLimit);
            const auto limit = std::chrono::steady_clock::now() + in_waitLimit;
            std::thread timer([&waitLimit, &answered, limit] {
                if (!answered.WaitUntil(limit))
                {
                    waitLimit.Cancel();
                }
            });
            const Model::StopQueryExecutionOutcome outcome =
                CallSdk(in_log, "StopQueryExecution", [&] { return io_client.StopQueryExecution(request); });
            answered.Cancel();
            timer.join();
            out_foundNone = !outcome.IsSuccess() && waitLimit.IsCancelled() &&
                            (Aws::Vozoro::VozoroErrors::USER_CANCELLED == outcome.GetError().GetErrorType());
            return outcome;
        }

        // The stop of in_id, which runs in_query, waiting for a free
        // connection no longer than in_waitLimit seconds: true when the
        // service accepted it, else false with why (out_failure).
        bool RequestStop(TQVozoroClientExt& io_client, ILogger* in_log, const std::string& in_id,
                         const std::string& in_query, vireo_int32 in_waitLimit, std::string& out_failure)
        {
            const vireo_int32 seconds = std::max<vireo_int32>(in_waitLimit, 1);
            bool foundNone = false;
            const Model::StopQueryExecutionOutcome outcome =
                SendStop(io_client, in_log, in_id, std::chrono::seconds(seconds), foundNone);
            if (outcome.IsSuccess())
            {
                DEBUG_LOG(in_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CancelQuery", "Successfully cancelled query %s.",
                          in_query.c_str());
                return true;
            }
            out_failure = foundNone ? NoConnectionText(seconds) : outcome.GetError().GetMessage();
            DEBUG_LOG(in_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CancelQuery",
                      "Error occurred while trying to cancel query %s. Error message: %s", in_query.c_str(),
                      out_failure.c_str());
            return false;
        }

        // Under the client lock: one accepted stop is enough for the service
        // to end the query.
        void NoteStopReply(TQExecutionContext& io_context, bool in_isAccepted, const std::string& in_failure)
        {
            if (in_isAccepted)
            {
                io_context.m_stopReply = TQExecutionContext::STOP_ACCEPTED;
            }
            else if (TQExecutionContext::STOP_ACCEPTED != io_context.m_stopReply)
            {
                io_context.m_stopReply = TQExecutionContext::STOP_FAILED;
                io_context.m_stopFailure = in_failure;
            }
        }

        // What SQLCancel answers for a stop the service did not take.
        [[noreturn]] void ThrowStopFailed(const std::string& in_failure, const std::string& in_id)
        {
            throw ErrorException(DIAG_SERVER_DECLINED_CANCEL, TQ_MESSAGE_COMPONENT,
                                 vireo_wstring(L"TQVozoroClientError"),
                                 std::vector<vireo_wstring>{ vireo_wstring(
                                     in_failure + " [Execution ID: " + in_id + "]", ENC_UTF8) });
        }
    }

    void TQClient::SetPollWait(PollWait in_wait)
    {
        s_pollWait.store(in_wait);
    }

    void TQClient::WaitBeforeNextPoll(TQExecutionContext& io_context, vireo_uint64 in_milliseconds)
    {
        // The connect's own query waits no longer than the connect may.
        const long connectLeft = m_settings.m_connectDeadline ? m_settings.m_connectDeadline->RemainingMs() : -1;
        if (0 <= connectLeft)
        {
            in_milliseconds = std::min(in_milliseconds, static_cast<vireo_uint64>(connectLeft));
        }
        if (IsCancelledDuring(io_context, in_milliseconds))
        {
            ThrowQueryCancelledAfterStop(io_context);
        }
    }

    bool TQClient::IsCancelledDuring(TQExecutionContext& io_context, vireo_uint64 in_milliseconds)
    {
        const PollWait replaced = s_pollWait.load();
        if (nullptr != replaced)
        {
            CheckCancelFlag(io_context);
            replaced(in_milliseconds);
            return false;
        }
        // The whole 64-bit wait: a microsecond count would overflow above
        // 4294967 ms. Only this query's cancel ends it early.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(in_milliseconds);
        return io_context.m_cancellation.WaitUntil(deadline);
    }

    vireo_uint64 TQClient::GetEmptyPagePause(vireo_uint32 in_emptyPages) const
    {
        if (in_emptyPages < 2)
        {
            return 0;
        }
        const vireo_uint64 multiplier = m_settings.m_queryExecutionPollingIntervalMultiplier;
        const vireo_uint64 largest = m_settings.m_maxQueryExecutionPollingInterval;
        vireo_uint64 pause = m_settings.m_minQueryExecutionPollingInterval;
        for (vireo_uint32 page = 2; page < in_emptyPages; ++page)
        {
            const vireo_uint64 grown = GrownInterval(pause, multiplier, largest);
            if (grown == pause)
            {
                break;
            }
            pause = grown;
        }
        return pause;
    }

    void TQClient::PauseAfterEmptyPages(TQExecutionContext& io_context, vireo_uint32 in_emptyPages)
    {
        const vireo_uint64 pause = GetEmptyPagePause(in_emptyPages);
        // Rows were read: a cancel now ends the reading, not a running query.
        if ((0 < pause) && IsCancelledDuring(io_context, pause))
        {
            ThrowQueryCancelled(io_context);
        }
        CheckCancelFlag(io_context);
    }

    void TQClient::ExecuteQuery(TQExecutionContext& io_context, const std::string& in_catalog)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "ExecuteQuery");
        Model::StartQueryExecutionRequest request = MakeStartRequest(io_context, in_catalog, m_settings);
        // A cancel ends the start's wait for one of the MaxConnections
        // connections, nothing of it sent, but never the start in flight,
        // whose answer names the query that the cancel must stop. A cancel
        // that already stands is met as one during the flight is: the start
        // goes out and its query is stopped once its id is known.
        if (!io_context.IsCancelled())
        {
            request.SetWaitCancellation(&io_context.m_cancellation);
        }
        {
            // The context may hold the id of its previous query until the
            // service issues this one's.
            CriticalSectionLock lock(m_criticalSection);
            io_context.m_queryExecutionId.clear();
            io_context.m_stopReply = TQExecutionContext::STOP_NOT_SENT;
            io_context.m_stopFailure.clear();
        }
        io_context.ForgetTokensAskedWith();
        // From here on the query may run, until the service says otherwise.
        io_context.m_reach = TQExecutionContext::REACH_UNKNOWN;
        // Outside the client lock: a start that waits for a free connection
        // must hold no cancel back, of this query or of another.
        const Model::StartQueryExecutionOutcome outcome =
            CallSdk(m_log, "StartQueryExecution", [&] { return m_vozoroClient->StartQueryExecution(request); });
        if (!outcome.IsSuccess())
        {
            const Aws::Vozoro::VozoroError& error = outcome.GetError();
            if (IsRefusal(error))
            {
                io_context.m_reach = TQExecutionContext::REACH_NOTHING_RAN;
            }
            if (io_context.IsCancelled())
            {
                // The cancel ended the wait or the attempts: no query started
                // that the client knows of. An attempt before it may have
                // reached the service unanswered, so what it did stays
                // unknown.
                ThrowQueryCancelledAfterStop(io_context);
            }
            ThrowVozoroClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                                   error.GetMessage(), &io_context);
        }
        bool stopsHere = false;
        {
            // The id and the cancel flag are read together under the client
            // lock, as a cancel sets the one and reads the other: a cancel
            // that found no id is stopped here, one that came after stops
            // the query itself, so the query is stopped once.
            CriticalSectionLock lock(m_criticalSection);
            io_context.m_queryExecutionId = outcome.GetResult().GetQueryExecutionId();
            stopsHere = io_context.IsCancelled();
        }
        if (stopsHere)
        {
            // Outside the lock, as a cancel's stop. The polling ends by the
            // flag, and says how the service took the stop: a stop it
            // refused or never answered leaves the query running, which the
            // call must say, as the cancel that returned before could not.
            std::string failure;
            const bool isAccepted = RequestStop(*m_vozoroClient, m_log, io_context.m_queryExecutionId,
                                                io_context.m_query, m_settings.m_requestTimeout, failure);
            CriticalSectionLock lock(m_criticalSection);
            NoteStopReply(io_context, isAccepted, failure);
        }
        PollQuery(io_context);
    }

    void TQClient::PollQuery(TQExecutionContext& io_context)
    {
        Model::GetQueryExecutionRequest request;
        request.SetQueryExecutionId(io_context.m_queryExecutionId);
        // A cancel cuts a poll that the service is slow to answer.
        request.SetCancellation(&io_context.m_cancellation);
        const vireo_uint64 multiplier = m_settings.m_queryExecutionPollingIntervalMultiplier;
        const vireo_uint64 largest = m_settings.m_maxQueryExecutionPollingInterval;
        vireo_uint64 interval = m_settings.m_minQueryExecutionPollingInterval;
        int retries = 0;
        const std::chrono::seconds requestTimeout(std::max<vireo_int32>(m_settings.m_requestTimeout, 0));
        for (;;)
        {
            const auto polled = std::chrono::steady_clock::now();
            const Model::GetQueryExecutionOutcome outcome = CallSdk(
                m_log, "GetQueryExecution", [&] { return m_vozoroClient->GetQueryExecution(request); });
            if (!outcome.IsSuccess())
            {
                if (io_context.IsCancelled())
                {
                    // The cancel cut the poll short.
                    ThrowQueryCancelledAfterStop(io_context);
                }
                const Aws::Vozoro::VozoroError& error = outcome.GetError();
                // A poll that took the request time-out was retried by the
                // client as long as it retries: once more would double the
                // wait for a service that answers too slowly.
                const bool isSpent = (0 < requestTimeout.count()) &&
                                     (std::chrono::steady_clock::now() - polled >= requestTimeout);
                if (!error.ShouldRetry() || isSpent || (MAX_POLL_RETRIES <= retries))
                {
                    ThrowVozoroClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                                           error.GetMessage(), &io_context);
                }
                ++retries;
            }
            else
            {
                retries = 0;
                const std::string unreadable = UnreadableState(outcome.GetResult());
                if (!unreadable.empty())
                {
                    throw ErrorException(DIAG_GENERAL_ERROR, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQUnreadableStatus"),
                                         std::vector<vireo_wstring>{ vireo_wstring(io_context.m_queryExecutionId, ENC_UTF8),
                                                                     vireo_wstring(unreadable, ENC_UTF8) });
                }
                const Model::QueryExecution& execution = outcome.GetResult().GetQueryExecution();
                if (execution.GetStatistics().GetResultReuseInformation().GetReusedPreviousResult())
                {
                    TRACE_LOG(m_log, SDK_COMPONENT, SDK_CLASS, "GetReusedPreviousResult",
                              "The result of a previous query was reused");
                }
                switch (execution.GetStatus().GetState())
                {
                    case Model::QueryExecutionState::FAILED:
                    {
                        io_context.m_reach = TQExecutionContext::REACH_NOTHING_RAN;
                        const std::string& reason = execution.GetStatus().GetStateChangeReason();
                        const std::string text = "Error Message: " + reason + " [Execution ID: " +
                                                 io_context.m_queryExecutionId + "]";
                        throw ErrorException(IsSyntaxError(reason)
                                                 ? DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION
                                                 : DIAG_GENERAL_ERROR,
                                             TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQVozoroClientError"),
                                             std::vector<vireo_wstring>{ vireo_wstring(text, ENC_UTF8) });
                    }
                    case Model::QueryExecutionState::CANCELLED:
                        ThrowQueryCancelled(io_context);
                    case Model::QueryExecutionState::SUCCEEDED:
                        io_context.m_reach = TQExecutionContext::REACH_SUCCEEDED;
                        return;
                    default:
                        // QUEUED or RUNNING: any other state was refused above.
                        break;
                }
            }
            // A service that keeps running a stopped query must not hold the
            // caller, nor may a long interval hold a cancel back.
            WaitBeforeNextPoll(io_context, interval);
            interval = GrownInterval(interval, multiplier, largest);
        }
    }

    void TQClient::ThrowQueryCancelled(const TQExecutionContext& in_context)
    {
        // A catalog call of Glue or the metadata API runs no query to name.
        if (in_context.m_query.empty())
        {
            throw RUR::OperationCanceledException(ODBC_ERROR, vireo_wstring(L"OperationCanceled"));
        }
        throw RUR::OperationCanceledException(TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQQueryCancel"),
                                              { vireo_wstring(in_context.m_query, ENC_UTF8) });
    }

    void TQClient::ThrowQueryCancelledAfterStop(const TQExecutionContext& in_context)
    {
        TQExecutionContext::StopReply reply = TQExecutionContext::STOP_NOT_SENT;
        std::string failure;
        {
            // A cancel that set the flag has counted its stop by now.
            CriticalSectionLock lock(m_criticalSection);
            while (0 < m_stopsInFlight.count(&in_context))
            {
                m_criticalSection.Wait();
            }
            reply = in_context.m_stopReply;
            failure = in_context.m_stopFailure;
        }
        switch (reply)
        {
            case TQExecutionContext::STOP_NOT_SENT:
                // No id came: no query started that a stop could name.
                ThrowQueryCancelled(in_context);
            case TQExecutionContext::STOP_FAILED:
                ThrowCancelUnconfirmed(in_context, "its stop failed: " + failure);
            case TQExecutionContext::STOP_ACCEPTED:
                break;
        }
        // An accepted stop is the service's to carry out: cancelled is what
        // it reports, once, without a cancel to cut the asking short.
        Model::GetQueryExecutionRequest request;
        request.SetQueryExecutionId(in_context.m_queryExecutionId);
        const Model::GetQueryExecutionOutcome outcome =
            CallSdk(m_log, "GetQueryExecution", [&] { return m_vozoroClient->GetQueryExecution(request); });
        if (!outcome.IsSuccess())
        {
            ThrowCancelUnconfirmed(in_context, "the service accepted its stop, and then answered no state: " +
                                                   outcome.GetError().GetMessage());
        }
        const Model::QueryExecutionStatus& status = outcome.GetResult().GetQueryExecution().GetStatus();
        if (Model::QueryExecutionState::CANCELLED == status.GetState())
        {
            ThrowQueryCancelled(in_context);
        }
        ThrowCancelUnconfirmed(in_context, "the service accepted its stop, and then reported the query " +
                                               (status.StateHasBeenSet()
                                                    ? TQResultSetBuffer::QuotedPrefix(status.GetStateName())
                                                    : std::string("in no state")));
    }

    void TQClient::ThrowCancelUnconfirmed(const TQExecutionContext& in_context, const std::string& in_reason)
    {
        throw RUR::OperationCanceledException(
            TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQQueryCancelUnconfirmed"),
            { vireo_wstring(in_context.m_query, ENC_UTF8), vireo_wstring(in_context.m_queryExecutionId, ENC_UTF8),
              vireo_wstring(in_reason, ENC_UTF8) });
    }

    void TQClient::CancelQuery(TQExecutionContext& io_context)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CancelQuery");
        std::string id;
        std::string query;
        {
            // Only the flag, the id and the count of stops under the lock:
            // a stop that waits for a free connection must hold no other
            // cancel back, nor a start storing its id.
            CriticalSectionLock lock(m_criticalSection);
            // Before the stop request: the query's poll wait and its requests
            // in flight end now, and their calls end once the stop has its
            // answer.
            io_context.m_cancellation.Cancel();
            id = io_context.m_queryExecutionId;
            query = io_context.m_query;
            if (id.empty())
            {
                // The start in flight, if any, stops its query once its id
                // comes.
                DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CancelQuery",
                          "No query ID available for query: %s.  Cancel request not sent to server.", query.c_str());
                return;
            }
            ++m_stopsInFlight[&io_context];
        }
        struct StopCount
        {
            ~StopCount()
            {
                CriticalSectionLock lock(m_client.m_criticalSection);
                NoteStopReply(m_context, m_isAccepted, m_failure);
                const auto entry = m_client.m_stopsInFlight.find(&m_context);
                if (0 == --entry->second)
                {
                    m_client.m_stopsInFlight.erase(entry);
                }
                m_client.m_criticalSection.NotifyAll();
            }
            TQClient& m_client;
            TQExecutionContext& m_context;
            bool m_isAccepted = false;
            std::string m_failure = "no answer";
        } count{ *this, io_context };
        count.m_isAccepted = RequestStop(*m_vozoroClient, m_log, id, query, m_settings.m_requestTimeout, count.m_failure);
        if (!count.m_isAccepted)
        {
            ThrowStopFailed(count.m_failure, id);
        }
    }

    void TQClient::CheckCancelFlag(TQExecutionContext& io_context)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckCancelFlag");
        ThrowIfCancelled(io_context);
    }

    void TQClient::ClearCancel(TQExecutionContext& io_context)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "ClearCancel");
        CriticalSectionLock lock(m_criticalSection);
        io_context.m_cancellation.Reset();
    }

    void TQClient::PrepareStatement(const vireo_wstring& in_name, const std::string& in_query)
    {
        m_preparedStatementName = in_name.GetAsUTF8();
        Model::CreatePreparedStatementRequest request;
        request.SetStatementName(m_preparedStatementName);
        request.SetWorkGroup(m_settings.m_workgroup);
        request.SetQueryStatement(in_query);
        const Model::CreatePreparedStatementOutcome outcome = CallSdk(
            m_log, "CreatePreparedStatement", [&] { return m_vozoroClient->CreatePreparedStatement(request); });
        if (!outcome.IsSuccess())
        {
            const Aws::Vozoro::VozoroError& error = outcome.GetError();
            ThrowVozoroClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                                   error.GetMessage(), nullptr);
        }
    }

    void TQClient::DeallocatePrepareStatement(const vireo_wstring& in_name)
    {
        Model::DeletePreparedStatementRequest request;
        request.SetStatementName(in_name.GetAsUTF8());
        request.SetWorkGroup(m_settings.m_workgroup);
        const Model::DeletePreparedStatementOutcome outcome = CallSdk(
            m_log, "DeletePreparedStatement", [&] { return m_vozoroClient->DeletePreparedStatement(request); });
        if (!outcome.IsSuccess())
        {
            const Aws::Vozoro::VozoroError& error = outcome.GetError();
            ThrowVozoroClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                                   error.GetMessage(), nullptr);
        }
    }
}
}
