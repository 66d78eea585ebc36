#include "DriverSupport/DSHttpProxyProperties.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    DSHttpProxyProperties::DSHttpProxyProperties(
        const DSEncryptionProperties& in_encryptionProperties)
        : DSUidPwdProperties(in_encryptionProperties, vireo_wstring(L"ProxyUID"),
                             vireo_wstring(L"ProxyPWD"), vireo_wstring(L"ProxyEncryptedPWD"), false,
                             vireo_wstring(L""), nullptr),
          m_useProxyKey(L"UseProxy"),
          m_hostKey(L"ProxyHost"),
          m_portKey(L"ProxyPort"),
          m_ignoreListKey(L"ProxyIgnoreList"),
          m_authTypeKey(DS_PROXY_AUTH_TYPE_KEY),
          m_krbRealmKey(DS_PROXY_KRB_REALM_KEY),
          m_krbServiceNameKey(DS_PROXY_KRB_SERVICE_NAME_KEY),
          m_krbHostFQDNKey(DS_PROXY_KRB_HOST_FQDN_KEY),
          m_useProxyDefault(false),
          m_flag1(false),
          m_flag2(false)
    {
    }
}
}
