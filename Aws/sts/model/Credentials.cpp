#include <aws/sts/model/Credentials.h>

namespace Aws
{
namespace STS
{
namespace Model
{
    Credentials::Credentials(const Utils::Xml::XmlNode& in_node)
        : m_accessKeyId(in_node.FirstChild("AccessKeyId").GetText()),
          m_secretAccessKey(in_node.FirstChild("SecretAccessKey").GetText()),
          m_sessionToken(in_node.FirstChild("SessionToken").GetText())
    {
        const Utils::Xml::XmlNode expiration = in_node.FirstChild("Expiration");
        if (!expiration.IsNull())
        {
            m_expiration = Utils::DateTime(expiration.GetText(), Utils::DateFormat::ISO_8601);
            m_expirationHasBeenSet = true;
        }
    }
}
}
}
