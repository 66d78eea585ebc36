#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

#include <cstddef>

namespace Aws
{
namespace VozoroStreaming
{
    // The streaming endpoint's rule-set document: ten rules under the
    // region's partition, rule-built endpoints on port 444. Held in a
    // process-wide array without a terminator.
    class VozoroStreamingEndpointRules
    {
    public:
        static const char* GetRulesBlob();
        static size_t GetRulesBlobSize();
        // Built from pointer and length, never by searching for a terminator.
        static Aws::String GetRulesAsString() { return Aws::String(GetRulesBlob(), GetRulesBlobSize()); }
    };
}
}
