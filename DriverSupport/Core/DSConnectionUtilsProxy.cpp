#include "DriverSupport/DSConnectionUtils.h"

#include "DriverSupport/ConnectionStringProxyBuilder.h"
#include "DriverSupport/DSConstants.h"
#include "DriverSupport/DSErrorUtils.h"
#include "RUR/RURConnection.h"
#include "Support/ILogger.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const PROXY_UTILS_CLASS = "DSConnectionUtils";
    }

    std::shared_ptr<Proxy> DSConnectionUtils::ReadHttpProxySettings(
        const RURConnSettingRequestMap& in_settings, ILogger* in_logger,
        const DSHttpProxyProperties& in_properties, const DSConnectionSettingProperties& in_lookup)
    {
        ConnectionStringProxyBuilder builder(in_logger, in_settings, in_properties, in_lookup);
        return std::shared_ptr<Proxy>(builder.Build());
    }

    void DSConnectionUtils::ReadHttpProxySettings(DSHttpProxySettings& io_proxySettings,
                                                  const RURConnSettingRequestMap& in_settings,
                                                  ILogger* in_logger,
                                                  const DSHttpProxyProperties& in_properties,
                                                  const DSConnectionSettingProperties& in_lookup)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, PROXY_UTILS_CLASS,
                                        "ReadHttpProxySettings");
        ReadBooleanSetting(in_properties.m_useProxyKey, in_settings, io_proxySettings.m_useProxy,
                           false, in_logger, in_lookup, vireo_wstring());
        if (!io_proxySettings.m_useProxy)
        {
            return;
        }
        ReadUTF8StringSetting(in_properties.m_hostKey, in_settings, io_proxySettings.m_host, true,
                              in_logger, in_lookup, vireo_wstring());
        VerifyProxyHostScheme(io_proxySettings.m_host, in_properties.m_hostKey);
        ReadPort(in_settings, io_proxySettings.m_port, true, in_logger, in_lookup,
                 in_properties.m_portKey);
        ReadUidPwdConnectionSettings(in_settings, io_proxySettings, in_logger, in_properties,
                                     in_lookup);
        if (!io_proxySettings.m_uid.empty())
        {
            io_proxySettings.m_authType = Proxy::BASIC;
        }
    }

    void DSConnectionUtils::UpdateHttpProxyConnectionSettings(
        const RURConnSettingRequestMap& in_settings, RURConnSettingResponseMap& io_neededSettings,
        ILogger* in_logger, const DSHttpProxyProperties& in_properties,
        const DSConnectionSettingProperties& in_lookup)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, PROXY_UTILS_CLASS,
                                        "UpdateHttpProxyConnectionSettings");
        RURConnection::VerifyOptionalSetting(in_properties.m_useProxyKey, in_settings,
                                             io_neededSettings, true);
        bool useProxy = false;
        ReadBooleanSetting(in_properties.m_useProxyKey, in_settings, useProxy, false, in_logger,
                           in_lookup, vireo_wstring());
        if (!useProxy)
        {
            return;
        }
        VerifyRequiredSetting(in_properties.m_hostKey, in_settings, io_neededSettings, in_logger,
                              in_lookup, vireo_wstring());
        VerifyRequiredSetting(in_properties.m_portKey, in_settings, io_neededSettings, in_logger,
                              in_lookup, vireo_wstring());
        // The credential keys are listed whatever the auth type says.
        UpdateUidPwdConnectionSettings(in_settings, io_neededSettings, in_properties, in_logger,
                                       DSConnectionSettingProperties());
    }

    void DSConnectionUtils::VerifyProxyHostScheme(const std::string& in_hostText,
                                                  const vireo_wstring& in_hostKey)
    {
        std::string scheme;
        if (Proxy::GetHostTextScheme(in_hostText, scheme) &&
            (Proxy::ProxySchemeStrings::HTTP != scheme) &&
            (Proxy::ProxySchemeStrings::HTTPS != scheme))
        {
            ThrowDSError("DSUnsupportedProxySchemeError", { in_hostKey.GetAsUTF8(), scheme });
        }
    }
}
}
