#include <aws/vozoro/VozoroRequest.h>

#include <aws/core/WireNames.h>

namespace Aws
{
namespace Vozoro
{
    Http::HeaderValueCollection VozoroRequest::GetHeaders() const
    {
        return {{"content-type", WireNames::JSON_CONTENT_TYPE},
                {"x-amz-target", Aws::String(WireNames::VOZORO_TARGET_PREFIX) + "." + GetServiceRequestName()}};
    }
}
}
