// Reading a finished query's results: its pages and its affected-row count.

#include "Vozoro/TQClient.h"

#include <aws/vozoro/model/GetQueryResultsRequest.h>

#include <exception>
#include <vector>

#include "RUR/RURExceptionUtilities.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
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

    void TQClient::GetUpdateCount(TQExecutionContext& io_context, int& out_count)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "GetUpdateCount");
        if (m_settings.m_useResultsetStreaming)
        {
            Aws::VozoroStreaming::Model::GetQueryResultsStreamOutcome outcome;
            FetchStreamResults(io_context, outcome);
            // The wire count is 64-bit; the row count keeps its low 32 bits.
            out_count = static_cast<int>(static_cast<vireo_uint32>(outcome.GetResult().GetUpdateCount()));
            return;
        }
        try
        {
            const Model::GetQueryResultsRequest request =
                MakeResultsRequest(io_context, m_settings.m_rowsToFetchPerBlock);
            TRACE_LOG(m_log, COUNT_SDK_COMPONENT, COUNT_SDK_CLASS, "GetQueryResults", "+++++ enter +++++");
            const Model::GetQueryResultsOutcome outcome = m_vozoroClient->GetQueryResults(request);
            TRACE_LOG(m_log, COUNT_SDK_COMPONENT, COUNT_SDK_CLASS, "GetQueryResults", "+++++ exit +++++");
            if (!outcome.IsSuccess())
            {
                // A count the caller reports must never be a silent 0.
                const Aws::Vozoro::VozoroError& error = outcome.GetError();
                ThrowVozoroClientError(error.GetErrorType(), error.GetResponseCode(), error.GetExceptionName(),
                                       error.GetMessage(), &io_context);
            }
            // The wire count is 64-bit; the row count keeps its low 32 bits.
            out_count = static_cast<int>(static_cast<vireo_uint32>(outcome.GetResult().GetUpdateCount()));
        }
        catch (const ErrorException&)
        {
            throw;
        }
        catch (...)
        {
            throw CurrentUnknownError();
        }
    }
}
}
