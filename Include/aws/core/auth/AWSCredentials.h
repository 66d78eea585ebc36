#pragma once

#include <aws/core/utils/DateTime.h>
#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Auth
{
    // A key pair, an optional session token and when they expire (by default
    // never). Never log or print the secret or the token.
    class AWSCredentials
    {
    public:
        AWSCredentials() : m_expiration(Utils::DateTime::Max()) {}

        AWSCredentials(const Aws::String& in_accessKeyId, const Aws::String& in_secretKey,
                       const Aws::String& in_sessionToken = "",
                       const Utils::DateTime& in_expiration = Utils::DateTime::Max())
            : m_accessKeyId(in_accessKeyId),
              m_secretKey(in_secretKey),
              m_sessionToken(in_sessionToken),
              m_expiration(in_expiration)
        {
        }

        const Aws::String& GetAWSAccessKeyId() const { return m_accessKeyId; }
        const Aws::String& GetAWSSecretKey() const { return m_secretKey; }
        const Aws::String& GetSessionToken() const { return m_sessionToken; }
        const Utils::DateTime& GetExpiration() const { return m_expiration; }

        void SetAWSAccessKeyId(const Aws::String& in_value) { m_accessKeyId = in_value; }
        void SetAWSSecretKey(const Aws::String& in_value) { m_secretKey = in_value; }
        void SetSessionToken(const Aws::String& in_value) { m_sessionToken = in_value; }
        void SetExpiration(const Utils::DateTime& in_value) { m_expiration = in_value; }

        bool IsEmpty() const { return m_accessKeyId.empty() || m_secretKey.empty(); }
        bool IsExpired() const { return m_expiration <= Utils::DateTime::Now(); }
        bool IsExpiredOrEmpty() const { return IsEmpty() || IsExpired(); }

        bool operator==(const AWSCredentials& in_other) const
        {
            return m_accessKeyId == in_other.m_accessKeyId && m_secretKey == in_other.m_secretKey &&
                   m_sessionToken == in_other.m_sessionToken && m_expiration == in_other.m_expiration;
        }
        bool operator!=(const AWSCredentials& in_other) const { return !(*this == in_other); }

    private:
        Aws::String m_accessKeyId;
        Aws::String m_secretKey;
        Aws::String m_sessionToken;
        Utils::DateTime m_expiration;
    };
}
}
