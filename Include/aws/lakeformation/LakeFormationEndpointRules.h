#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

#include <cstddef>

namespace Aws
{
namespace LakeFormation
{
    // The client's endpoint rule-set document, built once for the process.
    class LakeFormationEndpointRules
    {
    public:
        // Not terminated: read GetRulesBlobSize() bytes.
        static const char* GetRulesBlob();
        static size_t GetRulesBlobSize();
        static Aws::String GetRulesAsString() { return Aws::String(GetRulesBlob(), GetRulesBlobSize()); }
    };
}
}
