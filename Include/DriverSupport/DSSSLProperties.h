#ifndef VIREO_DRIVERSUPPORT_DSSSLPROPERTIES_H
#define VIREO_DRIVERSUPPORT_DSSSLPROPERTIES_H

#include "DriverSupport/DSUidPwdProperties.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    // How a driver names its TLS keys and what some of them start as.
    struct DSSSLProperties
    {
        // The built-in defaults: no client-key properties, no prefix, no
        // alias prefix, two-way TLS not allowed, detailed errors off,
        // "UseWincrypt" on.
        DSSSLProperties();

        // The client private-key file is read under its user-name key and the
        // key's password under its password keys. Not owned; may be null.
        const DSUidPwdProperties* m_clientKeyProperties;

        // Put before every TLS key name.
        Support::vireo_wstring m_keyPrefix;

        // When set, this prefix followed by the bare key name is the alias of
        // each key but "SSL". Not owned; may be null.
        const Support::vireo_wstring* m_aliasKeyPrefix;

        // The client-certificate keys exist at all.
        bool m_isTwoWaySslAllowed;

        // Carried for the callers; nothing in this layer reads it.
        bool m_flag1;

        bool m_defaultAllowDetailedSslErrorMessages;

        // Carried for the callers; nothing in this layer reads it.
        bool m_flag2;

        // With the system trust store, "UseWincrypt" starts as this.
        bool m_defaultUseWincrypt;
    };
}
}

#endif
