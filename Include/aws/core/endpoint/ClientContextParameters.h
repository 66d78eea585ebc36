#pragma once

#include <aws/core/endpoint/EndpointParameterSet.h>

namespace Aws
{
namespace Endpoint
{
    // A client's own endpoint parameters; none of the clients here has any.
    class ClientContextParameters : public EndpointParameterSet
    {
    };
}
}
