#include <aws/lakeformation/model/AssumeDecoratedRoleWithSAMLResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace LakeFormation
{
namespace Model
{
    AssumeDecoratedRoleWithSAMLResult::AssumeDecoratedRoleWithSAMLResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    AssumeDecoratedRoleWithSAMLResult& AssumeDecoratedRoleWithSAMLResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = AssumeDecoratedRoleWithSAMLResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        m_accessKeyIdHasBeenSet = Utils::Json::JsonMembers::Read(json, "AccessKeyId", m_accessKeyId);
        m_secretAccessKeyHasBeenSet = Utils::Json::JsonMembers::Read(json, "SecretAccessKey", m_secretAccessKey);
        m_sessionTokenHasBeenSet = Utils::Json::JsonMembers::Read(json, "SessionToken", m_sessionToken);
        m_expirationHasBeenSet = Utils::Json::JsonMembers::Read(json, "Expiration", m_expiration);
        return *this;
    }
}
}
}
