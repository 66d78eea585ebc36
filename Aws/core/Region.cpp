/*
 * Turns a configured region into the one a signature must name, by dropping a leading or trailing
 * FIPS marker.
 */
#include <aws/core/Region.h>

namespace Aws
{
namespace Region
{
    Aws::String ComputeSignerRegion(const Aws::String& in_region)
    {
        static const Aws::String PREFIX = "fips-";
        static const Aws::String SUFFIX = "-fips";
        if (in_region == "aws-global")
        {
            return "us-east-1";
        }
        // The strict size test returns a bare "fips-" unchanged instead of as an empty region;
        // "fips-us-west-2" gives "us-west-2".
        if (in_region.size() > PREFIX.size() && in_region.compare(0, PREFIX.size(), PREFIX) == 0)
        {
            return in_region.substr(PREFIX.size());
        }
        if (in_region.size() > SUFFIX.size() &&
            in_region.compare(in_region.size() - SUFFIX.size(), SUFFIX.size(), SUFFIX) == 0)
        {
            return in_region.substr(0, in_region.size() - SUFFIX.size());
        }
        return in_region;
    }
}
}
