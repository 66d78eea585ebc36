#include <aws/sts/model/AssumeRoleWithWebIdentityResult.h>

namespace Aws
{
namespace STS
{
namespace Model
{
    AssumeRoleWithWebIdentityResult::AssumeRoleWithWebIdentityResult(const VoririWebServiceResult<Utils::Xml::XmlDocument>& in_result)
    {
        const Utils::Xml::XmlNode root = in_result.GetPayload().GetRootElement();
        const Utils::Xml::XmlNode credentials = root.FirstChild("AssumeRoleWithWebIdentityResult").FirstChild("Credentials");
        if (root.GetName() == "AssumeRoleWithWebIdentityResponse" && !credentials.IsNull())
        {
            m_credentials = Credentials(credentials);
            m_credentialsHasBeenSet = true;
        }
    }
}
}
}
