/*
 * Maps a table's name, columns and partition keys between JSON and an object.
 */
#include <aws/vozoro/model/TableMetadata.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    TableMetadata::TableMetadata(const Utils::Json::JsonView& in_json)
    {
        m_nameHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Name", m_name);
        m_columnsHasBeenSet = Utils::Json::JsonMembers::ReadList(in_json, "Columns", m_columns);
        // Partition keys are held in a list of their own, so code that wants the full set of
        // columns must look at both lists.
        m_partitionKeysHasBeenSet = Utils::Json::JsonMembers::ReadList(in_json, "PartitionKeys", m_partitionKeys);
    }

    Utils::Json::JsonValue TableMetadata::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_nameHasBeenSet)
        {
            payload.WithString("Name", m_name);
        }
        if (m_columnsHasBeenSet)
        {
            payload.WithArray("Columns", Utils::Json::JsonMembers::JsonizeList(m_columns));
        }
        // The two lists have separate flags, so a table without reported partition keys is written
        // with its columns alone.
        if (m_partitionKeysHasBeenSet)
        {
            payload.WithArray("PartitionKeys", Utils::Json::JsonMembers::JsonizeList(m_partitionKeys));
        }
        return payload;
    }
}
}
}
