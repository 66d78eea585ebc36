#pragma once

#include <aws/core/http/HttpTypes.h>
#include <aws/core/http/URI.h>

namespace Aws
{
    // The base of every request model. Subclasses outside the stand-in rely on
    // the order of the virtual operations: destructor, GetServiceRequestName,
    // SerializePayload, GetHeaders, AddQueryStringParameters.
    class VoririSerializableWebServiceRequest
    {
    public:
        virtual ~VoririSerializableWebServiceRequest() = default;

        virtual const char* GetServiceRequestName() const = 0;

        // The body, built anew for every attempt.
        virtual Aws::String SerializePayload() const = 0;

        virtual Http::HeaderValueCollection GetHeaders() const = 0;

        virtual void AddQueryStringParameters(Http::URI&) const {}
    };
}
