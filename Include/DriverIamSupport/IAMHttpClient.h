#ifndef VIREO_DRIVERIAMSUPPORT_IAMHTTPCLIENT_H
#define VIREO_DRIVERIAMSUPPORT_IAMHTTPCLIENT_H

#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/http/HttpRequest.h>
#include <aws/core/http/HttpResponse.h>
#include <aws/core/http/HttpTypes.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "DriverIamSupport/HttpClientConfig.h"

#include "DriverIamSupport/HttpResponse.h"

namespace Vireo
{
namespace DriverIamSupport
{
    // The identity-provider HTTP client of the plug-ins. One thread at a time.
    class IAMHttpClient
    {
    public:
        virtual ~IAMHttpClient();

        // Sends one request synchronously. Any HTTP status is returned; a
        // transfer failure raises the connection error.
        HttpResponse MakeHttpRequest(const std::string& in_url, Aws::Http::HttpMethod in_method,
                                     const std::map<std::string, std::string>& in_headers,
                                     const std::string& in_body) const;

        // Key order; key and value URL-encoded, "=" between, "&" between
        // entries, then every "%20" as "+".
        static std::string CreateHttpFormRequestBody(const std::map<std::string, std::string>& in_fields);

        // One member per entry in key order: a value that parses as JSON as
        // that value, any other as a string; indented.
        static std::string CreateHttpJsonRequestBody(const std::map<std::string, std::string>& in_fields);

        // The same, except that the values of in_stringKeys are always JSON
        // strings: a password "123456" or "true" stays the text it is.
        static std::string CreateHttpJsonRequestBody(const std::map<std::string, std::string>& in_fields,
                                                     const std::set<std::string>& in_stringKeys);

        // Returns for status 200; otherwise raises the connection error with
        // in_message, " Response code: " and the status.
        static void CheckHttpResponseStatus(const HttpResponse& in_response, const std::string& in_message);

        // Gives io_request the body and a lower-case "content-length"; sets no
        // content type.
        static void SetHttpPostRequestBody(const std::shared_ptr<Aws::Http::HttpRequest>& io_request,
                                           const std::string& in_body);

        // What remains of the response's body; "" for a null response.
        static std::string GetHttpResponseContentBody(const std::shared_ptr<Aws::Http::HttpResponse>& in_response);

        // An SDK client configuration from the plug-in's: user agent, CA path
        // and file when given, the proxy when a host is given, verification,
        // the redirect policy and the connect and request time-outs.
        static Aws::Client::ClientConfiguration GetClientConfiguration(const HttpClientConfig& in_config);

    protected:
        virtual HttpResponse DoMakeHttpRequest(const std::string& in_url, Aws::Http::HttpMethod in_method,
                                               const std::map<std::string, std::string>& in_headers,
                                               const std::string& in_body) const = 0;
    };
}
}

#endif
