#pragma once

#include <aws/core/auth/AWSCredentialsProvider.h>

#include <memory>

namespace Aws
{
namespace Auth
{
    // Asks the environment, the profile files, the profile's credential
    // process and the instance metadata, in that order; the first non-empty
    // answer wins. All empty: empty credentials and one warning.
    class DefaultAWSCredentialsProviderChain : public AWSCredentialsProvider
    {
    public:
        // The instance metadata is asked within in_deadline while it is armed.
        explicit DefaultAWSCredentialsProviderChain(std::shared_ptr<Client::CallDeadline> in_deadline = nullptr);

        AWSCredentials GetAWSCredentials() override;

        const Aws::Vector<std::shared_ptr<AWSCredentialsProvider>>& GetProviders() const { return m_providers; }

    protected:
        void AddProvider(const std::shared_ptr<AWSCredentialsProvider>& in_provider)
        {
            m_providers.push_back(in_provider);
        }

    private:
        Aws::Vector<std::shared_ptr<AWSCredentialsProvider>> m_providers;
    };
}
}
