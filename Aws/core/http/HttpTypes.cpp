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
        return "GET";
    }
}
}
