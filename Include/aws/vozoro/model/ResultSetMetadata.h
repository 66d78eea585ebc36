#pragma once

#include <aws/vozoro/model/ColumnInfo.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class ResultSetMetadata
    {
    public:
        ResultSetMetadata() = default;
        explicit ResultSetMetadata(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::Vector<ColumnInfo>& GetColumnInfo() const { return m_columnInfo; }
        bool ColumnInfoHasBeenSet() const { return m_columnInfoHasBeenSet; }
        void SetColumnInfo(const Aws::Vector<ColumnInfo>& in_value)
        {
            m_columnInfo = in_value;
            m_columnInfoHasBeenSet = true;
        }
        ResultSetMetadata& WithColumnInfo(const Aws::Vector<ColumnInfo>& in_value)
        {
            SetColumnInfo(in_value);
            return *this;
        }
        ResultSetMetadata& AddColumnInfo(const ColumnInfo& in_value)
        {
            m_columnInfo.push_back(in_value);
            m_columnInfoHasBeenSet = true;
            return *this;
        }

    private:
        Aws::Vector<ColumnInfo> m_columnInfo;
        bool m_columnInfoHasBeenSet = false;
    };
}
}
}
