#ifndef VIREO_DRIVERIAMSUPPORT_DRIVERIAMSETTINGS_H
#define VIREO_DRIVERIAMSUPPORT_DRIVERIAMSETTINGS_H

#include <aws/core/utils/Array.h>

#include <cstdint>
#include <memory>
#include <string>

#include "DriverIamSupport/IAMConstants.h"
#include "DriverSupport/DSUidPwdSettings.h"
#include "DriverSupport/Proxy.h"
#include "Support/VireoTypes.h"

namespace Aws
{
namespace Client
{
    class CallDeadline;
}
}

namespace Vireo
{
namespace DriverIamSupport
{
    // Authentication type codes of m_authType.
    enum IAMAuthType : vireo_int32
    {
        IAM_AUTH_DEFAULT = 0,
        IAM_AUTH_STATIC_KEYS = 1,
        IAM_AUTH_PROFILE = 2,
        IAM_AUTH_PLUGIN = 3,
        IAM_AUTH_INSTANCE_PROFILE = 4
    };

    // The authentication settings of one connection, as the connection fills
    // them; IAMFactory turns them into a credentials provider. Holds secrets
    // (password, keys, tokens, client secret): never log it whole.
    struct DriverIamSettings
    {
        std::shared_ptr<DriverSupport::Proxy> m_proxy;
        DriverSupport::DSUidPwdSettings m_uidPwd;
        Aws::Utils::Array<std::string> m_nonProxyHosts;
        std::string m_dbUser;
        std::string m_awsRegion;
        std::string m_dbGroups;
        // The plug-in for IAM_AUTH_PLUGIN; a label of the type otherwise.
        std::string m_pluginName;
        std::string m_idpHost;
        vireo_uint16 m_idpPort = 0;
        std::string m_idpTenant;
        vireo_uint16 m_idpResponseTimeout = 0;
        vireo_uint16 m_listenPort = 0;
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
        vireo_int32 m_authType = IAM_AUTH_DEFAULT;
        bool m_sslInsecure = false;
        bool m_lakeFormationEnabled = false;
        // m_dbUser, m_dbGroups and m_autoCreate are passed on only when set.
        bool m_hasDbSettings = false;
        bool m_autoCreate = false;
        bool m_useProxyForIdp = false;
        bool m_verifySsl = false;
        std::string m_stsEndpointOverride;
        std::string m_loginToRp;
        std::string m_lakeFormationEndpointOverride;
        // Set only while the connection builds its service client, from the
        // login time-out: every client of the connect shares it, those of
        // the sign-in and the role assumption included.
        std::shared_ptr<Aws::Client::CallDeadline> m_connectDeadline;
        // The service clients' connect and request time-outs, which the
        // identity provider's client takes too; milliseconds.
        std::int32_t m_connectTimeoutMs = IAM_DEFAULT_CONNECT_TIMEOUT_MS;
        std::int32_t m_requestTimeoutMs = IAM_DEFAULT_REQUEST_TIMEOUT_MS;
    };
}
}

#endif
