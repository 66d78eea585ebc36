#ifndef VIREO_DRIVERIAMSUPPORT_IAMHTTPCLIENT_H
#define VIREO_DRIVERIAMSUPPORT_IAMHTTPCLIENT_H

#include <aws/core/http/HttpTypes.h>

#include <map>
#include <string>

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

        // Returns for status 200; otherwise raises the connection error with
        // in_message, " Response code: " and the status.
        static void CheckHttpResponseStatus(const HttpResponse& in_response, const std::string& in_message);

    protected:
        virtual HttpResponse DoMakeHttpRequest(const std::string& in_url, Aws::Http::HttpMethod in_method,
                                               const std::map<std::string, std::string>& in_headers,
                                               const std::string& in_body) const = 0;
    };
}
}

#endif
