// Reading a finished query's results: its pages and its affected-row count.

#include "Vozoro/TQClient.h"

#include <aws/vozoro/model/GetQueryResultsRequest.h>

#include <aws/core/utils/json/JsonSerializer.h>

#include <charconv>
#include <exception>
#include <limits>
#include <system_error>
#include <vector>

#include "RUR/RURExceptionUtilities.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/IWarningListener.h"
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
        constexpr int MAX_PAGE_ROWS = 1000;
        constexpr const char* COUNT_SDK_COMPONENT = "Aws::Vozoro";
        constexpr const char* COUNT_SDK_CLASS = "VozoroClient";

        // A failure that is no driver error, as "TQUnknownFetchError" with
        // its text. Call only inside a catch block.
        ErrorException CurrentUnknownError()
        {
            try
            {
                throw;
            }
            catch (const std::exception& e)
            {
                return TQResultSetBuffer::MakeUnknownFetchError(e.what());
            }
            catch (...)
            {
                return TQResultSetBuffer::MakeUnknownFetchError("unknown exception");
            }
        }

        // A count of changed rows is a whole number from 0 to what the row
        // count reports; any other is unknown.
        constexpr int UNKNOWN_COUNT = -1;
        constexpr vireo_int64 MAX_REPORTED_COUNT = std::numeric_limits<int>::max();

        int InRange(vireo_int64 in_count, const std::string& in_text, std::string& out_unreadable)
        {
            if ((in_count < 0) || (MAX_REPORTED_COUNT < in_count))
            {
                out_unreadable = in_text;
                return UNKNOWN_COUNT;
            }
            return static_cast<int>(in_count);
        }

        // The streamed road's count header, as the service gave it.
        int ReadHeaderCount(const std::string& in_text, std::string& out_unreadable)
        {
            vireo_int64 count = 0;
            const char* const end = in_text.data() + in_text.size();
            const std::from_chars_result read = std::from_chars(in_text.data(), end, count);
            if ((std::errc() != read.ec) || (end != read.ptr) || in_text.empty())
            {
                out_unreadable = in_text;
                return UNKNOWN_COUNT;
            }
            return InRange(count, in_text, out_unreadable);
        }

        // The UpdateCount of the paged road's page: none (a statement that
        // counts nothing) is unknown, a member that is no whole number in
        // range unknown and named; a page that is no JSON raises.
        int ReadPageCount(const std::string& in_body, const TQExecutionContext& in_context,
                          std::string& out_unreadable)
        {
            const Aws::Utils::Json::JsonValue page(in_body);
            if (!page.WasParseSuccessful())
            {
                throw TQResultSetBuffer::MakeUnreadableAnswerError(
                    "the answer with the count of changed rows is not valid JSON: " +
                        TQResultSetBuffer::QuotedPrefix(in_body),
                    in_context.m_queryExecutionId);
            }
            const Aws::Utils::Json::JsonView view = page.View();
            if (!view.IsObject())
            {
                out_unreadable = in_body;
                return UNKNOWN_COUNT;
            }
            const Aws::Utils::Json::JsonView count = view.GetObject("UpdateCount");
            if (count.IsNull())
            {
                return UNKNOWN_COUNT;
            }
            if (!count.IsIntegerType())
            {
                out_unreadable = count.WriteCompact();
                return UNKNOWN_COUNT;
            }
            return InRange(count.AsInt64(), count.WriteCompact(), out_unreadable);
        }

        Model::GetQueryResultsRequest MakeResultsRequest(TQExecutionContext& io_context, int in_rowsPerBlock)
        {
            Model::GetQueryResultsRequest request;
            request.SetQueryExecutionId(io_context.m_queryExecutionId);
            request.SetMaxResults(TQClient::NonStreamRowsToFetchCorrection(in_rowsPerBlock));
            // A cancel ends a page that the service is slow to send.
            request.SetCancellation(&io_context.m_cancellation);
            return request;
        }
    }

    int TQClient::NonStreamRowsToFetchCorrection(int in_rowsToFetch)
    {
        return (in_rowsToFetch <= MAX_PAGE_ROWS) ? in_rowsToFetch : MAX_PAGE_ROWS;
    }

    void TQClient::FetchRows(TQExecutionContext& io_context, TQResultSetBuffer& io_buffer)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "FetchRows");
        io_buffer.GetFetchError().reset();
        io_buffer.SetNumRows(0);
        io_buffer.SetQueryExecutionId(io_context.m_queryExecutionId);
        if (io_context.m_isDone)
        {
            io_buffer.SetEmptyPage();
            return;
        }
        try
        {
            Model::GetQueryResultsRequest request = MakeResultsRequest(io_context, m_settings.m_rowsToFetchPerBlock);
            const std::string previousToken = io_context.GetNextToken();
            if (!previousToken.empty())
            {
                request.SetNextToken(previousToken);
                io_context.NoteTokenAskedWith(previousToken);
            }
            if (!m_vozoroClient->GetQueryResultsDelayedParsing(request, io_buffer))
            {
                const Aws::Vozoro::VozoroError& error = io_buffer.GetQueryResultOutcomeError();
                ThrowVozoroClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                                       error.GetMessage(), &io_context);
            }
            std::string token;
            io_buffer.GetTokenFromUnparsedResp(token);
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "FetchRows", "NextToken: %s", token.c_str());
            if (!token.empty() && io_context.WasAskedWith(token))
            {
                throw TQResultSetBuffer::MakeRepeatedTokenError(token, io_context.m_queryExecutionId);
            }
            // The flag follows the token: a reader that sees the flag set
            // finds the token empty.
            const bool isLastPage = token.empty();
            io_context.SetNextToken(token);
            if (isLastPage)
            {
                io_context.m_isDone = true;
            }
        }
        catch (const ErrorException& e)
        {
            io_buffer.GetFetchError().reset(new ErrorException(e));
        }
        catch (...)
        {
            io_buffer.GetFetchError().reset(new ErrorException(CurrentUnknownError()));
        }
    }

    void TQClient::CheckAndThrowFetchError(TQResultSetBuffer& io_buffer)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "CheckAndThrowFetchError");
        std::unique_ptr<ErrorException> error(io_buffer.GetFetchError().release());
        if (error)
        {
            throw ErrorException(*error);
        }
    }

    bool TQClient::GetUpdateCount(TQExecutionContext& io_context, int& out_count, IWarningListener* in_warnings,
                                  vireo_signed_native in_row)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetUpdateCount");
        std::string unreadable;
        try
        {
            if (m_settings.m_useResultsetStreaming)
            {
                Aws::VozoroStreaming::Model::GetQueryResultsStreamOutcome outcome;
                FetchStreamResults(io_context, outcome);
                out_count = outcome.GetResult().UpdateCountHasBeenSet()
                                ? ReadHeaderCount(outcome.GetResult().GetUpdateCountText(), unreadable)
                                : UNKNOWN_COUNT;
            }
            else
            {
                const Model::GetQueryResultsRequest request =
                    MakeResultsRequest(io_context, m_settings.m_rowsToFetchPerBlock);
                TQResultSetBuffer page(m_log);
                TRACE_LOG(m_log, COUNT_SDK_COMPONENT, COUNT_SDK_CLASS, "GetQueryResults", "+++++ enter +++++");
                const bool isAnswered = m_vozoroClient->GetQueryResultsDelayedParsing(request, page);
                TRACE_LOG(m_log, COUNT_SDK_COMPONENT, COUNT_SDK_CLASS, "GetQueryResults", "+++++ exit +++++");
                if (!isAnswered)
                {
                    // A count the caller reports must never be a silent 0.
                    const Aws::Vozoro::VozoroError& error = page.GetQueryResultOutcomeError();
                    ThrowVozoroClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                                           error.GetMessage(), &io_context);
                }
                out_count = ReadPageCount(page.GetRawResponseBody(), io_context, unreadable);
            }
        }
        catch (const ErrorException&)
        {
            throw;
        }
        catch (...)
        {
            throw CurrentUnknownError();
        }
        if (unreadable.empty() || (nullptr == in_warnings))
        {
            return false;
        }
        // The statement ran: failing it now would have it run again.
        in_warnings->PostWarning(DIAG_GENERAL_WARNING, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQUnreadableUpdateCount"),
                                 { vireo_wstring(TQResultSetBuffer::QuotedPrefix(unreadable), ENC_UTF8),
                                   vireo_wstring(io_context.m_queryExecutionId, ENC_UTF8) },
                                 in_row, -1);
        return true;
    }
}
}
