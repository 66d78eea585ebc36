#ifndef VIREO_DRIVERIAMSUPPORT_IAMCREDENTIALS_H
#define VIREO_DRIVERIAMSUPPORT_IAMCREDENTIALS_H

#include <aws/core/auth/AWSCredentials.h>

#include <string>

namespace Vireo
{
namespace DriverIamSupport
{
    // One set of AWS credentials with the database user, groups and
    // auto-create flag that a sign-in may yield. A value: copied in and out of
    // providers; the secret and the session token are never logged.
    class IAMCredentials
    {
    public:
        // Never expires; no database user or groups, auto-create off.
        IAMCredentials(const std::string& in_accessId, const std::string& in_secretKey,
                       const std::string& in_sessionToken);

        // Copied whole, expiration included.
        explicit IAMCredentials(const Aws::Auth::AWSCredentials& in_credentials);

        virtual Aws::Auth::AWSCredentials GetAWSCredentials() const;
        // Replaces the AWS part whole; the database fields stay.
        virtual void SetAWSCredentials(const Aws::Auth::AWSCredentials& in_credentials);
        virtual std::string GetAccessId() const;
        virtual void SetAccessId(const std::string& in_accessId);
        virtual std::string GetSecretKey() const;
        virtual void SetSecretKey(const std::string& in_secretKey);
        virtual std::string GetSessionToken() const;
        virtual void SetSessionToken(const std::string& in_sessionToken);
        virtual std::string GetDbUser() const;
        virtual void SetDbUser(const std::string& in_dbUser);
        virtual std::string GetDbGroups() const;
        virtual void SetDbGroups(const std::string& in_dbGroups);
        virtual bool GetAutoCreate() const;
        virtual void SetAutoCreate(const bool& in_autoCreate);

        virtual ~IAMCredentials();

    private:
        Aws::Auth::AWSCredentials m_awsCredentials;
        std::string m_dbUser;
        std::string m_dbGroups;
        bool m_autoCreate = false;
    };
}
}

#endif
