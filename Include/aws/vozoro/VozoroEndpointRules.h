#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

#include <cstddef>

namespace Aws
{
namespace Vozoro
{
    // The client's endpoint rule-set document, built once for the process.
    class VozoroEndpointRules
    {
    public:
        // Not terminated: read GetRulesBlobSize() bytes.
        static const char* GetRulesBlob();
        static size_t GetRulesBlobSize();
        static Aws::String GetRulesAsString() { return Aws::String(GetRulesBlob(), GetRulesBlobSize()); }
    };
}
}
