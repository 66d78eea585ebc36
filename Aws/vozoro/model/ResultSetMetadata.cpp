/*
 * Maps the column descriptions of a result set between JSON and an object.
 */
#include <aws/vozoro/model/ResultSetMetadata.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ResultSetMetadata::ResultSetMetadata(const Utils::Json::JsonView& in_json)
    {
        m_columnInfoHasBeenSet = Utils::Json::JsonMembers::ReadList(in_json, "ColumnInfo", m_columnInfo);
    }

    Utils::Json::JsonValue ResultSetMetadata::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_columnInfoHasBeenSet)
        {
            // The key must match the one used by the constructor, or written metadata could not be
            // read back.
            payload.WithArray("ColumnInfo", Utils::Json::JsonMembers::JsonizeList(m_columnInfo));
        }
        return payload;
    }
}
}
}
