/*
 * Maps one result row, a list of cell values, between JSON and an object.
 */
#include <aws/vozoro/model/Row.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    Row::Row(const Utils::Json::JsonView& in_json)
    {
        m_dataHasBeenSet = Utils::Json::JsonMembers::ReadList(in_json, "Data", m_data);
    }

    Utils::Json::JsonValue Row::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        // A list whose flag is lowered is left out rather than written as an array.
        if (m_dataHasBeenSet)
        {
            payload.WithArray("Data", Utils::Json::JsonMembers::JsonizeList(m_data));
        }
        return payload;
    }
}
}
}
