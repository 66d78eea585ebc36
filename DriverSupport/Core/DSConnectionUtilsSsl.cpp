#include "DriverSupport/DSConnectionUtils.h"

#include "DriverSupport/DSCommonSSLUtils.h"
#include "DriverSupport/DSConstants.h"
#include "DriverSupport/DSErrorUtils.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/DSSSLProperties.h"
#include "DriverSupport/DSSSLSettings.h"
#include "RUR/RURConnection.h"
#include "Support/CriticalSection.h"
#include "Support/ILogger.h"
#include "Support/Variant.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace Vireo
{
namespace DriverSupport
{
    namespace
    {
        const char* const SSL_UTILS_CLASS = "DSConnectionUtils";

        // The CA bundle beside the driver when "TrustedCerts" gives none.
        const char* const DS_DEFAULT_CA_FILE = "cacerts.pem";

        // The names and the alias of each TLS key under one set of
        // properties.
        class SslKeyNames
        {
        public:
            explicit SslKeyNames(const DSSSLProperties& in_properties) :
                m_properties(in_properties)
            {
            }

            vireo_wstring Key(const wchar_t* in_name) const
            {
                return m_properties.m_keyPrefix + vireo_wstring(in_name);
            }

            vireo_wstring Alias(const wchar_t* in_name) const
            {
                return (nullptr == m_properties.m_aliasKeyPrefix)
                           ? vireo_wstring()
                           : *m_properties.m_aliasKeyPrefix + vireo_wstring(in_name);
            }

        private:
            const DSSSLProperties& m_properties;
        };

        // Live for the whole process: connections keep pointers to them.
        CriticalSection& CrlCacheLock()
        {
            static CriticalSection* const s_lock = new CriticalSection();
            return *s_lock;
        }

        DSCrlCache& CrlCache()
        {
            static DSCrlCache* const s_cache = new DSCrlCache();
            return *s_cache;
        }

        const DSSSLProperties& DefaultSslProperties()
        {
            static const DSSSLProperties s_properties;
            return s_properties;
        }

        // The switches read for every enabled connection, in reading order.
        void ReadSslSwitches(const RURConnSettingRequestMap& in_settings,
                             DSSSLSettings& io_settings, ILogger* in_logger,
                             const SslKeyNames& in_names,
                             const DSConnectionSettingProperties& in_lookup)
        {
            auto read = [&](const wchar_t* in_name, bool& io_value) {
                DSConnectionUtils::ReadBooleanSetting(in_names.Key(in_name), in_settings, io_value,
                                                      false, in_logger, in_lookup,
                                                      in_names.Alias(in_name));
            };
            read(L"AllowSelfSignedServerCert", io_settings.m_allowSelfSignedServerCert);
            read(L"AllowHostNameCNMismatch", io_settings.m_allowHostNameCnMismatch);
            read(L"UseSystemTrustStore", io_settings.m_useSystemTrustStore);
            read(L"IsSystemTrustStoreAlwaysAllowSelfSigned",
                 io_settings.m_systemTrustStoreAlwaysAllowsSelfSigned);
            read(L"AllowInvalidCACert", io_settings.m_allowInvalidCaCert);
            read(L"CheckCertRevocation", io_settings.m_checkCertRevocation);
            if (io_settings.m_checkCertRevocation)
            {
                read(L"AcceptUndeterminedRevocation", io_settings.m_acceptUndeterminedRevocation);
            }
            read(L"AllowMissingCRLDistributionPoints",
                 io_settings.m_allowMissingCrlDistributionPoints);
            read(L"AllowDetailedSSLErrorMessages", io_settings.m_allowDetailedSslErrorMessages);
            read(L"AllowSSlNewErrorMessage", io_settings.m_allowSslNewErrorMessage);
        }

        // The system trust store, or the CA bundle file.
        void ReadTrustSource(const RURConnSettingRequestMap& in_settings,
                             DSSSLSettings& io_settings, ILogger* in_logger,
                             const DSSSLProperties& in_properties, const SslKeyNames& in_names,
                             const DSConnectionSettingProperties& in_lookup)
        {
            if (io_settings.m_useSystemTrustStore)
            {
                io_settings.m_useWincrypt = in_properties.m_defaultUseWincrypt;
                DSConnectionUtils::ReadBooleanSetting(in_names.Key(L"UseWincrypt"), in_settings,
                                                      io_settings.m_useWincrypt, false, in_logger,
                                                      in_lookup, in_names.Alias(L"UseWincrypt"));
                if (!io_settings.m_useWincrypt)
                {
                    DSConnectionUtils::ReadBooleanSetting(
                        in_names.Key(L"EnableCRLCache"), in_settings, io_settings.m_enableCrlCache,
                        false, in_logger, in_lookup, in_names.Alias(L"EnableCRLCache"));
                }
                return;
            }
            DSConnectionUtils::ReadUTF8StringSetting(in_names.Key(L"TrustedCerts"), in_settings,
                                                     io_settings.m_trustedCertsPath, false,
                                                     in_logger, in_lookup,
                                                     in_names.Alias(L"TrustedCerts"));
            if (io_settings.m_trustedCertsPath.empty())
            {
                io_settings.m_trustedCertsPath =
                    (DSProductHelper::GetDirectoryPath() + vireo_wstring(DS_DEFAULT_CA_FILE))
                        .GetAsAnsiString(vireo_wstring::GetAppCharEncoding());
            }
        }

        // The client certificate and key of two-way TLS.
        void ReadClientCertificate(const RURConnSettingRequestMap& in_settings,
                                   DSSSLSettings& io_settings, ILogger* in_logger,
                                   const DSSSLProperties& in_properties,
                                   const SslKeyNames& in_names,
                                   const DSConnectionSettingProperties& in_lookup)
        {
            DSConnectionUtils::ReadBooleanSetting(in_names.Key(L"TwoWaySSL"), in_settings,
                                                  io_settings.m_isTwoWaySsl, false, in_logger,
                                                  in_lookup, in_names.Alias(L"TwoWaySSL"));
            if (!io_settings.m_isTwoWaySsl)
            {
                return;
            }
            if (nullptr == in_properties.m_clientKeyProperties)
            {
                ThrowDSError("DSClientPrivateKeyPropsNeededError");
            }
            DSConnectionUtils::ReadUTF8StringSetting(in_names.Key(L"ClientCert"), in_settings,
                                                     io_settings.m_clientCertPath, true, in_logger,
                                                     in_lookup, in_names.Alias(L"ClientCert"));
            DSUidPwdSettings clientKey;
            DSConnectionUtils::ReadUidPwdConnectionSettings(
                in_settings, clientKey, in_logger, *in_properties.m_clientKeyProperties, in_lookup);
            io_settings.m_clientPrivateKeyPath = clientKey.m_uid;
            io_settings.m_clientPrivateKeyPwd = clientKey.m_pwd;
        }
    }

    void DSConnectionUtils::ReadSslConnectionSettings(
        const RURConnSettingRequestMap& in_settings, DSSSLSettings& out_settings,
        ILogger* in_logger, const DSSSLProperties& in_properties, bool in_isSslForced,
        const DSConnectionSettingProperties& in_lookup,
        const DSHttpProxyProperties* in_proxyProperties)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, SSL_UTILS_CLASS,
                                        "ReadSslConnectionSettings");
        const SslKeyNames names(in_properties);
        out_settings.m_logger = in_logger;
        out_settings.m_allowDetailedSslErrorMessages =
            in_properties.m_defaultAllowDetailedSslErrorMessages;
        if (in_isSslForced)
        {
            out_settings.m_isSslEnabled = true;
        }
        else
        {
            ReadBooleanSetting(names.Key(L"SSL"), in_settings, out_settings.m_isSslEnabled, false,
                               in_logger, in_lookup, vireo_wstring());
            if (!out_settings.m_isSslEnabled)
            {
                return;
            }
        }
        ReadSslSwitches(in_settings, out_settings, in_logger, names, in_lookup);
        if (nullptr != in_proxyProperties)
        {
            out_settings.m_proxy =
                ReadHttpProxySettings(in_settings, in_logger, *in_proxyProperties, in_lookup);
        }
        ReadTrustSource(in_settings, out_settings, in_logger, in_properties, names, in_lookup);
        if (out_settings.m_useSystemTrustStore &&
            out_settings.m_systemTrustStoreAlwaysAllowsSelfSigned)
        {
            out_settings.m_allowSelfSignedServerCert = true;
        }
        ReadBooleanSetting(names.Key(L"EnableErrorMessageStandardization"), in_settings,
                           out_settings.m_enableErrorMessageStandardization, false, in_logger,
                           in_lookup, names.Alias(L"EnableErrorMessageStandardization"));
        vireo_wstring minTls;
        if (ReadSetting(names.Key(L"Min_TLS"), in_settings, minTls, in_logger, false, in_lookup,
                        names.Alias(L"Min_TLS")))
        {
            DSCommonSSLUtils::ParseMinTlsVersion(minTls, out_settings.m_minTlsVersion);
        }
        if (in_properties.m_isTwoWaySslAllowed)
        {
            ReadClientCertificate(in_settings, out_settings, in_logger, in_properties, names,
                                  in_lookup);
        }
        ApplyCRLCacheToSSLSettings(out_settings);
    }

    void DSConnectionUtils::ReadSslConnectionSettings(
        const RURConnSettingRequestMap& in_settings, DSSSLSettings& out_settings,
        ILogger* in_logger, bool in_isSslForced, const DSConnectionSettingProperties& in_lookup)
    {
        ReadSslConnectionSettings(in_settings, out_settings, in_logger, DefaultSslProperties(),
                                  in_isSslForced, in_lookup, nullptr);
    }

    void DSConnectionUtils::UpdateSslConnectionSettings(
        const RURConnSettingRequestMap& in_settings, RURConnSettingResponseMap& io_neededSettings,
        ILogger* in_logger, const DSSSLProperties& in_properties,
        const DSConnectionSettingProperties& in_lookup)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, SSL_UTILS_CLASS,
                                        "UpdateSslConnectionSettings");
        const SslKeyNames names(in_properties);
        for (const wchar_t* name : { L"SSL", L"AllowSelfSignedServerCert",
                                     L"AllowHostNameCNMismatch", L"TrustedCerts",
                                     L"UseSystemTrustStore", L"CheckCertRevocation" })
        {
            RURConnection::VerifyOptionalSetting(names.Key(name), in_settings, io_neededSettings,
                                                 true);
        }
        if (!in_properties.m_isTwoWaySslAllowed)
        {
            return;
        }
        RURConnection::VerifyOptionalSetting(names.Key(L"TwoWaySSL"), in_settings,
                                             io_neededSettings, true);
        bool isTwoWaySsl = false;
        ReadBooleanSetting(names.Key(L"TwoWaySSL"), in_settings, isTwoWaySsl, false, in_logger,
                           in_lookup, names.Alias(L"TwoWaySSL"));
        if (!isTwoWaySsl)
        {
            return;
        }
        VerifyRequiredSetting(names.Key(L"ClientCert"), in_settings, io_neededSettings, in_logger,
                              in_lookup, names.Alias(L"ClientCert"));
        VerifyRequiredSetting(names.Key(L"ClientPrivateKey"), in_settings, io_neededSettings,
                              in_logger, in_lookup, names.Alias(L"ClientPrivateKey"));
        RURConnection::VerifyOptionalSetting(names.Key(L"ClientPrivateKeyPWD"), in_settings,
                                             io_neededSettings, true);
    }

    void DSConnectionUtils::UpdateSslConnectionSettings(
        const RURConnSettingRequestMap& in_settings, RURConnSettingResponseMap& io_neededSettings,
        ILogger* in_logger)
    {
        UpdateSslConnectionSettings(in_settings, io_neededSettings, in_logger,
                                    DefaultSslProperties(), DSConnectionSettingProperties());
    }

    void DSConnectionUtils::ReadMinTlsConnectionSettings(
        const RURConnSettingRequestMap& in_settings, DSMinTLSVersion& io_version,
        ILogger* in_logger)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, DS_LOG_COMPONENT, SSL_UTILS_CLASS,
                                        "ReadMinTlsConnectionSettings");
        const Variant* value = nullptr;
        if (RURConnection::GetOptionalSetting(vireo_wstring(L"Min_TLS"), in_settings, &value))
        {
            DSCommonSSLUtils::ParseMinTlsVersion(value->GetWStringValue(), io_version);
        }
    }

    void DSConnectionUtils::ApplyCRLCacheToSSLSettings(DSSSLSettings& io_settings)
    {
        io_settings.m_crlCacheLock = &CrlCacheLock();
        io_settings.m_crlCache = &CrlCache();
    }
}
}
