#include "DriverIamSupport/IAMConfiguration.h"

#include "DriverIamSupport/IAMConstants.h"

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        // The plug-in a plug-in type signs in with when it names none.
        constexpr const char* DEFAULT_PLUGIN_NAME = "ADFS";
    }

    IAMConfiguration::IAMConfiguration(const IAMCredentials& in_credentials) :
        m_credentials(in_credentials),
        m_connectTimeoutMs(IAM_DEFAULT_CONNECT_TIMEOUT_MS),
        m_requestTimeoutMs(IAM_DEFAULT_REQUEST_TIMEOUT_MS)
    {
    }

    Aws::Auth::AWSCredentials IAMConfiguration::GetAWSCredentials() const
    {
        return m_credentials.GetAWSCredentials();
    }

    void IAMConfiguration::SetAWSCredentials(const Aws::Auth::AWSCredentials& in_credentials)
    {
        m_credentials.SetAWSCredentials(in_credentials);
    }

    std::string IAMConfiguration::GetAccessId() const
    {
        return m_credentials.GetAccessId();
    }

    void IAMConfiguration::SetAccessId(const std::string& in_value)
    {
        m_credentials.SetAccessId(in_value);
    }

    std::string IAMConfiguration::GetSecretKey() const
    {
        return m_credentials.GetSecretKey();
    }

    void IAMConfiguration::SetSecretKey(const std::string& in_value)
    {
        m_credentials.SetSecretKey(in_value);
    }

    std::string IAMConfiguration::GetSessionToken() const
    {
        return m_credentials.GetSessionToken();
    }

    void IAMConfiguration::SetSessionToken(const std::string& in_value)
    {
        m_credentials.SetSessionToken(in_value);
    }

    std::string IAMConfiguration::GetDbUser() const
    {
        return m_credentials.GetDbUser();
    }

    void IAMConfiguration::SetDbUser(const std::string& in_value)
    {
        m_credentials.SetDbUser(in_value);
    }

    std::string IAMConfiguration::GetDbGroups() const
    {
        return m_credentials.GetDbGroups();
    }

    void IAMConfiguration::SetDbGroups(const std::string& in_value)
    {
        m_credentials.SetDbGroups(in_value);
    }

    bool IAMConfiguration::GetAutoCreate() const
    {
        return m_credentials.GetAutoCreate();
    }

    void IAMConfiguration::SetAutoCreate(const bool& in_value)
    {
        m_credentials.SetAutoCreate(in_value);
    }

    bool IAMConfiguration::GetUsingHTTPSProxy() const
    {
        return m_usingHttpsProxy;
    }

    void IAMConfiguration::SetUsingHTTPSProxy(const bool& in_value)
    {
        m_usingHttpsProxy = in_value;
    }

    const std::shared_ptr<Aws::Client::CallDeadline>& IAMConfiguration::GetCallDeadline() const
    {
        return m_callDeadline;
    }

    void IAMConfiguration::SetCallDeadline(const std::shared_ptr<Aws::Client::CallDeadline>& in_deadline)
    {
        m_callDeadline = in_deadline;
    }

    std::int32_t IAMConfiguration::GetConnectTimeoutMs() const
    {
        return m_connectTimeoutMs;
    }

    void IAMConfiguration::SetConnectTimeoutMs(std::int32_t in_value)
    {
        m_connectTimeoutMs = in_value;
    }

    std::int32_t IAMConfiguration::GetRequestTimeoutMs() const
    {
        return m_requestTimeoutMs;
    }

    void IAMConfiguration::SetRequestTimeoutMs(std::int32_t in_value)
    {
        m_requestTimeoutMs = in_value;
    }

    Aws::Utils::Array<std::string> IAMConfiguration::GetNonProxyHost() const
    {
        return m_nonProxyHost;
    }

    void IAMConfiguration::SetNonProxyHost(const Aws::Utils::Array<std::string>& in_hosts)
    {
        if (&in_hosts != &m_nonProxyHost)
        {
            m_nonProxyHost = in_hosts;
        }
    }

    Support::Variant IAMConfiguration::GetSetting(const std::string& in_key) const
    {
        const auto found = m_settings.find(in_key);
        return (m_settings.end() == found) ? Support::Variant() : found->second;
    }

    void IAMConfiguration::SetSetting(const std::string& in_key, const Support::Variant& in_value)
    {
        m_settings[in_key] = in_value;
    }

    void IAMConfiguration::RemoveSetting(const std::string& in_key)
    {
        m_settings.erase(in_key);
    }

    std::string IAMConfiguration::GetText(const char* in_key) const
    {
        return GetSetting(in_key).GetStringValue();
    }

    void IAMConfiguration::SetText(const char* in_key, const std::string& in_value)
    {
        SetSetting(in_key, Support::Variant(Support::vireo_wstring::CreateFromUTF8(in_value)));
    }

    vireo_uint16 IAMConfiguration::GetNumber(const char* in_key) const
    {
        try
        {
            return GetSetting(in_key).GetUInt16Value();
        }
        catch (...)
        {
            // Absent, empty, not decimal or above 65535: not set.
            return 0;
        }
    }

    void IAMConfiguration::SetNumber(const char* in_key, vireo_uint16 in_value)
    {
        SetSetting(in_key, Support::Variant(in_value));
    }

    bool IAMConfiguration::GetFlag(const char* in_key) const
    {
        return GetSetting(in_key).GetBoolValue();
    }

    void IAMConfiguration::SetFlag(const char* in_key, bool in_value)
    {
        SetSetting(in_key, Support::Variant(in_value));
    }

    std::string IAMConfiguration::GetPluginName() const
    {
        const std::string name = GetText("plugin_name");
        return name.empty() ? std::string(DEFAULT_PLUGIN_NAME) : name;
    }

    std::string IAMConfiguration::GetUser() const
    {
        return GetText("user");
    }

    void IAMConfiguration::SetUser(const std::string& in_value)
    {
        SetText("user", in_value);
    }

    std::string IAMConfiguration::GetPassword() const
    {
        return GetText("password");
    }

    void IAMConfiguration::SetPassword(const std::string& in_value)
    {
        SetText("password", in_value);
    }

    std::string IAMConfiguration::GetAwsRegion() const
    {
        return GetText("aws_region");
    }

    void IAMConfiguration::SetAwsRegion(const std::string& in_value)
    {
        SetText("aws_region", in_value);
    }

    std::string IAMConfiguration::GetCaFile() const
    {
        return GetText("CaFile");
    }

    void IAMConfiguration::SetCaFile(const std::string& in_value)
    {
        SetText("CaFile", in_value);
    }

    bool IAMConfiguration::GetLakeFormationEnabled() const
    {
        return GetFlag("LakeformationEnabled");
    }

    void IAMConfiguration::SetLakeFormationEnabled(const bool& in_value)
    {
        SetFlag("LakeformationEnabled", in_value);
    }

    std::string IAMConfiguration::GetLakeformationEndpointOverride() const
    {
        return GetText("LakeformationEndpointOverride");
    }

    void IAMConfiguration::SetLakeformationEndpointOverride(const std::string& in_value)
    {
        SetText("LakeformationEndpointOverride", in_value);
    }

    bool IAMConfiguration::GetUseProxyIdpAuth() const
    {
        return GetFlag("idp_use_https_proxy");
    }

    void IAMConfiguration::SetUseProxyIdpAuth(const bool& in_value)
    {
        SetFlag("idp_use_https_proxy", in_value);
    }

    bool IAMConfiguration::GetVerifySsl() const
    {
        return GetFlag("VerifySSL");
    }

    void IAMConfiguration::SetVerifySsl(const bool& in_value)
    {
        SetFlag("VerifySSL", in_value);
    }

    std::string IAMConfiguration::GetHTTPSProxyHost() const
    {
        return GetText("https_proxy_host");
    }

    void IAMConfiguration::SetHTTPSProxyHost(const std::string& in_value)
    {
        SetText("https_proxy_host", in_value);
    }

    vireo_uint16 IAMConfiguration::GetHTTPSProxyPort() const
    {
        return GetNumber("https_proxy_port");
    }

    void IAMConfiguration::SetHTTPSProxyPort(const vireo_uint16& in_value)
    {
        SetNumber("https_proxy_port", in_value);
    }

    std::string IAMConfiguration::GetHTTPSProxyUser() const
    {
        return GetText("https_proxy_username");
    }

    void IAMConfiguration::SetHTTPSProxyUser(const std::string& in_value)
    {
        SetText("https_proxy_username", in_value);
    }

    std::string IAMConfiguration::GetHTTPSProxyPassword() const
    {
        return GetText("https_proxy_password");
    }

    void IAMConfiguration::SetHTTPSProxyPassword(const std::string& in_value)
    {
        SetText("https_proxy_password", in_value);
    }

    void IAMConfiguration::SetPluginName(const std::string& in_value)
    {
        SetText("plugin_name", in_value);
    }

    std::string IAMConfiguration::GetIdpHost() const
    {
        return GetText("idp_host");
    }

    void IAMConfiguration::SetIdpHost(const std::string& in_value)
    {
        SetText("idp_host", in_value);
    }

    vireo_uint16 IAMConfiguration::GetIdpPort() const
    {
        return GetNumber("idp_port");
    }

    void IAMConfiguration::SetIdpPort(const vireo_uint16& in_value)
    {
        SetNumber("idp_port", in_value);
    }

    std::string IAMConfiguration::GetAppId() const
    {
        return GetText("app_id");
    }

    void IAMConfiguration::SetAppId(const std::string& in_value)
    {
        SetText("app_id", in_value);
    }

    std::string IAMConfiguration::GetPreferredRole() const
    {
        return GetText("preferred_role");
    }

    void IAMConfiguration::SetPreferredRole(const std::string& in_value)
    {
        SetText("preferred_role", in_value);
    }

    std::string IAMConfiguration::GetIdpTenant() const
    {
        return GetText("idp_tenant");
    }

    void IAMConfiguration::SetIdpTenant(const std::string& in_value)
    {
        SetText("idp_tenant", in_value);
    }

    std::string IAMConfiguration::GetClientSecret() const
    {
        return GetText("client_secret");
    }

    void IAMConfiguration::SetClientSecret(const std::string& in_value)
    {
        SetText("client_secret", in_value);
    }

    std::string IAMConfiguration::GetClientId() const
    {
        return GetText("client_id");
    }

    void IAMConfiguration::SetClientId(const std::string& in_value)
    {
        SetText("client_id", in_value);
    }

    vireo_uint16 IAMConfiguration::GetIdpResponseTimeout() const
    {
        return GetNumber("idp_response_timeout");
    }

    void IAMConfiguration::SetIdpResponseTimeout(const vireo_uint16& in_value)
    {
        SetNumber("idp_response_timeout", in_value);
    }

    vireo_uint16 IAMConfiguration::GetListenPort() const
    {
        return GetNumber("listen_port");
    }

    void IAMConfiguration::SetListenPort(const vireo_uint16& in_value)
    {
        SetNumber("listen_port", in_value);
    }

    std::string IAMConfiguration::GetLoginUrl() const
    {
        return GetText("login_url");
    }

    void IAMConfiguration::SetLoginUrl(const std::string& in_value)
    {
        SetText("login_url", in_value);
    }

    bool IAMConfiguration::GetSslInsecure() const
    {
        return GetFlag("ssl_insecure");
    }

    void IAMConfiguration::SetSslInsecure(const bool& in_value)
    {
        SetFlag("ssl_insecure", in_value);
    }

    std::string IAMConfiguration::GetPartnerSpId() const
    {
        return GetText("partner_spid");
    }

    void IAMConfiguration::SetPartnerSpId(const std::string& in_value)
    {
        SetText("partner_spid", in_value);
    }

    std::string IAMConfiguration::GetAppName() const
    {
        return GetText("app_name");
    }

    void IAMConfiguration::SetAppName(const std::string& in_value)
    {
        SetText("app_name", in_value);
    }

    std::string IAMConfiguration::GetOktaMFAType() const
    {
        return GetText("okta_mfa_type");
    }

    void IAMConfiguration::SetOktaMFAType(const std::string& in_value)
    {
        SetText("okta_mfa_type", in_value);
    }

    std::string IAMConfiguration::GetOktaPhoneNumber() const
    {
        return GetText("okta_mfa_phone_number");
    }

    void IAMConfiguration::SetOktaMFAPhoneNumber(const std::string& in_value)
    {
        SetText("okta_mfa_phone_number", in_value);
    }

    std::string IAMConfiguration::GetOktaMFAWaitTime() const
    {
        return GetText("okta_mfa_wait_time");
    }

    void IAMConfiguration::SetOktaMFAWaitTime(const std::string& in_value)
    {
        SetText("okta_mfa_wait_time", in_value);
    }

    std::string IAMConfiguration::GetAccessToken() const
    {
        return GetText("access_token");
    }

    void IAMConfiguration::SetAccessToken(const std::string& in_value)
    {
        SetText("access_token", in_value);
    }

    std::string IAMConfiguration::GetWebIdentityToken() const
    {
        return GetText("web_identity_token");
    }

    void IAMConfiguration::SetWebIdentityToken(const std::string& in_value)
    {
        SetText("web_identity_token", in_value);
    }

    vireo_uint16 IAMConfiguration::GetDuration() const
    {
        return GetNumber("duration");
    }

    void IAMConfiguration::SetDuration(const vireo_uint16& in_value)
    {
        SetNumber("duration", in_value);
    }

    std::string IAMConfiguration::GetRoleSessionName() const
    {
        return GetText("role_session_name");
    }

    void IAMConfiguration::SetRoleSessionName(const std::string& in_value)
    {
        SetText("role_session_name", in_value);
    }

    std::string IAMConfiguration::GetSTSEndpointOverride() const
    {
        return GetText("STSEndpointOverride");
    }

    void IAMConfiguration::SetSTSEndpointOverride(const std::string& in_value)
    {
        SetText("STSEndpointOverride", in_value);
    }

    std::string IAMConfiguration::GetLoginToRP() const
    {
        return GetText("LoginToRP");
    }

    void IAMConfiguration::SetLoginToRP(const std::string& in_value)
    {
        SetText("LoginToRP", in_value);
    }

    std::string IAMConfiguration::GetProfileName() const
    {
        return GetText("profile_name");
    }

    void IAMConfiguration::SetProfileName(const std::string& in_value)
    {
        SetText("profile_name", in_value);
    }
}
}
