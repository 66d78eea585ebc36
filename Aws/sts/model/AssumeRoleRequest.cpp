#include <aws/sts/model/AssumeRoleRequest.h>

#include <string>

namespace Aws
{
namespace STS
{
namespace Model
{
    Aws::String AssumeRoleRequest::SerializePayload() const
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
        return FormBody(members);
    }
}
}
}
