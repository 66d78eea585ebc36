#include "DriverSupport/ConnectionStringProxyBuilder.h"

#include "DriverSupport/DSConnectionUtils.h"
#include "DriverSupport/DSConstants.h"
#include "DriverSupport/DSErrorUtils.h"
#include "DriverSupport/DSNumericSetting.h"
#include "Support/ILogger.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const BUILDER_CLASS = "ConnectionStringProxyBuilder";
    }

    const DSEncryptionProperties ConnectionStringProxyBuilder::DEFAULT_ENCRYPTION_PROPERTIES(
        "DPAPI_", "_", "_", nullptr, nullptr, 0, 1, false, true);

    const DSHttpProxyProperties ConnectionStringProxyBuilder::DEFAULT_PROXY_PROPERTIES(
        ConnectionStringProxyBuilder::DEFAULT_ENCRYPTION_PROPERTIES);

    ConnectionStringProxyBuilder::ConnectionStringProxyBuilder(
        ILogger* in_logger, const RURConnSettingRequestMap& in_settings,
        const DSHttpProxyProperties& in_properties, const DSConnectionSettingProperties& in_lookup)
        : m_logger(in_logger), m_settings(in_settings), m_properties(in_properties),
          m_lookup(in_lookup)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, DS_LOG_COMPONENT, BUILDER_CLASS,
                                        "ConnectionStringProxyBuilder");
    }

    std::unique_ptr<Proxy> ConnectionStringProxyBuilder::Build()
    {
        bool useProxy = m_properties.m_useProxyDefault;
        DSConnectionUtils::ReadBooleanSetting(m_properties.m_useProxyKey, m_settings, useProxy,
                                              false, m_logger, m_lookup, vireo_wstring());
        if (!useProxy)
        {
            return std::unique_ptr<Proxy>();
        }
        std::string host;
        DSConnectionUtils::ReadUTF8StringSetting(m_properties.m_hostKey, m_settings, host, true,
                                                 m_logger, m_lookup, vireo_wstring());
        vireo_uint16 port = 0;
        DSConnectionUtils::ReadPort(m_settings, port, true, m_logger, m_lookup,
                                    m_properties.m_portKey);
        std::string ignoreList;
        DSConnectionUtils::ReadUTF8StringSetting(m_properties.m_ignoreListKey, m_settings,
                                                 ignoreList, false, m_logger, m_lookup,
                                                 vireo_wstring());

        DSConnectionUtils::VerifyProxyHostScheme(host, m_properties.m_hostKey);
        std::unique_ptr<Proxy> proxy(new Proxy(host, port));
        proxy->SetIgnoreList(std::move(ignoreList));
        ReadAuthentication(*proxy);
        return proxy;
    }

    void ConnectionStringProxyBuilder::ReadAuthentication(Proxy& io_proxy)
    {
        vireo_wstring authTypeText;
        if (!DSConnectionUtils::ReadSetting(m_properties.m_authTypeKey, m_settings, authTypeText, m_logger,
                                            false, m_lookup, vireo_wstring()) ||
            authTypeText.IsEmpty())
        {
            return;
        }
        const vireo_uint32 authType = static_cast<vireo_uint32>(
            DSNumericSetting::Parse(m_properties.m_authTypeKey, authTypeText, Proxy::NONE, Proxy::KERBEROS));
        switch (authType)
        {
            case Proxy::BASIC:
            {
                io_proxy.SetAuthType(Proxy::BASIC);
                DSUidPwdSettings credentials;
                DSConnectionUtils::ReadUidPwdConnectionSettings(m_settings, credentials, m_logger,
                                                                m_properties, m_lookup);
                // An empty user name leaves no basic authentication.
                io_proxy.SetUserInfo(std::move(credentials));
                break;
            }
            case Proxy::KERBEROS:
            {
                io_proxy.SetAuthType(Proxy::KERBEROS);
                std::string realm;
                if (DSConnectionUtils::ReadUTF8StringSetting(m_properties.m_krbRealmKey, m_settings,
                                                             realm, false, m_logger, m_lookup,
                                                             vireo_wstring()))
                {
                    io_proxy.SetKrbRealm(std::move(realm));
                }
                std::string serviceName = "HTTP";
                DSConnectionUtils::ReadUTF8StringSetting(m_properties.m_krbServiceNameKey,
                                                         m_settings, serviceName, false, m_logger,
                                                         m_lookup, vireo_wstring());
                std::string hostFQDN = "_HOST";
                DSConnectionUtils::ReadUTF8StringSetting(m_properties.m_krbHostFQDNKey, m_settings,
                                                         hostFQDN, false, m_logger, m_lookup,
                                                         vireo_wstring());
                io_proxy.SetKrbServiceName(std::move(serviceName));
                io_proxy.SetKrbHostFQDN(std::move(hostFQDN));
                break;
            }
            default:
                io_proxy.SetAuthType(Proxy::NONE);
                break;
        }
    }
}
}
