#include <aws/sts/model/AssumeRoleWithSAMLResult.h>

namespace Aws
{
namespace STS
{
namespace Model
{
    AssumeRoleWithSAMLResult::AssumeRoleWithSAMLResult(const VoririWebServiceResult<Utils::Xml::XmlDocument>& in_result)
    {
        const Utils::Xml::XmlNode root = in_result.GetPayload().GetRootElement();
        const Utils::Xml::XmlNode credentials = root.FirstChild("AssumeRoleWithSAMLResult").FirstChild("Credentials");
        if (root.GetName() == "AssumeRoleWithSAMLResponse" && !credentials.IsNull())
        {
            m_credentials = Credentials(credentials);
            m_credentialsHasBeenSet = true;
        }
    }
}
}
}
