/*
 * Turns client settings into the named parameters that endpoint rules read, and looks up endpoint
 * overrides in the environment. A FIPS marker inside the region name is moved into the UseFIPS
 * flag, so rules see the plain region.
 */
#include <aws/core/endpoint/BuiltInParameters.h>

#include <aws/core/http/Scheme.h>
#include <aws/core/platform/Environment.h>

namespace Aws
{
namespace Endpoint
{
    namespace
    {
        constexpr char FIPS_PREFIX[] = "fips-";
        constexpr char FIPS_SUFFIX[] = "-fips";

        // Removes a FIPS marker; true when there was one.
        bool StripFipsMarker(Aws::String& io_region)
        {
            const size_t prefix = sizeof(FIPS_PREFIX) - 1;
            const size_t suffix = sizeof(FIPS_SUFFIX) - 1;
            // The size must exceed the marker, so a region that is nothing but "fips-" stays as it
            // is. "fips-us-east-1" becomes "us-east-1".
            if (io_region.size() > prefix && io_region.compare(0, prefix, FIPS_PREFIX) == 0)
            {
                io_region.erase(0, prefix);
                return true;
            }
            if (io_region.size() > suffix && io_region.compare(io_region.size() - suffix, suffix, FIPS_SUFFIX) == 0)
            {
                io_region.resize(io_region.size() - suffix);
                return true;
            }
            return false;
        }
    }

    void BuiltInParameters::SetFromClientConfiguration(const Client::ClientConfiguration& in_configuration)
    {
        Aws::String region = in_configuration.region;
        const bool fipsRegion = StripFipsMarker(region);
        if (region.empty())
        {
            // Removed, not set to an empty text, so that a value from an earlier call does not
            // linger and rules see the parameter as unset.
            RemoveParameter("Region");
        }
        else
        {
            SetStringParameter("Region", region);
        }
        SetBooleanParameter("UseFIPS", in_configuration.useFIPS || fipsRegion);
        SetBooleanParameter("UseDualStack", in_configuration.useDualStack);
        if (in_configuration.endpointOverride.empty())
        {
            RemoveParameter("Endpoint");
        }
        else if (in_configuration.endpointOverride.find("://") == Aws::String::npos)
        {
            SetStringParameter("Endpoint", Aws::String(Http::SchemeMapper::ToString(in_configuration.scheme)) +
                                               "://" + in_configuration.endpointOverride);
        }
        else
        {
            SetStringParameter("Endpoint", in_configuration.endpointOverride);
        }
    }

    Aws::String EndpointFromEnvironment(const char* in_serviceId)
    {
        const Aws::String own = Environment::GetEnv((Aws::String("AWS_ENDPOINT_URL_") + in_serviceId).c_str());
        // The variable of the service wins over the general one; set but empty counts as not set.
        return own.empty() ? Environment::GetEnv("AWS_ENDPOINT_URL") : own;
    }
}
}
