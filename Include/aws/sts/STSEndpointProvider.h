#pragma once

#include <aws/core/endpoint/DefaultEndpointProvider.h>
#include <aws/sts/STSEndpointRules.h>

namespace Aws
{
namespace STS
{
namespace Endpoint
{
    // Resolves by the client's own rule set and the partitions table.
    class STSEndpointProvider : public Aws::Endpoint::DefaultEndpointProvider<>
    {
    public:
        STSEndpointProvider()
            : DefaultEndpointProvider(STSEndpointRules::GetRulesBlob(), STSEndpointRules::GetRulesBlobSize())
        {
        }
    };
}
}
}
