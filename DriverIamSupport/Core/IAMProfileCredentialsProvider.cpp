#include "DriverIamSupport/IAMProfileCredentialsProvider.h"

#include <aws/core/client/ClientConfiguration.h>
#include <aws/core/platform/Environment.h>
#include <aws/sts/STSClient.h>

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "DriverIamSupport/IAMConfigFileProfileConfigLoader.h"
#include "DriverIamSupport/IAMConstants.h"
#include "DriverIamSupport/IAMInstanceProfileCredentialsProvider.h"
#include "DriverIamSupport/IAMPluginCredentialsProvider.h"
#include "DriverIamSupport/IAMPluginFactory.h"
#include "DriverIamSupport/IAMUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ILogger.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace DriverIamSupport
{
    namespace
    {
        constexpr const char* PROFILE_CLASS = "IAMProfileCredentialsProvider";
        constexpr long PROFILE_REFRESH_MS = 300000;
        // The instance profile a role is assumed from is asked anew each time.
        constexpr long ROLE_SOURCE_REFRESH_MS = 0;
        // A chain is cut once more than this many profiles were loaded.
        constexpr size_t MAX_CHAINED_PROFILES = 100;
        constexpr const char* DEFAULT_PROFILE = "default";
        constexpr const char* SESSION_NAME_PREFIX = "odbc-";

        constexpr const char* LOOP_TEXT = "Chained profiles loop, please update profile settings.";
        constexpr const char* TOO_MANY_TEXT = "Maximum chained profiles reached, please update profile settings.";
        constexpr const char* NOT_FOUND_TEXT = "No AWS profile found: ";
        constexpr const char* NO_CREDENTIALS_TEXT = "No credentials found in AWS profile: ";

        std::string StartingProfileName(const std::string& in_configured)
        {
            if (!in_configured.empty())
            {
                return in_configured;
            }
            const std::string fromEnvironment = Aws::Environment::GetEnv("AWS_DEFAULT_PROFILE");
            return fromEnvironment.empty() ? std::string(DEFAULT_PROFILE) : fromEnvironment;
        }

        std::string ProfileValue(const std::map<std::string, std::string>& in_pairs, const char* in_key)
        {
            const auto found = in_pairs.find(in_key);
            return (in_pairs.end() == found) ? std::string() : found->second;
        }

        // The profile from the loader, loading it first when it holds none.
        bool FindLoadedProfile(IAMProfileConfigLoader& io_loader, const std::string& in_name, IAMProfile& out_profile)
        {
            if (io_loader.GetProfiles().empty())
            {
                io_loader.Load();
            }
            const auto found = io_loader.GetProfiles().find(in_name);
            if (io_loader.GetProfiles().end() == found)
            {
                return false;
            }
            out_profile = found->second;
            return true;
        }
    }

    IAMProfileCredentialsProvider::IAMProfileCredentialsProvider(ILogger* in_logger,
                                                                 const IAMConfiguration& in_configuration) :
        Aws::Auth::ProfileConfigFileAWSCredentialsProvider(in_configuration.GetProfileName().c_str(),
                                                           PROFILE_REFRESH_MS),
        m_logger(in_logger),
        m_configuration(in_configuration),
        m_profileName(StartingProfileName(in_configuration.GetProfileName())),
        m_configFileLoader(std::make_shared<IAMConfigFileProfileConfigLoader>(Aws::Auth::GetConfigProfileFilename(),
                                                                              true)),
        m_credentialsFileLoader(std::make_shared<IAMConfigFileProfileConfigLoader>(
            Aws::Auth::ProfileConfigFileAWSCredentialsProvider::GetCredentialsProfileFilename(), false)),
        m_credentials("", "", "")
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PROFILE_CLASS, "IAMProfileCredentialsProvider");
    }

    IAMProfileCredentialsProvider::~IAMProfileCredentialsProvider()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PROFILE_CLASS, "~IAMProfileCredentialsProvider");
    }

    Aws::Auth::AWSCredentials IAMProfileCredentialsProvider::GetAWSCredentials()
    {
        CriticalSectionLock lock(m_lock);
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PROFILE_CLASS, "GetAWSCredentials");
        if (CanUseCachedAwsCredentials())
        {
            return m_credentials.GetAWSCredentials();
        }
        m_visitedProfiles.clear();
        const Aws::Auth::AWSCredentials credentials = GetAWSCredentials(m_profileName);
        SaveSettings(credentials);
        return credentials;
    }

    IAMCredentials IAMProfileCredentialsProvider::GetIAMCredentials()
    {
        GetAWSCredentials();
        CriticalSectionLock lock(m_lock);
        return m_credentials;
    }

    bool IAMProfileCredentialsProvider::CanUseCachedAwsCredentials()
    {
        CriticalSectionLock lock(m_lock);
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PROFILE_CLASS, "CanUseCachedAwsCredentials");
        return IAMUtils::CanReuseCredentials(m_credentials.GetAWSCredentials());
    }

    void IAMProfileCredentialsProvider::SaveSettings(const Aws::Auth::AWSCredentials& in_credentials)
    {
        CriticalSectionLock lock(m_lock);
        m_credentials.SetAWSCredentials(in_credentials);
    }

    void IAMProfileCredentialsProvider::GetConnectionSettings(IAMCredentials& io_credentials)
    {
        GetAWSCredentials();
        CriticalSectionLock lock(m_lock);
        IAMUtils::CopyConnectionSettings(m_credentials, io_credentials);
    }

    IAMProfile IAMProfileCredentialsProvider::LoadProfile(const std::string& in_name)
    {
        if (0 != m_visitedProfiles.count(in_name))
        {
            IAMUtils::ThrowConnectionError(LOOP_TEXT);
        }
        // Tested before the insertion: a chain of 101 profiles resolves.
        if (m_visitedProfiles.size() > MAX_CHAINED_PROFILES)
        {
            IAMUtils::ThrowConnectionError(TOO_MANY_TEXT);
        }
        m_visitedProfiles.insert(in_name);
        DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, PROFILE_CLASS, "LoadProfile", "Loading profile: %s", in_name.c_str());
        IAMProfile profile;
        // The credentials file hides a profile of the same name in the config file.
        if (FindLoadedProfile(*m_credentialsFileLoader, in_name, profile) ||
            FindLoadedProfile(*m_configFileLoader, in_name, profile))
        {
            return profile;
        }
        IAMUtils::ThrowConnectionError(NOT_FOUND_TEXT + in_name);
    }

    Aws::Auth::AWSCredentials IAMProfileCredentialsProvider::GetAWSCredentials(const std::string& in_name)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PROFILE_CLASS, "GetAWSCredentials");
        const IAMProfile profile = LoadProfile(in_name);
        const std::string pluginName = ProfileValue(profile.m_allKeyValPairs, "plugin_name");
        if (!pluginName.empty())
        {
            DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, PROFILE_CLASS, "GetAWSCredentials", "Using plugin based profile: %s",
                      pluginName.c_str());
            return GetPluginCredentials(profile, pluginName);
        }
        if (!profile.m_roleArn.empty())
        {
            DEBUG_LOG(m_logger, IAM_LOG_COMPONENT, PROFILE_CLASS, "GetAWSCredentials", "Using role based profile: %s",
                      profile.m_roleArn.c_str());
            std::shared_ptr<Aws::Auth::AWSCredentialsProvider> source;
            if (!profile.m_credentialSource.empty())
            {
                // Empty credentials would ask STS unsigned and hide why.
                source = std::make_shared<IAMInstanceProfileCredentialsProvider>(ROLE_SOURCE_REFRESH_MS,
                                                                                 m_configuration.GetCallDeadline());
            }
            else
            {
                source = std::make_shared<Aws::Auth::SimpleAWSCredentialsProvider>(
                    GetAWSCredentials(profile.m_sourceProfile));
            }
            return AssumeRole(profile.m_roleArn, source);
        }
        if (!profile.m_credentialProcess.empty())
        {
            Aws::Auth::ProcessCredentialsProvider process(profile.m_name);
            return process.GetAWSCredentials();
        }
        // Empty credentials would be resolved again on every request and
        // fail later at the service with a less clear message.
        if (0 == profile.m_allKeyValPairs.count("aws_access_key_id"))
        {
            IAMUtils::ThrowConnectionError(NO_CREDENTIALS_TEXT + in_name);
        }
        return profile.m_awsCredentials;
    }

    Aws::Auth::AWSCredentials IAMProfileCredentialsProvider::GetPluginCredentials(const IAMProfile& in_profile,
                                                                                  const std::string& in_pluginName)
    {
        vireo_wstring name = vireo_wstring::CreateFromUTF8(in_pluginName);
        name.Trim();
        const std::unique_ptr<IAMPluginCredentialsProvider> plugin(
            IAMPluginFactory::CreatePlugin(name, m_logger, m_configuration, in_profile.m_allKeyValPairs));
        plugin->GetConnectionSettings(m_credentials);
        return plugin->GetAWSCredentials();
    }

    Aws::Auth::AWSCredentials IAMProfileCredentialsProvider::AssumeRole(
        const std::string& in_roleArn, const std::shared_ptr<Aws::Auth::AWSCredentialsProvider>& in_source)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_logger, IAM_LOG_COMPONENT, PROFILE_CLASS, "AssumeRole");
        const Aws::Client::ClientConfiguration configuration = IAMUtils::GetStsClientConfiguration(m_configuration);
        const Aws::STS::STSClient client(in_source, configuration);

        char sessionName[32];
        std::snprintf(sessionName, sizeof(sessionName), "%s%" PRId64, SESSION_NAME_PREFIX,
                      static_cast<std::int64_t>(Aws::Utils::DateTime::Now().Millis()));
        Aws::STS::Model::AssumeRoleRequest request;
        request.SetRoleArn(in_roleArn);
        request.SetRoleSessionName(sessionName);

        const Aws::STS::Model::AssumeRoleOutcome outcome = client.AssumeRole(request);
        if (!outcome.IsSuccess())
        {
            IAMUtils::ThrowConnectionError(outcome.GetError().GetExceptionName() + ": " +
                                           outcome.GetError().GetMessage());
        }
        const Aws::STS::Model::Credentials& issued = outcome.GetResult().GetCredentials();
        return Aws::Auth::AWSCredentials(issued.GetAccessKeyId(), issued.GetSecretAccessKey(),
                                         issued.GetSessionToken(), issued.GetExpiration());
    }
}
}
