#pragma once

#include <aws/core/endpoint/EndpointRuleEngine.h>
#include <aws/core/utils/logging/LogMacros.h>

#include <memory>

namespace Aws
{
namespace Endpoint
{
    constexpr const char NULL_ENDPOINT_PROVIDER[] = "Unexpected nullptr: m_endpointProvider";

    // The endpoint of one call of a service client; a missing provider or a
    // failed resolution is logged under the operation's name and comes back
    // as ENDPOINT_RESOLUTION_FAILURE (no request is made).
    template <typename ProviderT>
    ResolveEndpointOutcome ResolveOperationEndpoint(const std::shared_ptr<ProviderT>& in_provider,
                                                    const char* in_operation)
    {
        if (!in_provider)
        {
            AWS_LOGSTREAM_FATAL(in_operation, NULL_ENDPOINT_PROVIDER);
            AWS_LOGSTREAM_FLUSH();
            return EndpointResolutionError(NULL_ENDPOINT_PROVIDER);
        }
        ResolveEndpointOutcome outcome = in_provider->ResolveEndpoint({});
        if (!outcome.IsSuccess())
        {
            AWS_LOGSTREAM_ERROR(in_operation, outcome.GetError().GetMessage());
        }
        return outcome;
    }
}
}
