#pragma once

#include <aws/core/auth/AWSCredentials.h>

#include <cstdint>
#include <memory>
#include <shared_mutex>

namespace Aws
{
namespace Auth
{
    // Gives credentials to the signer on every signing. Subclasses outside
    // the stand-in rely on the order of the virtual operations: destructor,
    // GetAWSCredentials, IsTimeToRefresh, Reload. Called from several threads.
    class AWSCredentialsProvider
    {
    public:
        AWSCredentialsProvider() = default;
        virtual ~AWSCredentialsProvider() = default;

        virtual AWSCredentials GetAWSCredentials() = 0;

    protected:
        // True when more than in_reloadFrequencyMs passed since the last load.
        virtual bool IsTimeToRefresh(long in_reloadFrequencyMs);

        // Notes the load time; subclasses load, then call this.
        virtual void Reload();

        std::int64_t m_lastLoadedMs = 0;
        mutable std::shared_mutex m_reloadLock;
    };

    // Always the same credentials, expiration included.
    class SimpleAWSCredentialsProvider : public AWSCredentialsProvider
    {
    public:
        SimpleAWSCredentialsProvider(const Aws::String& in_accessKeyId, const Aws::String& in_secretKey,
                                     const Aws::String& in_sessionToken = "")
            : m_credentials(in_accessKeyId, in_secretKey, in_sessionToken)
        {
        }

        explicit SimpleAWSCredentialsProvider(const AWSCredentials& in_credentials) : m_credentials(in_credentials) {}

        AWSCredentials GetAWSCredentials() override { return m_credentials; }

    private:
        const AWSCredentials m_credentials;
    };

    // Empty credentials: requests go unsigned.
    class AnonymousAWSCredentialsProvider : public AWSCredentialsProvider
    {
    public:
        AWSCredentials GetAWSCredentials() override { return AWSCredentials("", ""); }
    };

    // "AWS_ACCESS_KEY_ID", "AWS_SECRET_ACCESS_KEY", "AWS_SESSION_TOKEN".
    class EnvironmentAWSCredentialsProvider : public AWSCredentialsProvider
    {
    public:
        AWSCredentials GetAWSCredentials() override;
    };

    // "AWS_SHARED_CREDENTIALS_FILE" when set and not empty, else
    // "<home>/.aws/credentials".
    Aws::String GetCredentialsProfileFilename();

    // "AWS_CONFIG_FILE" when set and not empty, else "<home>/.aws/config".
    Aws::String GetConfigProfileFilename();

    // Static keys of a named profile: the credentials file's "[name]", else
    // the config file's "[profile name]" ("[default]" for the default). Read
    // at the first call and again after the refresh period; construction
    // opens no file.
    class ProfileConfigFileAWSCredentialsProvider : public AWSCredentialsProvider
    {
    public:
        // An empty profile: "AWS_DEFAULT_PROFILE", else "AWS_PROFILE", else "default".
        explicit ProfileConfigFileAWSCredentialsProvider(const char* in_profile = "",
                                                         long in_refreshRateMs = 300000);

        AWSCredentials GetAWSCredentials() override;

        static Aws::String GetCredentialsProfileFilename() { return Auth::GetCredentialsProfileFilename(); }

        const Aws::String& GetProfileName() const { return m_profile; }

    protected:
        void Reload() override;

    private:
        const Aws::String m_profile;
        const long m_refreshRateMs;
        bool m_loaded = false;
        AWSCredentials m_credentials;
    };
    // Runs the profile's "credential_process" (config file first, then the
    // credentials file) without a shell and reads its JSON answer ("Version"
    // 1). Runs it again when the credentials it holds are empty or expired.
    class ProcessCredentialsProvider : public AWSCredentialsProvider
    {
    public:
        // An empty profile: as ProfileConfigFileAWSCredentialsProvider chooses.
        explicit ProcessCredentialsProvider(const Aws::String& in_profile = "");

        AWSCredentials GetAWSCredentials() override;

    protected:
        void Reload() override;

    private:
        const Aws::String m_profile;
        AWSCredentials m_credentials;
    };
}
namespace Http
{
    class HttpClient;
}
namespace Client
{
    class CallDeadline;
}
namespace Auth
{
    // Role credentials from the instance metadata service, IMDSv2 only:
    // "http://169.254.169.254" or "AWS_EC2_METADATA_SERVICE_ENDPOINT", never
    // through a proxy; off when "AWS_EC2_METADATA_DISABLED" is "true".
    class InstanceProfileCredentialsProvider : public AWSCredentialsProvider
    {
    public:
        // Reloads when in_refreshRateMs passed since the last load (0: on
        // every call) or when the credentials expire within 5 minutes. While
        // in_deadline is armed, no request outlasts it.
        explicit InstanceProfileCredentialsProvider(long in_refreshRateMs = 300000,
                                                    std::shared_ptr<Client::CallDeadline> in_deadline = nullptr);
        ~InstanceProfileCredentialsProvider() override;

        AWSCredentials GetAWSCredentials() override;

        // Why the last load gave no credentials, with the endpoint it asked;
        // empty after one that gave them, and before the first.
        Aws::String GetLoadFailure() const;

    protected:
        void Reload() override;

    private:
        bool NeedsReload();

        const long m_refreshRateMs;
        const Aws::String m_endpoint;
        const std::shared_ptr<Client::CallDeadline> m_deadline;
        std::shared_ptr<Http::HttpClient> m_httpClient;
        bool m_loaded = false;
        AWSCredentials m_credentials;
        Aws::String m_loadFailure;
    };
}
}
