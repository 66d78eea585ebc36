#pragma once

#include <aws/core/client/CoreErrors.h>
#include <aws/core/http/HttpResponseCode.h>
#include <aws/core/http/HttpTypes.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/xml/XmlSerializer.h>

namespace Aws
{
namespace Client
{
    // Which form of the error body an error keeps.
    enum class ErrorPayloadType
    {
        NOT_SET,
        JSON,
        XML
    };

    // An error of a call: its kind, the service's name and message, the HTTP
    // status (REQUEST_NOT_MADE when no answer came), the response headers and
    // whether a retry may succeed, the parsed error body (JSON or XML), and
    // whether an attempt before the one it answers went unsettled.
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
              m_isRetryable(in_other.ShouldRetry()),
              m_isEarlierAttemptUnsettled(in_other.IsEarlierAttemptUnsettled()),
              m_payloadType(in_other.GetErrorPayloadType()),
              m_jsonPayload(in_other.GetJsonPayloadValue()),
              m_xmlPayload(in_other.GetXmlPayload())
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
        // An attempt of the call before the last one got no answer (none
        // came, or it was cut) or a failure of the service's own (5xx): it
        // may have done what it asked, whatever the later ones were told.
        bool IsEarlierAttemptUnsettled() const { return m_isEarlierAttemptUnsettled; }
        void SetEarlierAttemptUnsettled(bool in_isUnsettled) { m_isEarlierAttemptUnsettled = in_isUnsettled; }

        ErrorPayloadType GetErrorPayloadType() const { return m_payloadType; }
        // The JSON error body; an empty object unless the payload is JSON. The
        // view lives as long as this error.
        Utils::Json::JsonView GetJsonPayload() const { return m_jsonPayload.View(); }
        const Utils::Json::JsonValue& GetJsonPayloadValue() const { return m_jsonPayload; }
        void SetJsonPayload(const Utils::Json::JsonValue& in_payload)
        {
            m_payloadType = ErrorPayloadType::JSON;
            m_jsonPayload = in_payload;
        }
        // The XML error body; an empty document unless the payload is XML.
        const Utils::Xml::XmlDocument& GetXmlPayload() const { return m_xmlPayload; }
        void SetXmlPayload(const Utils::Xml::XmlDocument& in_payload)
        {
            m_payloadType = ErrorPayloadType::XML;
            m_xmlPayload = in_payload;
        }

    private:
        ERROR_TYPE m_errorType{};
        Aws::String m_exceptionName;
        Aws::String m_message;
        Http::HttpResponseCode m_responseCode = Http::HttpResponseCode::REQUEST_NOT_MADE;
        Http::HeaderValueCollection m_responseHeaders;
        bool m_isRetryable = false;
        bool m_isEarlierAttemptUnsettled = false;
        ErrorPayloadType m_payloadType = ErrorPayloadType::NOT_SET;
        Utils::Json::JsonValue m_jsonPayload;
        Utils::Xml::XmlDocument m_xmlPayload;
    };
}
}
