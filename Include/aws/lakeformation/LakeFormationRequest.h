#pragma once

#include <aws/core/client/VoririSerializableWebServiceRequest.h>

namespace Aws
{
namespace LakeFormation
{
    // Base of the service's requests: a JSON body posted to the operation's path.
    class LakeFormationRequest : public VoririSerializableWebServiceRequest
    {
    public:
        Http::HeaderValueCollection GetHeaders() const override;
    };
}
}
