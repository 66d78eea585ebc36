#include "DriverIamSupport/IAMHttpClient.h"

#include <aws/core/utils/StringUtils.h>
#include <aws/core/utils/json/JsonSerializer.h>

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
        Aws::Utils::Json::JsonValue object;
        for (const auto& field : in_fields)
        {
            const Aws::Utils::Json::JsonValue parsed(field.second);
            if (parsed.WasParseSuccessful())
            {
                object.WithObject(field.first, parsed);
            }
            else
            {
                object.WithString(field.first, field.second);
            }
        }
        return object.View().WriteReadable();
    }

    void IAMHttpClient::CheckHttpResponseStatus(const HttpResponse& in_response, const std::string& in_message)
    {
        constexpr std::uint16_t HTTP_OK = 200;
        if (HTTP_OK != in_response.m_responseCode)
        {
            IAMUtils::ThrowConnectionError(in_message + " Response code: " +
                                           std::to_string(in_response.m_responseCode));
        }
    }
}
}
