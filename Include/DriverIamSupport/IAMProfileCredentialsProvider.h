#ifndef VIREO_DRIVERIAMSUPPORT_IAMPROFILECREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMPROFILECREDENTIALSPROVIDER_H

#include <aws/core/auth/AWSCredentialsProvider.h>

#include <memory>
#include <set>
#include <string>

#include "DriverIamSupport/IAMConfiguration.h"
#include "DriverIamSupport/IAMCredentials.h"
#include "DriverIamSupport/IAMProfile.h"
#include "Support/CriticalSection.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace DriverIamSupport
{
    class IAMProfileConfigLoader;

    // Credentials of one named profile of the AWS credentials and config
    // files ("AWS_SHARED_CREDENTIALS_FILE", "AWS_CONFIG_FILE", else under the
    // home folder; the credentials file is searched first). A profile names a
    // plug-in, a role to assume (from the instance profile or from another
    // profile, recursively), a credential process, or holds static keys.
    //
    // m_lock is held for the whole of GetAWSCredentials(): one resolution at a
    // time, and threads that find the cache unusable together cause one.
    class IAMProfileCredentialsProvider : public Aws::Auth::ProfileConfigFileAWSCredentialsProvider
    {
    public:
        // The profile: "profile_name", else "AWS_DEFAULT_PROFILE", else
        // "default". Opens no file.
        IAMProfileCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration);

        ~IAMProfileCredentialsProvider() override;

        // The cache while more than 4999 ms of it remain, else the profile
        // resolved again. Raises the connection error when it cannot be.
        Aws::Auth::AWSCredentials GetAWSCredentials() override;

        IAMCredentials GetIAMCredentials();
        bool CanUseCachedAwsCredentials();
        void SaveSettings(const Aws::Auth::AWSCredentials& in_credentials);
        void GetConnectionSettings(IAMCredentials& io_credentials);

        // The provider's own copy of the settings.
        const IAMConfiguration& GetConfiguration() const
        {
            return m_configuration;
        }

    private:
        IAMProfile LoadProfile(const std::string& in_name);
        Aws::Auth::AWSCredentials GetAWSCredentials(const std::string& in_name);
        Aws::Auth::AWSCredentials GetPluginCredentials(const IAMProfile& in_profile, const std::string& in_pluginName);
        Aws::Auth::AWSCredentials AssumeRole(const std::string& in_roleArn,
                                             const std::shared_ptr<Aws::Auth::AWSCredentialsProvider>& in_source);

        Support::ILogger* m_logger;
        IAMConfiguration m_configuration;
        std::string m_profileName;
        std::shared_ptr<IAMProfileConfigLoader> m_configFileLoader;
        std::shared_ptr<IAMProfileConfigLoader> m_credentialsFileLoader;
        IAMCredentials m_credentials;
        std::set<std::string> m_visitedProfiles;
        // Recursive: the public cache operations take it too.
        Support::CriticalSection m_lock;
    };
}
}

#endif
