#include <aws/core/auth/AWSCredentialsProviderChain.h>

#include <aws/core/utils/logging/LogMacros.h>

namespace Aws
{
namespace Auth
{
    namespace
    {
        constexpr const char CHAIN_TAG[] = "DefaultAWSCredentialsProviderChain";
    }

    DefaultAWSCredentialsProviderChain::DefaultAWSCredentialsProviderChain()
    {
        AddProvider(std::make_shared<EnvironmentAWSCredentialsProvider>());
        AddProvider(std::make_shared<ProfileConfigFileAWSCredentialsProvider>());
        AddProvider(std::make_shared<ProcessCredentialsProvider>());
        AddProvider(std::make_shared<InstanceProfileCredentialsProvider>());
    }

    AWSCredentials DefaultAWSCredentialsProviderChain::GetAWSCredentials()
    {
        for (const auto& provider : m_providers)
        {
            AWSCredentials credentials = provider->GetAWSCredentials();
            if (!credentials.IsEmpty())
            {
                return credentials;
            }
        }
        AWS_LOGSTREAM_WARN(CHAIN_TAG, "No provider in the chain gives credentials; requests go unsigned");
        return AWSCredentials("", "");
    }
}
}
