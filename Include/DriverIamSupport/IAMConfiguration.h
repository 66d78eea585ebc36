#ifndef VIREO_DRIVERIAMSUPPORT_IAMCONFIGURATION_H
#define VIREO_DRIVERIAMSUPPORT_IAMCONFIGURATION_H

#include <aws/core/utils/Array.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "DriverIamSupport/IAMCredentials.h"
#include "Support/Variant.h"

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
    // Every authentication setting of one connection: credentials, a map of
    // settings under exact (case-sensitive) keys, the HTTPS-proxy flag and the
    // hosts reached without the proxy. A value: each provider keeps its own
    // copy.
    //
    // Texts are stored as wide texts, numbers as unsigned 16-bit values and
    // flags as bools. Getters never fail: an absent text reads "", a number
    // that is absent or unreadable 0, an absent flag false. The password, the
    // client secret, the tokens and the proxy password are secrets: nothing
    // here logs them.
    class IAMConfiguration
    {
    public:
        explicit IAMConfiguration(const IAMCredentials& in_credentials);

        // Forwarded to the credentials.
        Aws::Auth::AWSCredentials GetAWSCredentials() const;
        void SetAWSCredentials(const Aws::Auth::AWSCredentials& in_credentials);
        std::string GetAccessId() const;
        void SetAccessId(const std::string& in_value);
        std::string GetSecretKey() const;
        void SetSecretKey(const std::string& in_value);
        std::string GetSessionToken() const;
        void SetSessionToken(const std::string& in_value);
        std::string GetDbUser() const;
        void SetDbUser(const std::string& in_value);
        std::string GetDbGroups() const;
        void SetDbGroups(const std::string& in_value);
        bool GetAutoCreate() const;
        void SetAutoCreate(const bool& in_value);

        bool GetUsingHTTPSProxy() const;
        void SetUsingHTTPSProxy(const bool& in_value);
        Aws::Utils::Array<std::string> GetNonProxyHost() const;
        void SetNonProxyHost(const Aws::Utils::Array<std::string>& in_hosts);

        // A copy of the stored value; the empty Variant for an absent key.
        Support::Variant GetSetting(const std::string& in_key) const;
        // Inserts or replaces.
        void SetSetting(const std::string& in_key, const Support::Variant& in_value);
        void RemoveSetting(const std::string& in_key);

        // "user", "password", "aws_region", "CaFile" (texts).
        std::string GetUser() const;
        void SetUser(const std::string& in_value);
        std::string GetPassword() const;
        void SetPassword(const std::string& in_value);
        std::string GetAwsRegion() const;
        void SetAwsRegion(const std::string& in_value);
        std::string GetCaFile() const;
        void SetCaFile(const std::string& in_value);

        // "LakeformationEnabled" (flag), "LakeformationEndpointOverride" (text),
        // "idp_use_https_proxy" and "VerifySSL" (flags).
        bool GetLakeFormationEnabled() const;
        void SetLakeFormationEnabled(const bool& in_value);
        std::string GetLakeformationEndpointOverride() const;
        void SetLakeformationEndpointOverride(const std::string& in_value);
        bool GetUseProxyIdpAuth() const;
        void SetUseProxyIdpAuth(const bool& in_value);
        bool GetVerifySsl() const;
        void SetVerifySsl(const bool& in_value);

        // "https_proxy_host", "https_proxy_port" (number),
        // "https_proxy_username", "https_proxy_password".
        std::string GetHTTPSProxyHost() const;
        void SetHTTPSProxyHost(const std::string& in_value);
        vireo_uint16 GetHTTPSProxyPort() const;
        void SetHTTPSProxyPort(const vireo_uint16& in_value);
        std::string GetHTTPSProxyUser() const;
        void SetHTTPSProxyUser(const std::string& in_value);
        std::string GetHTTPSProxyPassword() const;
        void SetHTTPSProxyPassword(const std::string& in_value);

        // "plugin_name": "ADFS" when absent or empty.
        std::string GetPluginName() const;
        void SetPluginName(const std::string& in_value);

        // The identity-provider settings.
        std::string GetIdpHost() const;
        void SetIdpHost(const std::string& in_value);
        vireo_uint16 GetIdpPort() const;
        void SetIdpPort(const vireo_uint16& in_value);
        std::string GetAppId() const;
        void SetAppId(const std::string& in_value);
        std::string GetPreferredRole() const;
        void SetPreferredRole(const std::string& in_value);
        std::string GetIdpTenant() const;
        void SetIdpTenant(const std::string& in_value);
        std::string GetClientSecret() const;
        void SetClientSecret(const std::string& in_value);
        std::string GetClientId() const;
        void SetClientId(const std::string& in_value);
        vireo_uint16 GetIdpResponseTimeout() const;
        void SetIdpResponseTimeout(const vireo_uint16& in_value);
        vireo_uint16 GetListenPort() const;
        void SetListenPort(const vireo_uint16& in_value);
        std::string GetLoginUrl() const;
        void SetLoginUrl(const std::string& in_value);
        bool GetSslInsecure() const;
        void SetSslInsecure(const bool& in_value);
        std::string GetPartnerSpId() const;
        void SetPartnerSpId(const std::string& in_value);
        std::string GetAppName() const;
        void SetAppName(const std::string& in_value);
        std::string GetOktaMFAType() const;
        void SetOktaMFAType(const std::string& in_value);
        std::string GetOktaPhoneNumber() const;
        void SetOktaMFAPhoneNumber(const std::string& in_value);
        std::string GetOktaMFAWaitTime() const;
        void SetOktaMFAWaitTime(const std::string& in_value);
        std::string GetAccessToken() const;
        void SetAccessToken(const std::string& in_value);
        std::string GetWebIdentityToken() const;
        void SetWebIdentityToken(const std::string& in_value);
        vireo_uint16 GetDuration() const;
        void SetDuration(const vireo_uint16& in_value);
        std::string GetRoleSessionName() const;
        void SetRoleSessionName(const std::string& in_value);
        std::string GetSTSEndpointOverride() const;
        void SetSTSEndpointOverride(const std::string& in_value);
        std::string GetLoginToRP() const;
        void SetLoginToRP(const std::string& in_value);
        std::string GetProfileName() const;
        void SetProfileName(const std::string& in_value);

        // The connect's deadline (none: null), which every client of the
        // sign-in and the role assumption shares: once it has passed they
        // send nothing more and wait for nothing.
        const std::shared_ptr<Aws::Client::CallDeadline>& GetCallDeadline() const;
        void SetCallDeadline(const std::shared_ptr<Aws::Client::CallDeadline>& in_deadline);

        // The identity provider's client waits as the connection's service
        // clients do: for a connection (the TLS handshake included), and
        // for the answer as the longest silence; milliseconds.
        std::int32_t GetConnectTimeoutMs() const;
        void SetConnectTimeoutMs(std::int32_t in_value);
        std::int32_t GetRequestTimeoutMs() const;
        void SetRequestTimeoutMs(std::int32_t in_value);

    private:
        std::string GetText(const char* in_key) const;
        void SetText(const char* in_key, const std::string& in_value);
        vireo_uint16 GetNumber(const char* in_key) const;
        void SetNumber(const char* in_key, vireo_uint16 in_value);
        bool GetFlag(const char* in_key) const;
        void SetFlag(const char* in_key, bool in_value);

        IAMCredentials m_credentials;
        std::map<std::string, Support::Variant> m_settings;
        bool m_usingHttpsProxy = false;
        Aws::Utils::Array<std::string> m_nonProxyHost;
        std::shared_ptr<Aws::Client::CallDeadline> m_callDeadline;
        std::int32_t m_connectTimeoutMs;
        std::int32_t m_requestTimeoutMs;
    };
}
}

#endif
