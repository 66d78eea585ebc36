// Service failures turned into driver errors.

#include "Vozoro/TQClient.h"

#include <aws/vozoro/VozoroErrors.h>
#include <aws/vozorostreaming/VozoroStreamingErrors.h>

#include <string>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/vireo_string.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {

        // The SDK's common errors that mean the credentials were refused.
        constexpr int INCOMPLETE_SIGNATURE = 0;
        constexpr int MISSING_AUTHENTICATION_TOKEN = 8;
        constexpr int UNRECOGNIZED_CLIENT = 17;
        constexpr int INVALID_SIGNATURE = 21;
        constexpr int SIGNATURE_DOES_NOT_MATCH = 22;
        constexpr int INVALID_ACCESS_KEY_ID = 23;
        // Kept out of IsAuthenticationFailure: it selects the lost-service state instead of a
        // credentials error.
        constexpr int NETWORK_CONNECTION = 99;

        // Takes a plain int so that the query, streaming and Glue error enums can share one test;
        // callers cast first. A type outside the list, such as 99, gives false and ends as another
        // state.
        bool IsAuthenticationFailure(int in_errorType)
        {
            switch (in_errorType)
            {
                case INCOMPLETE_SIGNATURE:
                case MISSING_AUTHENTICATION_TOKEN:
                case UNRECOGNIZED_CLIENT:
                case INVALID_SIGNATURE:
                case SIGNATURE_DOES_NOT_MATCH:
                case INVALID_ACCESS_KEY_ID:
                    return true;
                default:
                    return false;
            }
        }

        // Builds the text that both throwing methods pass as their single message parameter. The
        // context may be null, which leaves the execution id out.
        std::string ErrorText(int in_errorType, Aws::Http::HttpResponseCode in_responseCode,
                              const std::string& in_exceptionName, const std::string& in_message,
                              const TQExecutionContext* in_context)
        {
            std::string text;
            TQClient::CreateErrorMessage(in_errorType, static_cast<int>(in_responseCode), in_exceptionName,
                                         in_message, text);
            // A request the service refused before the query started has no
            // id: naming none beats naming an earlier query's.
            if ((nullptr != in_context) && !in_context->m_queryExecutionId.empty())
            {
                // With id "abc" the text ends in " [Execution ID: abc]", which lets a user find
                // the failed query on the service side.
                text += " [Execution ID: " + in_context->m_queryExecutionId + "]";
            }
            return text;
        }
    }

    DiagState TQClient::LostServiceState() const
    {
        // No answer came: the application can tell a lost service from a refusal.
        return m_settings.m_isConnected ? DIAG_COMM_LINK_FAILURE : DIAG_CLIENT_CANT_CONNECT;
    }

    bool TQClient::IsSyntaxError(const std::string& in_message)
    {
        return DoesStringBeginWithCI(in_message, std::string("SYNTAX_ERROR"));
    }

    // Appends to io_text without clearing it, so callers pass an empty string. Type 17, code 400,
    // name "X" and message "bad" give "Vozoro Error No: 17, HTTP Response Code: 400, Exception
    // Name: X, Error Message: bad".
    void TQClient::CreateErrorMessage(int in_errorType, int in_responseCode, const std::string& in_exceptionName,
                                      const std::string& in_message, std::string& io_text)
    {
        // Zero and negative numbers are left out, here and for the response code, so a request
        // that got no HTTP answer shows no code.
        if (in_errorType > 0)
        {
            io_text += "Vozoro Error No: " + std::to_string(in_errorType) + ", ";
        }
        if (in_responseCode > 0)
        {
            io_text += "HTTP Response Code: " + std::to_string(in_responseCode) + ", ";
        }
        if (!in_exceptionName.empty())
        {
            io_text += "Exception Name: " + in_exceptionName + ", ";
        }
        // Added even when the message is empty, so the text has an ending in every case.
        io_text += "Error Message: " + in_message;
    }

    // Chooses the diagnostic state in a fixed order: cancel, syntax error, lost service, refused
    // credentials, then general error. The first match wins, so a message starting with
    // SYNTAX_ERROR keeps its state whatever the error type is.
    template <typename ERROR_TYPE>
    void TQClient::ThrowVozoroClientError(ERROR_TYPE in_errorType, Aws::Http::HttpResponseCode in_responseCode,
                                          const std::string& in_exceptionName, const std::string& in_message,
                                          TQExecutionContext* in_context)
    {
        // A query cancelled meanwhile ends as cancelled, whichever of its
        // requests the cancel cut short.
        if (nullptr != in_context)
        {
            // Throws when the call was cancelled, and nothing below runs then. A null context
            // skips the check, so such callers test for a cancel themselves, as ThrowCatalogError
            // does.
            ThrowIfCancelled(*in_context);
        }
        const int type = static_cast<int>(in_errorType);
        // The text is complete before Reset can run below, so the exception does not depend on
        // anything Reset gives back.
        const std::string text = ErrorText(type, in_responseCode, in_exceptionName, in_message, in_context);
        const std::vector<vireo_wstring> parameters = { vireo_wstring(text, ENC_UTF8) };
        DiagState state = DIAG_GENERAL_ERROR;
        if (IsSyntaxError(in_message))
        {
            state = DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION;
        }
        else if (NETWORK_CONNECTION == type)
        {
            // Before the connect has finished this gives DIAG_CLIENT_CANT_CONNECT, afterwards
            // DIAG_COMM_LINK_FAILURE.
            state = LostServiceState();
        }
        else if (IsAuthenticationFailure(type) && !m_settings.m_isConnected)
        {
            // The failed connect gives its SDK reference back, once.
            if (!m_isReset)
            {
                // GatherWithRememberedNames reads m_isReset after catching this exception and does
                // not ask again once the services are gone.
                Reset();
            }
            // Reserved for the connect: the same refusal on an established connection stays
            // DIAG_GENERAL_ERROR.
            state = DIAG_INVALID_AUTH_SPEC;
        }
        throw ErrorException(state, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQVozoroClientError"), parameters);
    }

    // The template body lives in this source file, so each error type used elsewhere needs an
    // explicit instantiation here; a further type without one fails at link time.
    template void TQClient::ThrowVozoroClientError<Aws::Vozoro::VozoroErrors>(Aws::Vozoro::VozoroErrors,
                                                                              Aws::Http::HttpResponseCode,
                                                                              const std::string&, const std::string&,
                                                                              TQExecutionContext*);
    template void TQClient::ThrowVozoroClientError<Aws::VozoroStreaming::VozoroStreamingErrors>(
        Aws::VozoroStreaming::VozoroStreamingErrors, Aws::Http::HttpResponseCode, const std::string&,
        const std::string&, TQExecutionContext*);

    // The Glue counterpart of ThrowVozoroClientError, without a syntax state, since no statement
    // text is involved. It does not look at a cancel: metadata calls come through
    // ThrowCatalogError, which checks that first.
    void TQClient::ThrowGlueClientError(Aws::Glue::GlueErrors in_errorType, Aws::Http::HttpResponseCode in_responseCode,
                                        const std::string& in_exceptionName, const std::string& in_message,
                                        TQExecutionContext* in_context)
    {
        const int type = static_cast<int>(in_errorType);
        const std::vector<vireo_wstring> parameters = { vireo_wstring(
            ErrorText(type, in_responseCode, in_exceptionName, in_message, in_context)) };
        // Tested ahead of the credentials, with its own message key, so that a lost connection can
        // be told from a Glue refusal by key as well as by state.
        if (NETWORK_CONNECTION == type)
        {
            // A lost connection is no refusal of the credentials: the same
            // class 08 as a query's, for retry logic keyed on it.
            throw ErrorException(LostServiceState(), TQ_MESSAGE_COMPONENT,
                                 vireo_wstring(L"TQGlueClientNotAvailableError"), parameters);
        }
        // Glue refuses an unknown key as the query service does: the same
        // state on every metadata road.
        const DiagState state = (IsAuthenticationFailure(type) && !m_settings.m_isConnected)
                                    ? DIAG_INVALID_AUTH_SPEC
                                    : DIAG_GENERAL_ERROR;
        throw ErrorException(state, TQ_MESSAGE_COMPONENT, vireo_wstring(L"TQGlueClientError"), parameters);
    }

    // Records a Glue failure without throwing, for CheckGlueSupport, where a failed status call is
    // an expected result and detection goes on.
    void TQClient::LogGlueClientError(Aws::Glue::GlueErrors in_errorType, Aws::Http::HttpResponseCode in_responseCode,
                                      const std::string& in_exceptionName, const std::string& in_message,
                                      const char* in_apiName)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "LogGlueClientError");
        // The text is built only when debug output is wanted, which spares the string work
        // otherwise.
        if (Impl::WillLogOrTr4ce(m_log, LOG_DEBUG))
        {
            std::string text;
            CreateErrorMessage(static_cast<int>(in_errorType), static_cast<int>(in_responseCode), in_exceptionName,
                               in_message, text);
            DEBUG_LOG(m_log, TQ_LOG_COMPONENT, TQ_CLIENT_CLASS, "LogGlueClientError",
                      "Error occur while calling Glue API %s. Error detail: %s", in_apiName, text.c_str());
        }
    }
}
}
