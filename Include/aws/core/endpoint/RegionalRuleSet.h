#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Endpoint
{
    // The rule-set document the service clients share: an override that
    // parses as a URL is used as given (FIPS or dual stack with it is an
    // error), else the FIPS, dual-stack or regional host
    // "https://<label>[-fips].<Region>.<suffix><in_port>" of the region's
    // partition. in_port is empty or ":<number>". With in_missingRegionError
    // a configuration without region ends in "Invalid Configuration: Missing
    // Region"; without it no rule applies.
    Aws::String RegionalRuleSet(const char* in_hostLabel, const char* in_port, bool in_missingRegionError);
}
}
