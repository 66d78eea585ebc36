/*
 * Unpacks one page of table metadata and its continuation token from a service response.
 */
#include <aws/vozoro/model/ListTableMetadataResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ListTableMetadataResult::ListTableMetadataResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    // The constructor relies on this operator too, so a change to the parsing here covers both
    // construction and later assignment.
    ListTableMetadataResult& ListTableMetadataResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = ListTableMetadataResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        m_tableMetadataListHasBeenSet = Utils::Json::JsonMembers::ReadList(json, "TableMetadataList", m_tableMetadataList);
        m_nextTokenHasBeenSet = Utils::Json::JsonMembers::Read(json, "NextToken", m_nextToken);
        return *this;
    }
}
}
}
