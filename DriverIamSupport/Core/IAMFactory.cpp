#include "DriverIamSupport/IAMFactory.h"

#include <aws/core/auth/AWSCredentialsProviderChain.h>

#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMInstanceProfileCredentialsProvider.h"
#include "DriverIamSupport/IAMPluginCredentialsProvider.h"
#include "DriverIamSupport/IAMPluginFactory.h"
#include "DriverIamSupport/IAMProfileCredentialsProvider.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* FACTORY_CLASS = "IAMFactory";
        constexpr long INSTANCE_PROFILE_REFRESH_MS = 300000;

        // The connection's hosts without the proxy, then the proxy's own
        // ignore list.
        Aws::Utils::Array<std::string> MergedNonProxyHosts(const DriverIamSettings& in_settings)
        {
            std::vector<std::string> hosts;
            for (size_t i = 0; i < in_settings.m_nonProxyHosts.GetLength(); ++i)
            {
                hosts.push_back(in_settings.m_nonProxyHosts[i]);
            }
            for (const std::string& entry : in_settings.m_proxy->GetIgnoreListEntries())
            {
                hosts.push_back(entry);
            }
            return Aws::Utils::Array<std::string>(hosts.data(), hosts.size());
        }
    }

    std::shared_ptr<Aws::Auth::AWSCredentialsProvider> IAMFactory::CreateCredentialsProvider(
        const DriverIamSettings& in_settings, ILogger& in_logger)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(&in_logger, IAM_LOG_COMPONENT, FACTORY_CLASS, "CreateCredentialsProvider");
        IAMConfiguration configuration = BuildCommonConfiguration(in_settings);
        switch (in_settings.m_authType)
        {
            case IAM_AUTH_PLUGIN:
                SetPluginSettings(in_settings, configuration);
                return CreatePluginCredentialsProvider(&in_logger, configuration);

            case IAM_AUTH_PROFILE:
                configuration.SetProfileName(in_settings.m_profileName);
                configuration.SetPreferredRole(in_settings.m_preferredRole);
                // A profile that names a role assumes it through STS as the
                // plug-ins do: at the connection's STS endpoint.
                configuration.SetSTSEndpointOverride(in_settings.m_stsEndpointOverride);
                return CreateProfileCredentialsProvider(&in_logger, configuration);

            case IAM_AUTH_STATIC_KEYS:
                configuration.SetAWSCredentials(Aws::Auth::AWSCredentials(in_settings.m_accessId,
                                                                          in_settings.m_secretKey,
                                                                          in_settings.m_sessionToken,
                                                                          Aws::Utils::DateTime::Max()));
                return CreateStaticCredentialsProvider(configuration);

            case IAM_AUTH_INSTANCE_PROFILE:
                return CreateInstanceProfileCredentialsProvider(in_settings.m_connectDeadline);

            default:
                return CreateDefaultCredentialsProvider(in_settings.m_connectDeadline);
        }
    }

    IAMConfiguration IAMFactory::BuildCommonConfiguration(const DriverIamSettings& in_settings)
    {
        IAMConfiguration configuration(IAMCredentials("", "", ""));
        if (in_settings.m_hasDbSettings)
        {
            configuration.SetDbUser(in_settings.m_dbUser);
            configuration.SetDbGroups(in_settings.m_dbGroups);
            configuration.SetAutoCreate(in_settings.m_autoCreate);
        }
        configuration.SetUser(in_settings.m_uidPwd.m_uid);
        configuration.SetPassword(in_settings.m_uidPwd.m_pwd);
        configuration.SetAwsRegion(in_settings.m_awsRegion);
        configuration.SetCaFile(in_settings.m_caFile);
        configuration.SetLakeFormationEnabled(in_settings.m_lakeFormationEnabled);
        configuration.SetLakeformationEndpointOverride(in_settings.m_lakeFormationEndpointOverride);
        configuration.SetUseProxyIdpAuth(in_settings.m_useProxyForIdp);
        configuration.SetVerifySsl(in_settings.m_verifySsl);
        configuration.SetCallDeadline(in_settings.m_connectDeadline);
        configuration.SetConnectTimeoutMs(in_settings.m_connectTimeoutMs);
        configuration.SetRequestTimeoutMs(in_settings.m_requestTimeoutMs);
        if (in_settings.m_proxy && !in_settings.m_proxy->GetHost().empty())
        {
            const DriverSupport::Proxy& proxy = *in_settings.m_proxy;
            configuration.SetUsingHTTPSProxy(true);
            configuration.SetHTTPSProxyHost(proxy.GetHost());
            configuration.SetHTTPSProxyPort(static_cast<vireo_uint16>(proxy.GetPort()));
            configuration.SetHTTPSProxyUser(proxy.GetUid());
            configuration.SetHTTPSProxyPassword(proxy.GetPwd());
            configuration.SetNonProxyHost(MergedNonProxyHosts(in_settings));
        }
        return configuration;
    }

    void IAMFactory::SetPluginSettings(const DriverIamSettings& in_settings, IAMConfiguration& io_configuration)
    {
        io_configuration.SetPluginName(in_settings.m_pluginName);
        io_configuration.SetIdpHost(in_settings.m_idpHost);
        io_configuration.SetIdpPort(in_settings.m_idpPort);
        io_configuration.SetAppId(in_settings.m_appId);
        io_configuration.SetPreferredRole(in_settings.m_preferredRole);
        io_configuration.SetIdpTenant(in_settings.m_idpTenant);
        io_configuration.SetClientSecret(in_settings.m_clientSecret);
        io_configuration.SetClientId(in_settings.m_clientId);
        io_configuration.SetIdpResponseTimeout(in_settings.m_idpResponseTimeout);
        io_configuration.SetListenPort(in_settings.m_listenPort);
        io_configuration.SetLoginUrl(in_settings.m_loginUrl);
        io_configuration.SetSslInsecure(in_settings.m_sslInsecure);
        io_configuration.SetPartnerSpId(in_settings.m_partnerSpId);
        io_configuration.SetAppName(in_settings.m_appName);
        io_configuration.SetOktaMFAType(in_settings.m_oktaMfaType);
        io_configuration.SetOktaMFAPhoneNumber(in_settings.m_oktaMfaPhoneNumber);
        io_configuration.SetOktaMFAWaitTime(in_settings.m_oktaMfaWaitTime);
        io_configuration.SetAccessToken(in_settings.m_accessToken);
        io_configuration.SetWebIdentityToken(in_settings.m_webIdentityToken);
        io_configuration.SetDuration(in_settings.m_duration);
        io_configuration.SetRoleSessionName(in_settings.m_roleSessionName);
        io_configuration.SetSTSEndpointOverride(in_settings.m_stsEndpointOverride);
        io_configuration.SetLoginToRP(in_settings.m_loginToRp);
    }

    std::shared_ptr<Aws::Auth::AWSCredentialsProvider> IAMFactory::CreateStaticCredentialsProvider(
        const IAMConfiguration& in_configuration)
    {
        return std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(
            in_configuration.GetAccessId(), in_configuration.GetSecretKey(), in_configuration.GetSessionToken());
    }

    std::shared_ptr<IAMProfileCredentialsProvider> IAMFactory::CreateProfileCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, IAM_LOG_COMPONENT, FACTORY_CLASS,
                                        "CreateProfileCredentialsProvider");
        return std::make_shared<IAMProfileCredentialsProvider>(in_logger, in_configuration);
    }

    std::shared_ptr<IAMPluginCredentialsProvider> IAMFactory::CreatePluginCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_logger, IAM_LOG_COMPONENT, FACTORY_CLASS,
                                        "CreatePluginCredentialsProvider");
        const std::map<std::string, std::string> arguments;
        return std::shared_ptr<IAMPluginCredentialsProvider>(IAMPluginFactory::CreatePlugin(
            vireo_wstring::CreateFromUTF8(in_configuration.GetPluginName()), in_logger, in_configuration, arguments));
    }

    namespace
    {
        using PluginMaker = IAMPluginCredentialsProvider* (*)(ILogger*, const IAMConfiguration&,
                                                               const std::map<std::string, std::string>&);

        std::shared_ptr<IAMPluginCredentialsProvider> MakeSharedPlugin(PluginMaker in_maker, ILogger* in_logger,
                                                                 const IAMConfiguration& in_configuration)
        {
            const std::map<std::string, std::string> arguments;
            return std::shared_ptr<IAMPluginCredentialsProvider>(in_maker(in_logger, in_configuration, arguments));
        }
    }

    std::shared_ptr<IAMPluginCredentialsProvider> IAMFactory::CreateAdfsCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        return MakeSharedPlugin(&IAMPluginFactory::CreateAdfsPlugin, in_logger, in_configuration);
    }

    std::shared_ptr<IAMPluginCredentialsProvider> IAMFactory::CreatePingCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        return MakeSharedPlugin(&IAMPluginFactory::CreatePingPlugin, in_logger, in_configuration);
    }

    std::shared_ptr<IAMPluginCredentialsProvider> IAMFactory::CreateOktaCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        return MakeSharedPlugin(&IAMPluginFactory::CreateOktaPlugin, in_logger, in_configuration);
    }

    std::shared_ptr<IAMPluginCredentialsProvider> IAMFactory::CreateAzureCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        return MakeSharedPlugin(&IAMPluginFactory::CreateAzurePlugin, in_logger, in_configuration);
    }

    std::shared_ptr<IAMPluginCredentialsProvider> IAMFactory::CreateBrowserAzureCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        return MakeSharedPlugin(&IAMPluginFactory::CreateBrowserAzurePlugin, in_logger, in_configuration);
    }

    std::shared_ptr<IAMPluginCredentialsProvider> IAMFactory::CreateBrowserSamlCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        return MakeSharedPlugin(&IAMPluginFactory::CreateBrowserSamlPlugin, in_logger, in_configuration);
    }

    std::shared_ptr<IAMPluginCredentialsProvider> IAMFactory::CreateJwtCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        return MakeSharedPlugin(&IAMPluginFactory::CreateJwtPlugin, in_logger, in_configuration);
    }

    std::shared_ptr<IAMPluginCredentialsProvider> IAMFactory::CreateExternalCredentialsProvider(
        ILogger* in_logger, const IAMConfiguration& in_configuration)
    {
        return MakeSharedPlugin(&IAMPluginFactory::CreateExternalPlugin, in_logger, in_configuration);
    }

    std::shared_ptr<Aws::Auth::AWSCredentialsProvider> IAMFactory::CreateInstanceProfileCredentialsProvider(
        const std::shared_ptr<Aws::Client::CallDeadline>& in_deadline)
    {
        return std::make_shared<IAMInstanceProfileCredentialsProvider>(INSTANCE_PROFILE_REFRESH_MS, in_deadline);
    }

    std::shared_ptr<Aws::Auth::AWSCredentialsProvider> IAMFactory::CreateDefaultCredentialsProvider(
        const std::shared_ptr<Aws::Client::CallDeadline>& in_deadline)
    {
        return std::make_shared<Aws::Auth::DefaultAWSCredentialsProviderChain>(in_deadline);
    }
}
}
