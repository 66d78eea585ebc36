#ifndef VIREO_DRIVERIAMSUPPORT_IAMCREDENTIALSPROVIDER_H
#define VIREO_DRIVERIAMSUPPORT_IAMCREDENTIALSPROVIDER_H

#include <aws/core/auth/AWSCredentialsProvider.h>

#include <string>
#include <vector>

#include "DriverIamSupport/IAMConfiguration.h"
#include "DriverIamSupport/IAMCredentials.h"
#include "Support/CriticalSection.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace DriverIamSupport
{
    // The base of the providers that sign in through an identity provider: the
    // connection's settings, the last credentials obtained (the cache) and the
    // sign-in URL check. The SDK calls GetAWSCredentials from any thread that
    // signs a request.
    //
    // The cache is guarded by m_cacheLock, a recursive lock: every read and
    // write of m_credentials runs under it, so no reader sees a half-written
    // record. Subclasses hold it across their cache test, sign-in and save, so
    // that threads finding the cache unusable at the same moment cause one
    // sign-in.
    class IAMCredentialsProvider : public Aws::Auth::AWSCredentialsProvider
    {
    public:
        // in_logger may be null and is not owned.
        IAMCredentialsProvider(Support::ILogger* in_logger, const IAMConfiguration& in_configuration);

        ~IAMCredentialsProvider() override;

        // The cache when it can be reused, else empty credentials; the base
        // never signs in.
        Aws::Auth::AWSCredentials GetAWSCredentials() override;

        // GetAWSCredentials first (so a subclass signs in when it must), then a
        // copy of the cache.
        virtual IAMCredentials GetIAMCredentials();

        // Key id and secret non-empty and more than 4999 ms left.
        virtual bool CanUseCachedAwsCredentials();

        // Replaces the cached AWS credentials; the database fields stay.
        virtual void SaveSettings(const Aws::Auth::AWSCredentials& in_credentials);

        // GetAWSCredentials first; then the cached database user and groups
        // when non-empty, and auto-create when true, into io_credentials.
        virtual void GetConnectionSettings(IAMCredentials& io_credentials);

        // Raises the connection error unless in_url is an https URL of the
        // accepted characters ending in an accepted character. The refusal
        // names LOGIN_URL: the URL is the setting as written.
        void ValidateURL(const std::string& in_url);

        // A setting that a sign-in URL is built from: its key as the
        // connection string or a profile writes it, and its text as it
        // stands in the URL.
        struct UrlSetting
        {
            const char* m_key;
            std::string m_value;
        };

        // The same check of a URL built from settings, whose refusal names
        // the setting at fault with its text as a log shows it (a user part
        // masked): the first of in_settings that holds a character no
        // sign-in URL holds, else the last when the URL ends with its text
        // and in a character no sign-in URL ends with.
        // A fault in none of them (a text of the identity provider's)
        // refuses the sign-in URL as such.
        void ValidateURL(const std::string& in_url, const std::vector<UrlSetting>& in_settings);

        // The provider's own copy of the settings; it never changes.
        const IAMConfiguration& GetConfiguration() const
        {
            return m_configuration;
        }

    protected:
        Support::ILogger* m_logger;
        IAMConfiguration m_configuration;
        IAMCredentials m_credentials;
        Support::CriticalSection m_cacheLock;
    };
}
}

#endif
