/*
 * Asks a fixed list of credential sources in turn and returns the first answer that isn't empty.
 * The order of the AddProvider calls is therefore the precedence: environment, profile files,
 * credential process, instance metadata. The chain itself remembers no winner, so each call starts
 * again from the first source and relies on the providers for caching.
 */
#include <aws/core/auth/AWSCredentialsProviderChain.h>

#include <aws/core/utils/logging/LogMacros.h>

#include <utility>

namespace Aws
{
namespace Auth
{
    namespace
    {
        constexpr const char CHAIN_TAG[] = "DefaultAWSCredentialsProviderChain";
        // The instance profile's own default.
        constexpr long INSTANCE_PROFILE_REFRESH_MS = 300000;
    }

    DefaultAWSCredentialsProviderChain::DefaultAWSCredentialsProviderChain(
        std::shared_ptr<Client::CallDeadline> in_deadline)
    {
        AddProvider(std::make_shared<EnvironmentAWSCredentialsProvider>());
        AddProvider(std::make_shared<ProfileConfigFileAWSCredentialsProvider>());
        AddProvider(std::make_shared<ProcessCredentialsProvider>());
        // The network lookup comes last, so it is reached only when the local sources give
        // nothing; it alone receives the deadline.
        AddProvider(std::make_shared<InstanceProfileCredentialsProvider>(INSTANCE_PROFILE_REFRESH_MS, std::move(in_deadline)));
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
