#include <aws/sts/model/AssumeRoleWithWebIdentityRequest.h>

#include <string>

namespace Aws
{
namespace STS
{
namespace Model
{
    Aws::String AssumeRoleWithWebIdentityRequest::SerializePayload() const
    {
        Aws::Vector<std::pair<const char*, Aws::String>> members;
        if (m_roleArnHasBeenSet)
        {
            members.emplace_back("RoleArn", m_roleArn);
        }
        if (m_roleSessionNameHasBeenSet)
        {
            members.emplace_back("RoleSessionName", m_roleSessionName);
        }
        if (m_webIdentityTokenHasBeenSet)
        {
            members.emplace_back("WebIdentityToken", m_webIdentityToken);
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
