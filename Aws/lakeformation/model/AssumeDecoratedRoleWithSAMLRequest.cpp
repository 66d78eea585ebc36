#include <aws/lakeformation/model/AssumeDecoratedRoleWithSAMLRequest.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace LakeFormation
{
namespace Model
{
    Aws::String AssumeDecoratedRoleWithSAMLRequest::SerializePayload() const
    {
        Utils::Json::JsonValue payload;
        if (m_samlAssertionHasBeenSet)
        {
            payload.WithString("SAMLAssertion", m_samlAssertion);
        }
        if (m_roleArnHasBeenSet)
        {
            payload.WithString("RoleArn", m_roleArn);
        }
        if (m_principalArnHasBeenSet)
        {
            payload.WithString("PrincipalArn", m_principalArn);
        }
        if (m_durationSecondsHasBeenSet)
        {
            payload.WithInteger("DurationSeconds", m_durationSeconds);
        }
        return payload.View().WriteCompact();
    }
}
}
}
