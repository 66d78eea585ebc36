#pragma once

#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/endpoint/EndpointParameterSet.h>

namespace Aws
{
namespace Endpoint
{
    // The parameters every rule set may bind to a built-in: "Region"
    // ("AWS::Region"), "UseDualStack", "UseFIPS" and "Endpoint" ("SDK::Endpoint").
    class BuiltInParameters : public EndpointParameterSet
    {
    public:
        // The region without its FIPS marker (the marker turns UseFIPS on), the
        // two flags, and the endpoint override with the configuration's scheme
        // put in front when it names none.
        virtual void SetFromClientConfiguration(const Client::ClientConfiguration& in_configuration);
    };

    // The endpoint a service's client takes when its configuration names none:
    // "AWS_ENDPOINT_URL_<in_serviceId>", else "AWS_ENDPOINT_URL"; empty when
    // neither is set.
    Aws::String EndpointFromEnvironment(const char* in_serviceId);
}
}
