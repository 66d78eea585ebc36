/*
 * Maps query statistics, here the nested result reuse details, between JSON and an object.
 */
#include <aws/vozoro/model/QueryExecutionStatistics.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    QueryExecutionStatistics::QueryExecutionStatistics(const Utils::Json::JsonView& in_json)
    {
        m_resultReuseInformationHasBeenSet = Utils::Json::JsonMembers::ReadObject(in_json, "ResultReuseInformation", m_resultReuseInformation);
    }

    Utils::Json::JsonValue QueryExecutionStatistics::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        // The flag separates missing details from details that are present but empty, and in the
        // second case the key is still written.
        if (m_resultReuseInformationHasBeenSet)
        {
            payload.WithObject("ResultReuseInformation", m_resultReuseInformation.Jsonize());
        }
        return payload;
    }
}
}
}
