#pragma once

#include <aws/glue/model/Column.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // A structure inside the service's requests and results.
    class StorageDescriptor
    {
    public:
        StorageDescriptor() = default;
        explicit StorageDescriptor(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::Vector<Column>& GetColumns() const { return m_columns; }
        bool ColumnsHasBeenSet() const { return m_columnsHasBeenSet; }
        void SetColumns(const Aws::Vector<Column>& in_value)
        {
            m_columns = in_value;
            m_columnsHasBeenSet = true;
        }
        StorageDescriptor& WithColumns(const Aws::Vector<Column>& in_value)
        {
            SetColumns(in_value);
            return *this;
        }
        StorageDescriptor& AddColumns(const Column& in_value)
        {
            m_columns.push_back(in_value);
            m_columnsHasBeenSet = true;
            return *this;
        }

    private:
        Aws::Vector<Column> m_columns;
        bool m_columnsHasBeenSet = false;
    };
}
}
}
