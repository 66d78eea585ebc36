#pragma once

#include <aws/core/client/VoririSerializableWebServiceRequest.h>

namespace Aws
{
namespace Glue
{
    // Base of the service's requests: JSON 1.1 with the operation in X-Amz-Target.
    class GlueRequest : public VoririSerializableWebServiceRequest
    {
    public:
        Http::HeaderValueCollection GetHeaders() const override;
    };
}
}
