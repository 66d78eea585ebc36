/*
 * Unpacks one page of catalog summaries and its continuation token from a service response.
 */
#include <aws/vozoro/model/ListDataCatalogsResult.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ListDataCatalogsResult::ListDataCatalogsResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = in_result;
    }

    // The reset matters when one object is reused while paging: otherwise the last page could
    // still show the token of the page before it.
    ListDataCatalogsResult& ListDataCatalogsResult::operator=(
        const VoririWebServiceResult<Utils::Json::JsonValue>& in_result)
    {
        *this = ListDataCatalogsResult();
        const Utils::Json::JsonView json = in_result.GetPayload().View();
        m_dataCatalogsSummaryHasBeenSet = Utils::Json::JsonMembers::ReadList(json, "DataCatalogsSummary", m_dataCatalogsSummary);
        m_nextTokenHasBeenSet = Utils::Json::JsonMembers::Read(json, "NextToken", m_nextToken);
        return *this;
    }
}
}
}
