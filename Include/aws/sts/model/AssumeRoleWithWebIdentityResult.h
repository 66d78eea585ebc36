#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/xml/XmlSerializer.h>
#include <aws/sts/model/Credentials.h>

namespace Aws
{
namespace STS
{
namespace Model
{
    // The result of AssumeRoleWithWebIdentity: <AssumeRoleWithWebIdentityResponse>/<AssumeRoleWithWebIdentityResult>/<Credentials>, by name.
    class AssumeRoleWithWebIdentityResult
    {
    public:
        AssumeRoleWithWebIdentityResult() = default;
        AssumeRoleWithWebIdentityResult(const VoririWebServiceResult<Utils::Xml::XmlDocument>& in_result);

        const Credentials& GetCredentials() const { return m_credentials; }
        bool CredentialsHasBeenSet() const { return m_credentialsHasBeenSet; }

    private:
        Credentials m_credentials;
        bool m_credentialsHasBeenSet = false;
    };
}
}
}
