#include <aws/sts/model/AssumeRoleResult.h>

namespace Aws
{
namespace STS
{
namespace Model
{
    AssumeRoleResult::AssumeRoleResult(const VoririWebServiceResult<Utils::Xml::XmlDocument>& in_result)
    {
        const Utils::Xml::XmlNode root = in_result.GetPayload().GetRootElement();
        const Utils::Xml::XmlNode credentials = root.FirstChild("AssumeRoleResult").FirstChild("Credentials");
        if (root.GetName() == "AssumeRoleResponse" && !credentials.IsNull())
        {
            m_credentials = Credentials(credentials);
            m_credentialsHasBeenSet = true;
        }
    }
}
}
}
