/*
 * Gives the text of a request method and finds headers that cannot be written as one line each.
 */
#include <aws/core/http/HttpTypes.h>

namespace Aws
{
namespace Http
{
    const char* HttpMethodName(HttpMethod in_method)
    {
        switch (in_method)
        {
            case HttpMethod::HTTP_GET: return "GET";
            case HttpMethod::HTTP_POST: return "POST";
            case HttpMethod::HTTP_PUT: return "PUT";
        }
        // Reached only by a value outside the enumerators.
        return "GET";
    }

    // Returns a phrase for an error message, or an empty text when nothing stands in the way. The
    // user agent has its own parameter because CurlHttpClient sets it apart from the header
    // collection.
    Aws::String UnwritableHeader(const HeaderValueCollection& in_headers, const Aws::String& in_userAgent)
    {
        const auto breaksLine = [](const Aws::String& in_text) {
            return in_text.find_first_of("\r\n") != Aws::String::npos;
        };
        const char* const reason = " holds a line break (CR or LF), which would end the header's line";
        if (breaksLine(in_userAgent))
        {
            return Aws::String("the value of its header user-agent") + reason;
        }
        for (const auto& header : in_headers)
        {
            if (breaksLine(header.first))
            {
                // The name is not quoted here, since it would carry its line break into the
                // message.
                return Aws::String("the name of one of its headers") + reason;
            }
            if (breaksLine(header.second))
            {
                return "the value of its header " + header.first + reason;
            }
        }
        return Aws::String();
    }
}
}
