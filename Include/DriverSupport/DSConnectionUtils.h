#ifndef VIREO_DRIVERSUPPORT_DSCONNECTIONUTILS_H
#define VIREO_DRIVERSUPPORT_DSCONNECTIONUTILS_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DriverSupport/DSConnectionSettingProperties.h"
#include "DriverSupport/DSEncryptedConfigProperties.h"
#include "DriverSupport/DSHttpProxyProperties.h"
#include "DriverSupport/DSHttpProxySettings.h"
#include "DriverSupport/Proxy.h"
#include "DriverSupport/DSUidPwdProperties.h"
#include "DriverSupport/DSUidPwdSettings.h"
#include "RUR/ConnectionSettingsRequest.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class RURConnection;
}

namespace Support
{
    class ILogger;
    class IWarningListener;
}

namespace DriverSupport
{
    class DSMinTLSVersion;
    struct DSSSLProperties;
    struct DSSSLSettings;

    // The static readers, verifiers and loggers of connection settings. They
    // keep no state between calls and log through the logger the caller
    // passes (null: only the process trace).
    //
    // Every reader writes its out argument only on success, so what the
    // caller put there is its default.
    class DSConnectionUtils
    {
    public:
        typedef DSConnectionSettingProperties::AliasTable AliasTable;

        // Lookup ------------------------------------------------------------

        // The key with its aliases, then the alias key (null: none). A
        // required key found nowhere raises "RURReqSettingNotFound" naming
        // the key, never the alias key.
        static bool ReadSetting(const Support::vireo_wstring& in_key,
                                const RUR::RURConnSettingRequestMap& in_settings,
                                Support::vireo_wstring& out_value, Support::ILogger* in_logger,
                                bool in_isRequired,
                                const DSConnectionSettingProperties& in_properties,
                                Support::vireo_wstring in_aliasKey);

        // The key with its aliases, from the connection settings and, when
        // the properties say so, the driver-wide configurations.
        static bool ReadSettingInternal(const Support::vireo_wstring& in_key,
                                        const RUR::RURConnSettingRequestMap& in_settings,
                                        Support::vireo_wstring& out_value,
                                        Support::ILogger* in_logger, bool in_isRequired,
                                        const DSConnectionSettingProperties& in_properties);

        // The key alone, in the connection settings.
        static bool ReadConnectionSetting(const Support::vireo_wstring& in_key,
                                          const RUR::RURConnSettingRequestMap& in_settings,
                                          Support::vireo_wstring& out_value,
                                          Support::ILogger* in_logger);

        // The key, then its aliases, in the connection settings.
        static bool ReadConnectionSetting(const Support::vireo_wstring& in_key,
                                          const RUR::RURConnSettingRequestMap& in_settings,
                                          Support::vireo_wstring& out_value,
                                          const AliasTable& in_aliasTable,
                                          Support::ILogger* in_logger);

        // The key, then its aliases, in the driver-wide configurations; an
        // empty value counts as present.
        static bool ReadDriverWideSetting(const Support::vireo_wstring& in_key,
                                          Support::vireo_wstring& out_value,
                                          const AliasTable& in_aliasTable,
                                          Support::ILogger* in_logger);

        // Typed readers -----------------------------------------------------
        //
        // A text the strict converter refuses is logged at warning level and
        // treated as absent, or re-raised with m_throwOnInvalidValue.

        // True whenever the key is present. The flag takes the switches of
        // DSChoiceSetting::ParseBoolean ("1", "true", "yes", "on" ...; "0",
        // "false", "no", "off" ...), and an empty text is false; any other text
        // fails the connect with its 08001 refusal whatever
        // m_throwOnInvalidValue says, since reading it either way could be
        // the opposite of what was meant.
        static bool ReadBooleanSetting(const Support::vireo_wstring& in_key,
                                       const RUR::RURConnSettingRequestMap& in_settings,
                                       bool& out_value, bool in_isRequired,
                                       Support::ILogger* in_logger,
                                       const DSConnectionSettingProperties& in_properties,
                                       Support::vireo_wstring in_aliasKey);

        static bool ReadInt32Setting(const Support::vireo_wstring& in_key,
                                     const RUR::RURConnSettingRequestMap& in_settings,
                                     vireo_int32& out_value, bool in_isRequired,
                                     Support::ILogger* in_logger,
                                     const DSConnectionSettingProperties& in_properties,
                                     Support::vireo_wstring in_aliasKey);

        static bool ReadInt64Setting(const Support::vireo_wstring& in_key,
                                     const RUR::RURConnSettingRequestMap& in_settings,
                                     vireo_int64& out_value, bool in_isRequired,
                                     Support::ILogger* in_logger,
                                     const DSConnectionSettingProperties& in_properties,
                                     Support::vireo_wstring in_aliasKey);

        static bool ReadUInt16Setting(const Support::vireo_wstring& in_key,
                                      const RUR::RURConnSettingRequestMap& in_settings,
                                      vireo_uint16& out_value, bool in_isRequired,
                                      Support::ILogger* in_logger,
                                      const DSConnectionSettingProperties& in_properties,
                                      Support::vireo_wstring in_aliasKey);

        static bool ReadUInt32Setting(const Support::vireo_wstring& in_key,
                                      const RUR::RURConnSettingRequestMap& in_settings,
                                      vireo_uint32& out_value, bool in_isRequired,
                                      Support::ILogger* in_logger,
                                      const DSConnectionSettingProperties& in_properties,
                                      Support::vireo_wstring in_aliasKey);

        static bool ReadUInt64Setting(const Support::vireo_wstring& in_key,
                                      const RUR::RURConnSettingRequestMap& in_settings,
                                      vireo_uint64& out_value, bool in_isRequired,
                                      Support::ILogger* in_logger,
                                      const DSConnectionSettingProperties& in_properties,
                                      Support::vireo_wstring in_aliasKey);

        static bool ReadDouble64Setting(const Support::vireo_wstring& in_key,
                                        const RUR::RURConnSettingRequestMap& in_settings,
                                        double& out_value, bool in_isRequired,
                                        Support::ILogger* in_logger,
                                        const DSConnectionSettingProperties& in_properties,
                                        Support::vireo_wstring in_aliasKey);

        // Pointer-wide. A bad text is logged at debug level and never raised,
        // whatever m_throwOnInvalidValue says.
        static bool ReadUnsignedNativeSetting(const Support::vireo_wstring& in_key,
                                              const RUR::RURConnSettingRequestMap& in_settings,
                                              vireo_unsigned_native& out_value, bool in_isRequired,
                                              Support::ILogger* in_logger,
                                              const DSConnectionSettingProperties& in_properties,
                                              Support::vireo_wstring in_aliasKey);

        static bool ReadUTF8StringSetting(const Support::vireo_wstring& in_key,
                                          const RUR::RURConnSettingRequestMap& in_settings,
                                          std::string& out_value, bool in_isRequired,
                                          Support::ILogger* in_logger,
                                          const DSConnectionSettingProperties& in_properties,
                                          Support::vireo_wstring in_aliasKey);

        // Other readers -----------------------------------------------------

        // Browse connect: enters the key as optional when an alias, the
        // driver-wide configurations or the alias key supply it, else as
        // required (empty values allowed either way, unless in_allowEmpty is
        // false: an empty value of the key then leaves it required).
        static void VerifyRequiredSetting(const Support::vireo_wstring& in_key,
                                          const RUR::RURConnSettingRequestMap& in_settings,
                                          RUR::RURConnSettingResponseMap& io_neededSettings,
                                          Support::ILogger* in_logger,
                                          const DSConnectionSettingProperties& in_properties,
                                          Support::vireo_wstring in_aliasKey, bool in_allowEmpty = true);

        // A port from 1 to 65535. Anything else raises the 08001 refusal of
        // DSNumericSetting, naming the key, the text and the range, unless
        // "ThrowIfInvalidPort" reads false: then the port keeps the caller's
        // value and the answer is false.
        static bool ReadPort(const RUR::RURConnSettingRequestMap& in_settings,
                             vireo_uint16& out_port, bool in_isRequired,
                             Support::ILogger* in_logger,
                             const DSConnectionSettingProperties& in_properties,
                             const Support::vireo_wstring& in_portKey);

        // "DriverConfigTakePrecedence" is exactly "1": from the connection
        // settings, then the driver-wide configurations.
        static bool IsDriverConfigTakePrecedence(const RUR::RURConnSettingRequestMap& in_settings,
                                                 Support::ILogger* in_logger,
                                                 const AliasTable& in_aliasTable);

        // The same; without settings, from the driver-wide configurations only.
        static bool IsDriverConfigTakePrecedence(Support::ILogger* in_logger,
                                                 const AliasTable& in_aliasTable,
                                                 const RUR::RURConnSettingRequestMap* in_settings);

        // Fixed aliases; each replaces the alias list of its canonical key.
        static void AddSchemaAliaskey(AliasTable& io_aliasTable);
        static void AddHostAliaskey(AliasTable& io_aliasTable);
        static void AddDelegationUIDAliasKey(AliasTable& io_aliasTable);
        static void AddDelegationUserIdCaseAliasKey(AliasTable& io_aliasTable);

        // "LOCALE", looked up exactly, becomes the locale of the listener (may
        // be null), of driver messages and of the logger (may be null).
        static bool UpdateConnectionLocale(const RUR::RURConnSettingRequestMap& in_settings,
                                           Support::IWarningListener* in_listener,
                                           Support::ILogger* in_logger, std::string& out_locale);

        // Custom properties: keys beginning with the prefix (ignoring case)
        // copied into a map of UTF-8 names and values.
        static void ExtractCustProperty(const Support::vireo_wstring& in_prefix,
                                        const Support::vireo_wstring& in_key,
                                        const Support::vireo_wstring& in_value,
                                        std::map<std::string, std::string>& io_properties,
                                        bool in_toLower, bool in_toUpper, bool in_removePrefix);

        static void ExtractConnectionWideCustProps(
            const RUR::RURConnSettingRequestMap& in_settings,
            const Support::vireo_wstring& in_prefix,
            std::map<std::string, std::string>& io_properties, bool in_toLower, bool in_toUpper,
            bool in_removePrefix);

        static void ExtractDriverWideCustProps(const Support::vireo_wstring& in_prefix,
                                               std::map<std::string, std::string>& io_properties,
                                               bool in_toLower, bool in_toUpper,
                                               bool in_removePrefix);

        // Both sources, the later overwriting equal names: with
        // in_driverWideWins the driver-wide values come second, otherwise the
        // connection settings do.
        static void ExtractCustProps(const RUR::RURConnSettingRequestMap& in_settings,
                                     const Support::vireo_wstring& in_prefix,
                                     std::map<std::string, std::string>& io_properties,
                                     bool in_driverWideWins, bool in_toLower, bool in_toUpper,
                                     bool in_removePrefix);

        // User credentials ---------------------------------------------------
        //
        // The user name is read before the password, so a missing required
        // user name is reported first. A required one that is empty counts as
        // not given, and an empty obfuscated password as none: a connect must
        // never go on with an empty secret, which signs no request. Decoding
        // errors of an obfuscated password pass unchanged; out_settings.m_uid
        // is filled by then.

        static void ReadUidPwdConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                                 DSUidPwdSettings& out_settings,
                                                 Support::ILogger* in_logger,
                                                 const DSUidPwdProperties& in_properties,
                                                 const DSConnectionSettingProperties& in_lookup);

        // The same; the connection is not consulted.
        static void ReadUidPwdConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                                 RUR::RURConnection& in_connection,
                                                 DSUidPwdSettings& out_settings,
                                                 Support::ILogger* in_logger,
                                                 const DSUidPwdProperties& in_properties,
                                                 const DSConnectionSettingProperties& in_lookup);

        // "UID", "PWD" and "EncryptedPWD", both required, decoded with the
        // first 32 bytes of in_key (null: no key material) and in_salt (null:
        // none). Neither is copied.
        static void ReadUidPwdConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                                 RUR::RURConnection& in_connection,
                                                 DSUidPwdSettings& out_settings,
                                                 Support::ILogger* in_logger,
                                                 const unsigned char* in_key,
                                                 const unsigned char* in_salt);

        // Browse connect: enters the user-name and password keys still needed;
        // a required one that is empty is still needed, and a required
        // password is optional once a non-empty obfuscated one is present.
        static void UpdateUidPwdConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                                   RUR::RURConnSettingResponseMap& io_neededSettings,
                                                   const DSUidPwdProperties& in_properties,
                                                   Support::ILogger* in_logger,
                                                   const DSConnectionSettingProperties& in_lookup);

        // The same over "UID", "PWD" and "EncryptedPWD".
        static void UpdateUidPwdConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                                   RUR::RURConnSettingResponseMap& io_neededSettings,
                                                   Support::ILogger* in_logger);

        // The obfuscated key first: when present, a clear value beside it wins
        // and the obfuscated one is not decoded. Fills io_properties.m_value
        // and answers whether a value was found.
        static bool ReadEncryptedConfigSetting(const RUR::RURConnSettingRequestMap& in_settings,
                                               DSEncryptedConfigProperties& io_properties,
                                               Support::ILogger* in_logger,
                                               const DSConnectionSettingProperties& in_lookup);

        // "DelegationUID" (empty when absent), upper- or lower-cased when
        // "DelegationUserIDCase" says so: US-English rules unless
        // "DelegationUserIDLocale" is set to anything but "0".
        static Support::vireo_wstring GetDelegationUID(
            Support::ILogger* in_logger, const RUR::RURConnSettingRequestMap& in_settings,
            const DSConnectionSettingProperties& in_lookup,
            Support::vireo_wstring::CaseInsensitiveBehaviour in_behaviour);

        // HTTP proxy ----------------------------------------------------------
        //
        // Null unless "UseProxy" (absent: the properties' default) is true;
        // no other key is read then. See ConnectionStringProxyBuilder::Build.
        static std::shared_ptr<Proxy> ReadHttpProxySettings(
            const RUR::RURConnSettingRequestMap& in_settings, Support::ILogger* in_logger,
            const DSHttpProxyProperties& in_properties,
            const DSConnectionSettingProperties& in_lookup);

        // Into plain fields: "UseProxy" (absent: m_useProxy unchanged), then,
        // when true, "ProxyHost", "ProxyPort" (both required) and the
        // credentials; BASIC once a user name is read. The host text is not
        // parsed, but one naming a scheme other than "http" or "https" raises
        // "DSUnsupportedProxySchemeError".
        static void ReadHttpProxySettings(DSHttpProxySettings& io_proxySettings,
                                          const RUR::RURConnSettingRequestMap& in_settings,
                                          Support::ILogger* in_logger,
                                          const DSHttpProxyProperties& in_properties,
                                          const DSConnectionSettingProperties& in_lookup);

        // Browse connect: "UseProxy" as optional; when it is true "ProxyHost"
        // and "ProxyPort" as required and the credential keys as optional
        // (looked up without the caller's aliases or driver-wide values).
        static void UpdateHttpProxyConnectionSettings(
            const RUR::RURConnSettingRequestMap& in_settings,
            RUR::RURConnSettingResponseMap& io_neededSettings, Support::ILogger* in_logger,
            const DSHttpProxyProperties& in_properties,
            const DSConnectionSettingProperties& in_lookup);

        // A proxy host text naming a scheme (Proxy::GetHostTextScheme) other
        // than "http" or "https" raises "DSUnsupportedProxySchemeError" with
        // the key and the scheme text.
        static void VerifyProxyHostScheme(const std::string& in_hostText,
                                          const Support::vireo_wstring& in_hostKey);

        // TLS ------------------------------------------------------------------
        //
        // Every key is put after the properties' key prefix and, when they
        // have an alias prefix, also looked up under that prefix + the key
        // ("SSL" excepted).

        // "SSL" (unless in_isSslForced sets it) and, only when it is on, the
        // switches, the proxy (when in_proxyProperties is set), the trust
        // store or "TrustedCerts" (empty: the driver folder's "cacerts.pem"),
        // "Min_TLS" (an unknown text keeps the minimum), two-way TLS when the
        // properties allow it, then the revocation-list cache. Two-way TLS on
        // raises "DSClientPrivateKeyPropsNeededError" without client-key
        // properties and the required-setting error without "ClientCert".
        static void ReadSslConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                              DSSSLSettings& out_settings,
                                              Support::ILogger* in_logger,
                                              const DSSSLProperties& in_properties,
                                              bool in_isSslForced,
                                              const DSConnectionSettingProperties& in_lookup,
                                              const DSHttpProxyProperties* in_proxyProperties);

        // The same with the built-in properties and no proxy.
        static void ReadSslConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                              DSSSLSettings& out_settings,
                                              Support::ILogger* in_logger, bool in_isSslForced,
                                              const DSConnectionSettingProperties& in_lookup);

        // Browse connect: "SSL", "AllowSelfSignedServerCert",
        // "AllowHostNameCNMismatch", "TrustedCerts", "UseSystemTrustStore"
        // and "CheckCertRevocation" as optional; with two-way TLS allowed
        // "TwoWaySSL" as optional and, while it reads true, "ClientCert" and
        // "ClientPrivateKey" as required and "ClientPrivateKeyPWD" as
        // optional.
        static void UpdateSslConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                                RUR::RURConnSettingResponseMap& io_neededSettings,
                                                Support::ILogger* in_logger,
                                                const DSSSLProperties& in_properties,
                                                const DSConnectionSettingProperties& in_lookup);

        // The same with the built-in properties.
        static void UpdateSslConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                                RUR::RURConnSettingResponseMap& io_neededSettings,
                                                Support::ILogger* in_logger);

        // "Min_TLS" from the connection settings alone, unprefixed; absent or
        // unknown keeps io_version.
        static void ReadMinTlsConnectionSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                                 DSMinTLSVersion& io_version,
                                                 Support::ILogger* in_logger);

        // Points the settings at the process-wide revocation-list cache and
        // its lock.
        static void ApplyCRLCacheToSSLSettings(DSSSLSettings& io_settings);

        // Masked logging and the user agent ----------------------------------

        // Whether a key carries a secret: one of the keys of GetSettingsToBlur
        // or any key containing "pwd", "password", "secret" or "token",
        // compared ASCII case-insensitively whatever the process locale. Every
        // masking decision of the layer asks this.
        static bool IsSensitiveKey(const Support::vireo_wstring& in_key);

        // The keys masked by name.
        static std::vector<std::string> GetSettingsToBlur();

        // One debug record "key: value" per setting in map order, "*****" for
        // a sensitive key or one of in_extraMaskedKeys (may be null, compared
        // under in_behaviour), then the OpenSSL version. Sensitive keys are
        // masked whatever in_useMaskedKeys says.
        static void LogConnectionSettings(
            Support::ILogger* in_logger, const RUR::RURConnSettingRequestMap& in_settings,
            const std::vector<std::string>* in_extraMaskedKeys,
            Support::vireo_wstring::CaseInsensitiveBehaviour in_behaviour, bool in_useMaskedKeys);

        // LogSettings.
        static void LogConnectionSettings(
            Support::ILogger* in_logger, const RUR::RURConnSettingRequestMap& in_settings,
            const std::vector<Support::vireo_wstring>& in_maskedKeys,
            Support::vireo_wstring::CaseInsensitiveBehaviour in_behaviour);

        // The same records without the library version.
        static void LogSettings(Support::ILogger* in_logger,
                                const RUR::RURConnSettingRequestMap& in_settings,
                                const std::vector<Support::vireo_wstring>& in_maskedKeys,
                                Support::vireo_wstring::CaseInsensitiveBehaviour in_behaviour);

        // At info level or above only: the application that loaded the driver.
        static void LogCallingApplicationInfo(Support::ILogger* in_logger);

        // "UserAgentEntry", trimmed and validated; out_userAgent is written
        // only for a valid entry.
        static bool ReadUserAgentSettings(const RUR::RURConnSettingRequestMap& in_settings,
                                          std::string& out_userAgent, bool in_isRequired,
                                          Support::ILogger* in_logger,
                                          const DSConnectionSettingProperties& in_properties);

        // An optional product, optionally "/" and a version, then optional
        // comments in parentheses. Raises a general error of component 110
        // naming the first fault.
        static void ValidateUserAgentEntry(const std::string& in_entry);
    };
}
}

#endif
