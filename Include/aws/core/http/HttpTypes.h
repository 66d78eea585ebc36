#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Http
{
    enum class HttpMethod
    {
        HTTP_GET,
        HTTP_POST,
        // Only the instance-metadata token asks for it.
        HTTP_PUT
    };

    const char* HttpMethodName(HttpMethod in_method);

    // Response headers are kept with lower-case names.
    using HeaderValueCollection = Aws::Map<Aws::String, Aws::String>;

    // Why a request with these headers and this user agent must not be
    // written: a CR or an LF in a header's name or value would end its line
    // and start lines of the text's making (another header, a second
    // request). Empty when every one may go; the text names the header, never
    // its value.
    Aws::String UnwritableHeader(const HeaderValueCollection& in_headers, const Aws::String& in_userAgent);
}
}
