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
}
}
