#pragma once

#include <aws/core/endpoint/DefaultEndpointProvider.h>
#include <aws/vozorostreaming/VozoroStreamingEndpointRules.h>

namespace Aws
{
namespace VozoroStreaming
{
namespace Endpoint
{
    // Resolves by the streaming rule set and the partitions table.
    class VozoroStreamingEndpointProvider
        : public Aws::Endpoint::DefaultEndpointProvider<Client::GenericClientConfiguration,
                                                        Aws::Endpoint::BuiltInParameters,
                                                        Aws::Endpoint::ClientContextParameters>
    {
    public:
        VozoroStreamingEndpointProvider()
            : DefaultEndpointProvider(VozoroStreamingEndpointRules::GetRulesBlob(),
                                      VozoroStreamingEndpointRules::GetRulesBlobSize())
        {
        }
    };
}
}
}
