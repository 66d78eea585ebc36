#pragma once

#include <aws/core/endpoint/DefaultEndpointProvider.h>
#include <aws/glue/GlueEndpointRules.h>

namespace Aws
{
namespace Glue
{
namespace Endpoint
{
    // Resolves by the client's own rule set and the partitions table.
    class GlueEndpointProvider : public Aws::Endpoint::DefaultEndpointProvider<>
    {
    public:
        GlueEndpointProvider()
            : DefaultEndpointProvider(GlueEndpointRules::GetRulesBlob(), GlueEndpointRules::GetRulesBlobSize())
        {
        }
    };
}
}
}
