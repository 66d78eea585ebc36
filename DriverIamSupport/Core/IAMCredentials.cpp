#include "DriverIamSupport/IAMCredentials.h"

namespace Vireo
{
namespace DriverIamSupport
{
    IAMCredentials::IAMCredentials(const std::string& in_accessId, const std::string& in_secretKey,
                                   const std::string& in_sessionToken) :
        m_awsCredentials(in_accessId, in_secretKey, in_sessionToken, Aws::Utils::DateTime::Max())
    {
    }

    IAMCredentials::IAMCredentials(const Aws::Auth::AWSCredentials& in_credentials) :
        m_awsCredentials(in_credentials)
    {
    }

    IAMCredentials::~IAMCredentials() = default;

    Aws::Auth::AWSCredentials IAMCredentials::GetAWSCredentials() const
    {
        return m_awsCredentials;
    }

    void IAMCredentials::SetAWSCredentials(const Aws::Auth::AWSCredentials& in_credentials)
    {
        m_awsCredentials = in_credentials;
    }

    std::string IAMCredentials::GetAccessId() const
    {
        return m_awsCredentials.GetAWSAccessKeyId();
    }

    void IAMCredentials::SetAccessId(const std::string& in_accessId)
    {
        m_awsCredentials.SetAWSAccessKeyId(in_accessId);
    }

    std::string IAMCredentials::GetSecretKey() const
    {
        return m_awsCredentials.GetAWSSecretKey();
    }

    void IAMCredentials::SetSecretKey(const std::string& in_secretKey)
    {
        m_awsCredentials.SetAWSSecretKey(in_secretKey);
    }

    std::string IAMCredentials::GetSessionToken() const
    {
        return m_awsCredentials.GetSessionToken();
    }

    void IAMCredentials::SetSessionToken(const std::string& in_sessionToken)
    {
        m_awsCredentials.SetSessionToken(in_sessionToken);
    }

    std::string IAMCredentials::GetDbUser() const
    {
        return m_dbUser;
    }

    void IAMCredentials::SetDbUser(const std::string& in_dbUser)
    {
        m_dbUser = in_dbUser;
    }

    std::string IAMCredentials::GetDbGroups() const
    {
        return m_dbGroups;
    }

    void IAMCredentials::SetDbGroups(const std::string& in_dbGroups)
    {
        m_dbGroups = in_dbGroups;
    }

    bool IAMCredentials::GetAutoCreate() const
    {
        return m_autoCreate;
    }

    void IAMCredentials::SetAutoCreate(const bool& in_autoCreate)
    {
        m_autoCreate = in_autoCreate;
    }
}
}
