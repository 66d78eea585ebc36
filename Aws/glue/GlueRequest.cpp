#include <aws/glue/GlueRequest.h>

#include <aws/core/WireNames.h>

namespace Aws
{
namespace Glue
{
    Http::HeaderValueCollection GlueRequest::GetHeaders() const
    {
        return {{"content-type", WireNames::JSON_CONTENT_TYPE},
                {"x-amz-target", Aws::String(WireNames::GLUE_TARGET_PREFIX) + "." + GetServiceRequestName()}};
    }
}
}
