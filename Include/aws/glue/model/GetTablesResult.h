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
    // The result of GetTables: the members it names, when present with their kind.
    class GetTablesResult
    {
    public:
        GetTablesResult() = default;
        GetTablesResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        GetTablesResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        const Aws::Vector<Table>& GetTableList() const { return m_tableList; }
        bool TableListHasBeenSet() const { return m_tableListHasBeenSet; }
        void SetTableList(const Aws::Vector<Table>& in_value)
        {
            m_tableList = in_value;
            m_tableListHasBeenSet = true;
        }
        GetTablesResult& WithTableList(const Aws::Vector<Table>& in_value)
        {
            SetTableList(in_value);
            return *this;
        }
        GetTablesResult& AddTableList(const Table& in_value)
        {
            m_tableList.push_back(in_value);
            m_tableListHasBeenSet = true;
            return *this;
        }

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }
        GetTablesResult& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

    private:
        Aws::Vector<Table> m_tableList;
        bool m_tableListHasBeenSet = false;
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
    };
}
}
}
