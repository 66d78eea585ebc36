#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Region
{
    // The region a signature is scoped to: "aws-global" signs as "us-east-1";
    // a "fips-" prefix or "-fips" suffix is removed.
    Aws::String ComputeSignerRegion(const Aws::String& in_region);
}
}
