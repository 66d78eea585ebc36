/*
 * Provides the request entry point and the helpers around it: encoding fields as a form or JSON
 * body, checking a status, moving bodies in and out of AWS SDK request and response objects, and
 * turning an HttpClientConfig into the SDK's configuration. Sending itself is left to
 * DoMakeHttpRequest. The helpers hold no state between calls.
 */
#include "DriverIamSupport/IAMHttpClient.h"

#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/json/JsonSerializer.h>

#include <iterator>
#include <sstream>

#include "DriverIamSupport/IAMUtils.h"
#include "Support/vireo_string.h"

namespace Vireo
{
namespace DriverIamSupport
{
    IAMHttpClient::~IAMHttpClient() = default;

    HttpResponse IAMHttpClient::MakeHttpRequest(const std::string& in_url, Aws::Http::HttpMethod in_method,
                                                const std::map<std::string, std::string>& in_headers,
                                                const std::string& in_body) const
    {
        return DoMakeHttpRequest(in_url, in_method, in_headers, in_body);
    }

    // Fields come out in the map's key order. For example a = "1 2" and b = "x&y" give
    // "a=1+2&b=x%26y"; a field with an empty value still keeps its "=".
    std::string IAMHttpClient::CreateHttpFormRequestBody(const std::map<std::string, std::string>& in_fields)
    {
        std::string body;
        for (const auto& field : in_fields)
        {
            if (!body.empty())
            {
                body += '&';
            }
            body += Aws::Utils::StringUtils::URLEncode(field.first.c_str());
            body += '=';
            body += Aws::Utils::StringUtils::URLEncode(field.second.c_str());
        }
        // Form encoding writes a blank as "+"; a literal "%" is "%25", so only
        // blanks give "%20".
        Support::ReplaceAll(body, "%20", std::string("+"));
        return body;
    }

    std::string IAMHttpClient::CreateHttpJsonRequestBody(const std::map<std::string, std::string>& in_fields)
    {
        return CreateHttpJsonRequestBody(in_fields, std::set<std::string>());
    }

    std::string IAMHttpClient::CreateHttpJsonRequestBody(const std::map<std::string, std::string>& in_fields,
                                                         const std::set<std::string>& in_stringKeys)
    {
        Aws::Utils::Json::JsonValue object;
        for (const auto& field : in_fields)
        {
            // A value that parses as JSON goes in as that JSON: "true" becomes a boolean and "123"
            // a number, while "abc" fails to parse and stays a string. Keys in in_stringKeys skip
            // the attempt, so a text made only of digits keeps its quotes.
            if (0 == in_stringKeys.count(field.first))
            {
                const Aws::Utils::Json::JsonValue parsed(field.second);
                if (parsed.WasParseSuccessful())
                {
                    object.WithObject(field.first, parsed);
                    continue;
                }
            }
            object.WithString(field.first, field.second);
        }
        return object.View().WriteReadable();
    }

    // Only 200 passes; other success codes such as 204 throw too, with the code added to the
    // caller's message.
    void IAMHttpClient::CheckHttpResponseStatus(const HttpResponse& in_response, const std::string& in_message)
    {
        constexpr std::uint16_t HTTP_OK = 200;
        if (HTTP_OK != in_response.m_responseCode)
        {
            IAMUtils::ThrowConnectionError(in_message + " Response code: " +
                                           std::to_string(in_response.m_responseCode));
        }
    }
    void IAMHttpClient::SetHttpPostRequestBody(const std::shared_ptr<Aws::Http::HttpRequest>& io_request,
                                               const std::string& in_body)
    {
        const auto stream = std::make_shared<std::stringstream>();
        *stream << in_body;
        io_request->AddContentBody(stream);
        // After the write the put position equals the body's byte count, 3 for "a=1". Asking for
        // it leaves the read position at the start.
        io_request->SetHeaderValue("content-length", std::to_string(static_cast<std::int64_t>(stream->tellp())));
    }

    std::string IAMHttpClient::GetHttpResponseContentBody(const std::shared_ptr<Aws::Http::HttpResponse>& in_response)
    {
        if (nullptr == in_response)
        {
            return std::string();
        }
        std::istream& body = in_response->GetResponseBody();
        // Reads raw bytes, whitespace included, from the current read position to the end. This
        // uses up the stream, so a second call on the same response gives an empty text.
        return std::string(std::istreambuf_iterator<char>(body.rdbuf()), std::istreambuf_iterator<char>());
    }

    // Empty texts are skipped so that the SDK's defaults stand, and proxy credentials count only
    // with a proxy host. Time-outs are copied as they are, so a zero there replaces the default.
    Aws::Client::ClientConfiguration IAMHttpClient::GetClientConfiguration(const HttpClientConfig& in_config)
    {
        Aws::Client::ClientConfiguration configuration;
        if (!in_config.userAgent.empty())
        {
            configuration.userAgent = in_config.userAgent;
        }
        if (!in_config.caPath.empty())
        {
            configuration.caPath = in_config.caPath;
        }
        if (!in_config.caFile.empty())
        {
            configuration.caFile = in_config.caFile;
        }
        if (!in_config.proxyHost.empty())
        {
            configuration.proxyHost = in_config.proxyHost;
            configuration.proxyPort = in_config.proxyPort;
            if (!in_config.proxyUserName.empty())
            {
                configuration.proxyUserName = in_config.proxyUserName;
            }
            if (!in_config.proxyPassword.empty())
            {
                configuration.proxyPassword = in_config.proxyPassword;
            }
        }
        configuration.verifySSL = in_config.verifySSL;
        // The number must follow the SDK's enum, since the cast doesn't check it.
        configuration.followRedirects = static_cast<Aws::Client::FollowRedirectsPolicy>(in_config.followRedirects);
        configuration.requestTimeoutMs = in_config.requestTimeoutMs;
        configuration.connectTimeoutMs = in_config.connectTimeoutMs;
        configuration.deadline = in_config.deadline;
        return configuration;
    }
}
}
