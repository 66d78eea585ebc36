#pragma once

#include <aws/core/client/CoreErrors.h>
#include <aws/core/http/HttpResponseCode.h>
#include <aws/core/http/HttpTypes.h>

namespace Aws
{
namespace Client
{
    // An error of a call: its kind, the service's name and message, the HTTP
    // status (REQUEST_NOT_MADE when no answer came), the response headers and
    // whether a retry may succeed.
    template <typename ERROR_TYPE>
    class AWSError
    {
    public:
        AWSError() = default;

        AWSError(ERROR_TYPE in_errorType, bool in_isRetryable)
            : m_errorType(in_errorType), m_isRetryable(in_isRetryable)
        {
        }

        AWSError(ERROR_TYPE in_errorType, const Aws::String& in_exceptionName,
                 const Aws::String& in_message, bool in_isRetryable)
            : m_errorType(in_errorType),
              m_exceptionName(in_exceptionName),
              m_message(in_message),
              m_isRetryable(in_isRetryable)
        {
        }

        // A core error becomes any service's error, keeping all of it: service
        // error enumerations share the core numbers.
        template <typename OTHER_TYPE>
        AWSError(const AWSError<OTHER_TYPE>& in_other)
            : m_errorType(static_cast<ERROR_TYPE>(static_cast<int>(in_other.GetErrorType()))),
              m_exceptionName(in_other.GetExceptionName()),
              m_message(in_other.GetMessage()),
              m_responseCode(in_other.GetResponseCode()),
              m_responseHeaders(in_other.GetResponseHeaders()),
              m_isRetryable(in_other.ShouldRetry())
        {
        }

        ERROR_TYPE GetErrorType() const { return m_errorType; }
        const Aws::String& GetExceptionName() const { return m_exceptionName; }
        void SetExceptionName(const Aws::String& in_name) { m_exceptionName = in_name; }
        const Aws::String& GetMessage() const { return m_message; }
        void SetMessage(const Aws::String& in_message) { m_message = in_message; }
        bool ShouldRetry() const { return m_isRetryable; }
        Http::HttpResponseCode GetResponseCode() const { return m_responseCode; }
        void SetResponseCode(Http::HttpResponseCode in_code) { m_responseCode = in_code; }
        const Http::HeaderValueCollection& GetResponseHeaders() const { return m_responseHeaders; }
        void SetResponseHeaders(const Http::HeaderValueCollection& in_headers) { m_responseHeaders = in_headers; }

    private:
        ERROR_TYPE m_errorType{};
        Aws::String m_exceptionName;
        Aws::String m_message;
        Http::HttpResponseCode m_responseCode = Http::HttpResponseCode::REQUEST_NOT_MADE;
        Http::HeaderValueCollection m_responseHeaders;
        bool m_isRetryable = false;
    };
}
}
