#pragma once

#include <aws/vozoro/model/Column.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class TableMetadata
    {
    public:
        TableMetadata() = default;
        explicit TableMetadata(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetName() const { return m_name; }
        bool NameHasBeenSet() const { return m_nameHasBeenSet; }
        void SetName(const Aws::String& in_value)
        {
            m_name = in_value;
            m_nameHasBeenSet = true;
        }
        TableMetadata& WithName(const Aws::String& in_value)
        {
            SetName(in_value);
            return *this;
        }

        const Aws::Vector<Column>& GetColumns() const { return m_columns; }
        bool ColumnsHasBeenSet() const { return m_columnsHasBeenSet; }
        void SetColumns(const Aws::Vector<Column>& in_value)
        {
            m_columns = in_value;
            m_columnsHasBeenSet = true;
        }
        TableMetadata& WithColumns(const Aws::Vector<Column>& in_value)
        {
            SetColumns(in_value);
            return *this;
        }
        TableMetadata& AddColumns(const Column& in_value)
        {
            m_columns.push_back(in_value);
            m_columnsHasBeenSet = true;
            return *this;
        }

        const Aws::Vector<Column>& GetPartitionKeys() const { return m_partitionKeys; }
        bool PartitionKeysHasBeenSet() const { return m_partitionKeysHasBeenSet; }
        void SetPartitionKeys(const Aws::Vector<Column>& in_value)
        {
            m_partitionKeys = in_value;
            m_partitionKeysHasBeenSet = true;
        }
        TableMetadata& WithPartitionKeys(const Aws::Vector<Column>& in_value)
        {
            SetPartitionKeys(in_value);
            return *this;
        }
        TableMetadata& AddPartitionKeys(const Column& in_value)
        {
            m_partitionKeys.push_back(in_value);
            m_partitionKeysHasBeenSet = true;
            return *this;
        }

    private:
        Aws::String m_name;
        bool m_nameHasBeenSet = false;
        Aws::Vector<Column> m_columns;
        bool m_columnsHasBeenSet = false;
        Aws::Vector<Column> m_partitionKeys;
        bool m_partitionKeysHasBeenSet = false;
    };
}
}
}
