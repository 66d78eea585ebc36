#pragma once

#include <aws/vozoro/model/ResultSetMetadata.h>
#include <aws/vozoro/model/Row.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class ResultSet
    {
    public:
        ResultSet() = default;
        explicit ResultSet(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::Vector<Row>& GetRows() const { return m_rows; }
        bool RowsHasBeenSet() const { return m_rowsHasBeenSet; }
        void SetRows(const Aws::Vector<Row>& in_value)
        {
            m_rows = in_value;
            m_rowsHasBeenSet = true;
        }
        ResultSet& WithRows(const Aws::Vector<Row>& in_value)
        {
            SetRows(in_value);
            return *this;
        }
        ResultSet& AddRows(const Row& in_value)
        {
            m_rows.push_back(in_value);
            m_rowsHasBeenSet = true;
            return *this;
        }

        const ResultSetMetadata& GetResultSetMetadata() const { return m_resultSetMetadata; }
        bool ResultSetMetadataHasBeenSet() const { return m_resultSetMetadataHasBeenSet; }
        void SetResultSetMetadata(const ResultSetMetadata& in_value)
        {
            m_resultSetMetadata = in_value;
            m_resultSetMetadataHasBeenSet = true;
        }
        ResultSet& WithResultSetMetadata(const ResultSetMetadata& in_value)
        {
            SetResultSetMetadata(in_value);
            return *this;
        }

    private:
        Aws::Vector<Row> m_rows;
        bool m_rowsHasBeenSet = false;
        ResultSetMetadata m_resultSetMetadata;
        bool m_resultSetMetadataHasBeenSet = false;
    };
}
}
}
