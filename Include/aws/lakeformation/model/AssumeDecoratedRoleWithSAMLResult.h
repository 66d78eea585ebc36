#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/DateTime.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace LakeFormation
{
namespace Model
{
    // The result of AssumeDecoratedRoleWithSAML: the members it names, when present with their kind.
    class AssumeDecoratedRoleWithSAMLResult
    {
    public:
        AssumeDecoratedRoleWithSAMLResult() = default;
        AssumeDecoratedRoleWithSAMLResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        AssumeDecoratedRoleWithSAMLResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        const Aws::String& GetAccessKeyId() const { return m_accessKeyId; }
        bool AccessKeyIdHasBeenSet() const { return m_accessKeyIdHasBeenSet; }
        void SetAccessKeyId(const Aws::String& in_value)
        {
            m_accessKeyId = in_value;
            m_accessKeyIdHasBeenSet = true;
        }
        AssumeDecoratedRoleWithSAMLResult& WithAccessKeyId(const Aws::String& in_value)
        {
            SetAccessKeyId(in_value);
            return *this;
        }

        const Aws::String& GetSecretAccessKey() const { return m_secretAccessKey; }
        bool SecretAccessKeyHasBeenSet() const { return m_secretAccessKeyHasBeenSet; }
        void SetSecretAccessKey(const Aws::String& in_value)
        {
            m_secretAccessKey = in_value;
            m_secretAccessKeyHasBeenSet = true;
        }
        AssumeDecoratedRoleWithSAMLResult& WithSecretAccessKey(const Aws::String& in_value)
        {
            SetSecretAccessKey(in_value);
            return *this;
        }

        const Aws::String& GetSessionToken() const { return m_sessionToken; }
        bool SessionTokenHasBeenSet() const { return m_sessionTokenHasBeenSet; }
        void SetSessionToken(const Aws::String& in_value)
        {
            m_sessionToken = in_value;
            m_sessionTokenHasBeenSet = true;
        }
        AssumeDecoratedRoleWithSAMLResult& WithSessionToken(const Aws::String& in_value)
        {
            SetSessionToken(in_value);
            return *this;
        }

        const Utils::DateTime& GetExpiration() const { return m_expiration; }
        bool ExpirationHasBeenSet() const { return m_expirationHasBeenSet; }
        void SetExpiration(const Utils::DateTime& in_value)
        {
            m_expiration = in_value;
            m_expirationHasBeenSet = true;
        }
        AssumeDecoratedRoleWithSAMLResult& WithExpiration(const Utils::DateTime& in_value)
        {
            SetExpiration(in_value);
            return *this;
        }

    private:
        Aws::String m_accessKeyId;
        bool m_accessKeyIdHasBeenSet = false;
        Aws::String m_secretAccessKey;
        bool m_secretAccessKeyHasBeenSet = false;
        Aws::String m_sessionToken;
        bool m_sessionTokenHasBeenSet = false;
        Utils::DateTime m_expiration;
        bool m_expirationHasBeenSet = false;
    };
}
}
}
