#pragma once

#include <aws/glue/model/Column.h>
#include <aws/glue/model/StorageDescriptor.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // A structure inside the service's requests and results.
    class Table
    {
    public:
        Table() = default;
        explicit Table(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetName() const { return m_name; }
        bool NameHasBeenSet() const { return m_nameHasBeenSet; }
        void SetName(const Aws::String& in_value)
        {
            m_name = in_value;
            m_nameHasBeenSet = true;
        }
        Table& WithName(const Aws::String& in_value)
        {
            SetName(in_value);
            return *this;
        }

        const StorageDescriptor& GetStorageDescriptor() const { return m_storageDescriptor; }
        bool StorageDescriptorHasBeenSet() const { return m_storageDescriptorHasBeenSet; }
        void SetStorageDescriptor(const StorageDescriptor& in_value)
        {
            m_storageDescriptor = in_value;
            m_storageDescriptorHasBeenSet = true;
        }
        Table& WithStorageDescriptor(const StorageDescriptor& in_value)
        {
            SetStorageDescriptor(in_value);
            return *this;
        }

        const Aws::Vector<Column>& GetPartitionKeys() const { return m_partitionKeys; }
        bool PartitionKeysHasBeenSet() const { return m_partitionKeysHasBeenSet; }
        void SetPartitionKeys(const Aws::Vector<Column>& in_value)
        {
            m_partitionKeys = in_value;
            m_partitionKeysHasBeenSet = true;
        }
        Table& WithPartitionKeys(const Aws::Vector<Column>& in_value)
        {
            SetPartitionKeys(in_value);
            return *this;
        }
        Table& AddPartitionKeys(const Column& in_value)
        {
            m_partitionKeys.push_back(in_value);
            m_partitionKeysHasBeenSet = true;
            return *this;
        }

    private:
        Aws::String m_name;
        bool m_nameHasBeenSet = false;
        StorageDescriptor m_storageDescriptor;
        bool m_storageDescriptorHasBeenSet = false;
        Aws::Vector<Column> m_partitionKeys;
        bool m_partitionKeysHasBeenSet = false;
    };
}
}
}
