#ifndef VIREO_DRIVERSUPPORT_DSHTTPPROXYSETTINGS_H
#define VIREO_DRIVERSUPPORT_DSHTTPPROXYSETTINGS_H

#include <string>

#include "DriverSupport/DSUidPwdSettings.h"
#include "DriverSupport/Proxy.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace DriverSupport
{
    // A proxy read into plain fields. The reader writes only what it reads,
    // so the caller's values are the defaults.
    struct DSHttpProxySettings : public DSUidPwdSettings
    {
        // The host text as given, not parsed.
        std::string m_host;
        vireo_uint16 m_port = 0;
        Proxy::AuthType m_authType = Proxy::NONE;
        bool m_useProxy = false;
    };
}
}

#endif
