#pragma once

#include <aws/core/endpoint/DefaultEndpointProvider.h>
#include <aws/lakeformation/LakeFormationEndpointRules.h>

namespace Aws
{
namespace LakeFormation
{
namespace Endpoint
{
    // Resolves by the client's own rule set and the partitions table.
    class LakeFormationEndpointProvider : public Aws::Endpoint::DefaultEndpointProvider<>
    {
    public:
        LakeFormationEndpointProvider()
            : DefaultEndpointProvider(LakeFormationEndpointRules::GetRulesBlob(), LakeFormationEndpointRules::GetRulesBlobSize())
        {
        }
    };
}
}
}
