#ifndef VIREO_RUR_RURENVPROPERTYKEY_H
#define VIREO_RUR_RURENVPROPERTYKEY_H

namespace Vireo
{
namespace RUR
{
    // Keys of an environment's property map.
    enum RUREnvPropertyKey
    {
        // Only 1 is supported: turning it off is refused.
        RUR_ENV_OUTPUT_NTS = 1,
        RUR_ENV_MAX_DRIVER_CONNECTIONS = 2,
        RUR_ENV_ODBC_VERSION = 3,
        // Stored by the ODBC environment right after creation, not by the base.
        RUR_ENV_DATA_ACCESS_API = 4,
        RUR_ENV_APPLICATION_KEY = 5,
        RUR_ENV_PRIVATE_DRIVER_LOCATION = 6
    };
}
}

#endif
