#ifndef VIREO_DRIVERSUPPORT_DSHTTPPROXYPROPERTIES_H
#define VIREO_DRIVERSUPPORT_DSHTTPPROXYPROPERTIES_H

#include "DriverSupport/DSUidPwdProperties.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace DriverSupport
{
    // Key names of the proxy settings, plain characters so that other
    // start-up code may build key sets from them in any order.
    constexpr const wchar_t* DS_PROXY_AUTH_TYPE_KEY = L"ProxyAuthType";
    constexpr const wchar_t* DS_PROXY_KRB_REALM_KEY = L"ProxyKrbRealm";
    constexpr const wchar_t* DS_PROXY_KRB_SERVICE_NAME_KEY = L"ProxyKrbServiceName";
    constexpr const wchar_t* DS_PROXY_KRB_HOST_FQDN_KEY = L"ProxyKrbHostFQDN";

    // The older names of "ProxyUID" and "ProxyPWD".
    constexpr const wchar_t* LEGACY_USERNAME = L"ProxyUsername";
    constexpr const wchar_t* LEGACY_PASSWORD = L"ProxyPassword";

    // The keys a proxy is read from. The user-name, password and obfuscated
    // password keys of the base carry the proxy's credentials.
    struct DSHttpProxyProperties : public DSUidPwdProperties
    {
        // The standard key set: "UseProxy", "ProxyHost", "ProxyPort",
        // "ProxyIgnoreList", the auth-type and Kerberos keys, and "ProxyUID",
        // "ProxyPWD", "ProxyEncryptedPWD" (no prefix, no fallback, never
        // required) decoded under in_encryptionProperties. All flags false.
        explicit DSHttpProxyProperties(const DSEncryptionProperties& in_encryptionProperties);

        Support::vireo_wstring m_useProxyKey;
        Support::vireo_wstring m_hostKey;
        Support::vireo_wstring m_portKey;
        Support::vireo_wstring m_ignoreListKey;
        Support::vireo_wstring m_authTypeKey;
        Support::vireo_wstring m_krbRealmKey;
        Support::vireo_wstring m_krbServiceNameKey;
        Support::vireo_wstring m_krbHostFQDNKey;
        // "UseProxy" when the key is absent.
        bool m_useProxyDefault;
        // Carried for the callers; nothing in this layer reads them.
        bool m_flag1;
        bool m_flag2;
    };
}
}

#endif
