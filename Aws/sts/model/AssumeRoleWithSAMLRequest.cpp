#include <aws/sts/model/AssumeRoleWithSAMLRequest.h>

#include <string>

namespace Aws
{
namespace STS
{
namespace Model
{
    Aws::String AssumeRoleWithSAMLRequest::SerializePayload() const
    {
        Aws::Vector<std::pair<const char*, Aws::String>> members;
        if (m_roleArnHasBeenSet)
        {
            members.emplace_back("RoleArn", m_roleArn);
        }
        if (m_principalArnHasBeenSet)
        {
            members.emplace_back("PrincipalArn", m_principalArn);
        }
        if (m_samlAssertionHasBeenSet)
        {
            members.emplace_back("SAMLAssertion", m_samlAssertion);
        }
        if (m_durationSecondsHasBeenSet)
        {
            members.emplace_back("DurationSeconds", std::to_string(m_durationSeconds));
        }
        return FormBody(members);
    }
}
}
}
