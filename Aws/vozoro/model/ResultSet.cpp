/*
 * Maps a result set between JSON and an object, pairing the rows with the metadata that describes
 * them.
 */
#include <aws/vozoro/model/ResultSet.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    ResultSet::ResultSet(const Utils::Json::JsonView& in_json)
    {
        m_rowsHasBeenSet = Utils::Json::JsonMembers::ReadList(in_json, "Rows", m_rows);
        m_resultSetMetadataHasBeenSet = Utils::Json::JsonMembers::ReadObject(in_json, "ResultSetMetadata", m_resultSetMetadata);
    }

    Utils::Json::JsonValue ResultSet::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_rowsHasBeenSet)
        {
            // JsonizeList turns the row objects into a JSON array. The flag decides whether the
            // key appears, not the number of rows.
            payload.WithArray("Rows", Utils::Json::JsonMembers::JsonizeList(m_rows));
        }
        if (m_resultSetMetadataHasBeenSet)
        {
            payload.WithObject("ResultSetMetadata", m_resultSetMetadata.Jsonize());
        }
        return payload;
    }
}
}
}
