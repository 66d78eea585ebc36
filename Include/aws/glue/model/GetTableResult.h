#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/glue/model/Table.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // The result of GetTable: the members it names, when present with their kind.
    class GetTableResult
    {
    public:
        GetTableResult() = default;
        GetTableResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        GetTableResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        const Table& GetTable() const { return m_table; }
        bool TableHasBeenSet() const { return m_tableHasBeenSet; }
        void SetTable(const Table& in_value)
        {
            m_table = in_value;
            m_tableHasBeenSet = true;
        }
        GetTableResult& WithTable(const Table& in_value)
        {
            SetTable(in_value);
            return *this;
        }

    private:
        Table m_table;
        bool m_tableHasBeenSet = false;
    };
}
}
}
