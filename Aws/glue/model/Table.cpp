#include <aws/glue/model/Table.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    Table::Table(const Utils::Json::JsonView& in_json)
    {
        m_nameHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "Name", m_name);
        m_storageDescriptorHasBeenSet = Utils::Json::JsonMembers::ReadObject(in_json, "StorageDescriptor", m_storageDescriptor);
        m_partitionKeysHasBeenSet = Utils::Json::JsonMembers::ReadList(in_json, "PartitionKeys", m_partitionKeys);
    }

    Utils::Json::JsonValue Table::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_nameHasBeenSet)
        {
            payload.WithString("Name", m_name);
        }
        if (m_storageDescriptorHasBeenSet)
        {
            payload.WithObject("StorageDescriptor", m_storageDescriptor.Jsonize());
        }
        if (m_partitionKeysHasBeenSet)
        {
            payload.WithArray("PartitionKeys", Utils::Json::JsonMembers::JsonizeList(m_partitionKeys));
        }
        return payload;
    }
}
}
}
