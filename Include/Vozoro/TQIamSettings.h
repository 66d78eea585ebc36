#ifndef VIREO_VOZORO_TQIAMSETTINGS_H
#define VIREO_VOZORO_TQIAMSETTINGS_H

#include <aws/core/utils/Array.h>

#include <memory>
#include <string>

#include "DriverSupport/DSUidPwdSettings.h"
#include "DriverSupport/Proxy.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Vozoro
{
    // The authentication part of a connection's settings, field for field
    // the record the credentials factory reads. It stands in for that record
    // until the factory's own header is in the tree, and then gives way to it.
    struct TQIamSettings
    {
        std::shared_ptr<DriverSupport::Proxy> m_proxy;
        DriverSupport::DSUidPwdSettings m_uidPwd;
        Aws::Utils::Array<std::string> m_nonProxyHosts;
        std::string m_dbUser;
        std::string m_awsRegion;
        std::string m_dbGroups;
        std::string m_pluginName;
        std::string m_idpHost;
        vireo_uint16 m_idpPort = 443;
        std::string m_idpTenant;
        vireo_uint16 m_idpResponseTimeout = 120;
        vireo_uint16 m_listenPort = 7890;
        std::string m_loginUrl;
        std::string m_clientSecret;
        std::string m_clientId;
        std::string m_appId;
        std::string m_preferredRole;
        std::string m_partnerSpId;
        std::string m_appName;
        std::string m_oktaMfaWaitTime;
        std::string m_oktaMfaType;
        std::string m_oktaMfaPhoneNumber;
        std::string m_profileName;
        std::string m_accessId;
        std::string m_secretKey;
        std::string m_sessionToken;
        std::string m_caFile;
        std::string m_webIdentityToken;
        std::string m_roleSessionName;
        vireo_uint16 m_duration = 0;
        std::string m_accessToken;
        vireo_int32 m_authType = 0;
        bool m_sslInsecure = false;
        bool m_lakeFormationEnabled = false;
        bool m_hasDbSettings = false;
        bool m_autoCreate = false;
        bool m_useProxyForIdp = false;
        bool m_verifySsl = false;
        std::string m_stsEndpointOverride;
        std::string m_loginToRp;
        std::string m_lakeFormationEndpointOverride;
    };
}
}

#endif
