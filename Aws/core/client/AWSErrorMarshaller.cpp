#include <aws/core/client/AWSErrorMarshaller.h>

#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/core/utils/xml/XmlSerializer.h>

#include <iterator>

namespace Aws
{
namespace Client
{
    namespace
    {
        struct NamedError
        {
            const char* name;
            CoreErrors type;
            bool retryable;
        };

        constexpr NamedError CORE_NAMES[] = {
            {"IncompleteSignature", CoreErrors::INCOMPLETE_SIGNATURE, false},
            {"InternalFailure", CoreErrors::INTERNAL_FAILURE, true},
            {"InternalServerError", CoreErrors::INTERNAL_FAILURE, true},
            {"InvalidClientTokenId", CoreErrors::INVALID_CLIENT_TOKEN_ID, false},
            {"MissingAuthenticationToken", CoreErrors::MISSING_AUTHENTICATION_TOKEN, false},
            {"MissingParameter", CoreErrors::MISSING_PARAMETER, false},
            {"RequestExpired", CoreErrors::REQUEST_EXPIRED, true},
            {"ServiceUnavailable", CoreErrors::SERVICE_UNAVAILABLE, true},
            {"Throttling", CoreErrors::THROTTLING, true},
            {"RequestLimitExceeded", CoreErrors::THROTTLING, true},
            {"ValidationError", CoreErrors::VALIDATION, false},
            {"AccessDenied", CoreErrors::ACCESS_DENIED, false},
            {"ResourceNotFound", CoreErrors::RESOURCE_NOT_FOUND, false},
            {"UnrecognizedClient", CoreErrors::UNRECOGNIZED_CLIENT, false},
            {"MalformedQueryString", CoreErrors::MALFORMED_QUERY_STRING, false},
            {"SlowDown", CoreErrors::SLOW_DOWN, true},
            {"RequestTimeTooSkewed", CoreErrors::REQUEST_TIME_TOO_SKEWED, true},
            {"InvalidSignature", CoreErrors::INVALID_SIGNATURE, false},
            {"SignatureDoesNotMatch", CoreErrors::SIGNATURE_DOES_NOT_MATCH, false},
            {"InvalidAccessKeyId", CoreErrors::INVALID_ACCESS_KEY_ID, false},
            {"RequestTimeout", CoreErrors::REQUEST_TIMEOUT, true},
        };

        constexpr char EXCEPTION_SUFFIX[] = "Exception";

        bool IsRetryableStatus(Http::HttpResponseCode in_status)
        {
            const int status = static_cast<int>(in_status);
            return status == 429 || (status >= 500 && status <= 599);
        }

        Aws::String ReadBody(Http::HttpResponse& io_response)
        {
            Aws::IOStream& body = io_response.GetResponseBody();
            body.clear();
            body.seekg(0, std::ios::beg);
            Aws::String text((std::istreambuf_iterator<char>(body)), std::istreambuf_iterator<char>());
            body.clear();
            body.seekg(0, std::ios::beg);
            return text;
        }

        // A body that cannot be read names no error: UNKNOWN, retried as the
        // status says.
        AWSError<CoreErrors> Unparsable(const Aws::String& in_message, const Http::HttpResponse& in_response)
        {
            AWSError<CoreErrors> error(CoreErrors::UNKNOWN, "", in_message,
                                       IsRetryableStatus(in_response.GetResponseCode()));
            error.SetResponseCode(in_response.GetResponseCode());
            error.SetResponseHeaders(in_response.GetHeaders());
            return error;
        }

        // "ns#Name:detail" -> "Name".
        Aws::String BareName(const Aws::String& in_name)
        {
            Aws::String name = in_name;
            const size_t hash = name.find('#');
            if (hash != Aws::String::npos)
            {
                name = name.substr(hash + 1);
            }
            const size_t colon = name.find(':');
            return colon == Aws::String::npos ? name : name.substr(0, colon);
        }
    }

    AWSError<CoreErrors> CoreErrorForName(const Aws::String& in_name)
    {
        static const size_t SUFFIX_LENGTH = sizeof(EXCEPTION_SUFFIX) - 1;
        Aws::String name = in_name;
        if (name.size() > SUFFIX_LENGTH && name.compare(name.size() - SUFFIX_LENGTH, SUFFIX_LENGTH, EXCEPTION_SUFFIX) == 0)
        {
            name.resize(name.size() - SUFFIX_LENGTH);
        }
        for (const NamedError& entry : CORE_NAMES)
        {
            if (name == entry.name)
            {
                return AWSError<CoreErrors>(entry.type, entry.retryable);
            }
        }
        return AWSError<CoreErrors>(CoreErrors::UNKNOWN, false);
    }

    AWSError<CoreErrors> CoreErrorForStatus(Http::HttpResponseCode in_status)
    {
        CoreErrors type = CoreErrors::UNKNOWN;
        switch (static_cast<int>(in_status))
        {
            case 401:
            case 403: type = CoreErrors::ACCESS_DENIED; break;
            case 404: type = CoreErrors::RESOURCE_NOT_FOUND; break;
            case 429:
            case 509: type = CoreErrors::THROTTLING; break;
            case 500: type = CoreErrors::INTERNAL_FAILURE; break;
            case 503: type = CoreErrors::SERVICE_UNAVAILABLE; break;
            case 504: type = CoreErrors::REQUEST_TIMEOUT; break;
            default: break;
        }
        return AWSError<CoreErrors>(type, IsRetryableStatus(in_status));
    }

    AWSError<CoreErrors> AWSErrorMarshaller::FindErrorByName(const char* in_name) const
    {
        return CoreErrorForName(in_name != nullptr ? in_name : "");
    }

    AWSError<CoreErrors> AWSErrorMarshaller::FromName(const Aws::String& in_name, const Aws::String& in_message,
                                                      const Http::HttpResponse& in_response) const
    {
        const AWSError<CoreErrors> known = FindErrorByName(in_name.c_str());
        const bool recognised = known.GetErrorType() != CoreErrors::UNKNOWN;
        AWSError<CoreErrors> error(known.GetErrorType(), in_name, in_message,
                                   recognised ? known.ShouldRetry() : IsRetryableStatus(in_response.GetResponseCode()));
        error.SetResponseCode(in_response.GetResponseCode());
        error.SetResponseHeaders(in_response.GetHeaders());
        return error;
    }

    AWSError<CoreErrors> AWSErrorMarshaller::FromStatus(const Aws::String& in_message,
                                                        const Http::HttpResponse& in_response) const
    {
        const AWSError<CoreErrors> implied = CoreErrorForStatus(in_response.GetResponseCode());
        AWSError<CoreErrors> error(implied.GetErrorType(), "", in_message, implied.ShouldRetry());
        error.SetResponseCode(in_response.GetResponseCode());
        error.SetResponseHeaders(in_response.GetHeaders());
        return error;
    }

    AWSError<CoreErrors> JsonErrorMarshaller::Marshall(Http::HttpResponse& io_response) const
    {
        const Aws::String body = ReadBody(io_response);
        Aws::String name = io_response.GetHeader("x-amzn-errortype");
        Aws::String message;
        Utils::Json::JsonValue payload;
        if (!body.empty())
        {
            payload = Utils::Json::JsonValue(body);
            if (!payload.WasParseSuccessful() || !payload.View().IsObject())
            {
                return Unparsable("Failed to parse the error body: " +
                                      (payload.WasParseSuccessful() ? Aws::String("not an object")
                                                                    : payload.GetErrorMessage()),
                                  io_response);
            }
            const Utils::Json::JsonView view = payload.View();
            if (name.empty())
            {
                name = view.GetString("__type");
            }
            message = view.ValueExists("Message") ? view.GetString("Message") : view.GetString("message");
        }
        name = BareName(name);
        AWSError<CoreErrors> error =
            name.empty() ? FromStatus(message, io_response) : FromName(name, message, io_response);
        if (!body.empty())
        {
            error.SetJsonPayload(payload);
        }
        return error;
    }

    AWSError<CoreErrors> XmlErrorMarshaller::Marshall(Http::HttpResponse& io_response) const
    {
        const Aws::String body = ReadBody(io_response);
        if (body.empty())
        {
            return FromStatus("", io_response);
        }
        const auto document = Utils::Xml::XmlDocument::CreateFromXmlString(body);
        if (!document.WasParseSuccessful())
        {
            return Unparsable("Failed to parse the error body: " + document.GetErrorMessage(), io_response);
        }
        Utils::Xml::XmlNode error = document.GetRootElement();
        if (error.GetName() == "ErrorResponse")
        {
            error = error.FirstChild("Error");
        }
        const Aws::String name = error.FirstChild("Code").GetText();
        const Aws::String message = error.FirstChild("Message").GetText();
        AWSError<CoreErrors> result =
            name.empty() ? FromStatus(message, io_response) : FromName(name, message, io_response);
        result.SetXmlPayload(document);
        return result;
    }
}
}
