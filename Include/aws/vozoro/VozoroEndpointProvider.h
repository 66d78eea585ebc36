#pragma once

#include <aws/core/endpoint/DefaultEndpointProvider.h>
#include <aws/vozoro/VozoroEndpointRules.h>

namespace Aws
{
namespace Vozoro
{
namespace Endpoint
{
    // Resolves by the client's own rule set and the partitions table.
    class VozoroEndpointProvider : public Aws::Endpoint::DefaultEndpointProvider<>
    {
    public:
        VozoroEndpointProvider()
            : DefaultEndpointProvider(VozoroEndpointRules::GetRulesBlob(), VozoroEndpointRules::GetRulesBlobSize())
        {
        }
    };
}
}
}
