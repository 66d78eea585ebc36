#pragma once

#include <aws/core/utils/DateTime.h>
#include <aws/core/utils/xml/XmlSerializer.h>

namespace Aws
{
namespace STS
{
namespace Model
{
    // Temporary credentials of an STS answer. Never log the secret or the
    // token.
    class Credentials
    {
    public:
        Credentials() = default;
        // Children looked up by name; missing ones stay empty.
        explicit Credentials(const Utils::Xml::XmlNode& in_node);

        const Aws::String& GetAccessKeyId() const { return m_accessKeyId; }
        const Aws::String& GetSecretAccessKey() const { return m_secretAccessKey; }
        const Aws::String& GetSessionToken() const { return m_sessionToken; }
        // ISO 8601 in the answer; invalid (the epoch) when it does not parse.
        const Utils::DateTime& GetExpiration() const { return m_expiration; }
        bool ExpirationHasBeenSet() const { return m_expirationHasBeenSet; }

    private:
        Aws::String m_accessKeyId;
        Aws::String m_secretAccessKey;
        Aws::String m_sessionToken;
        Utils::DateTime m_expiration;
        bool m_expirationHasBeenSet = false;
    };
}
}
}
