#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Endpoint
{
    struct PartitionInfo
    {
        const char* name;
        const char* dnsSuffix;
        const char* dualStackDnsSuffix;
        bool supportsFIPS;
        bool supportsDualStack;
    };

    // The partitions table: "aws", "aws-cn", "aws-us-gov" and "aws-iso".
    class AWSPartitions
    {
    public:
        // The partition whose region pattern (or global region name) matches;
        // "aws" when none does.
        static const PartitionInfo& ForRegion(const Aws::String& in_region);
    };
}
}
