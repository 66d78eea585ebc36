#pragma once

#include <aws/core/client/VoririSerializableWebServiceRequest.h>

namespace Aws
{
namespace VozoroStreaming
{
    // Base of the streaming service's requests: "content-type:
    // application/json" (unless the request's own headers name one) and the
    // API version header.
    class VozoroStreamingRequest : public VoririSerializableWebServiceRequest
    {
    public:
        Http::HeaderValueCollection GetHeaders() const override;

    protected:
        virtual Http::HeaderValueCollection GetRequestSpecificHeaders() const { return {}; }
    };
}
}
