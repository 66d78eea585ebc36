#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/glue/model/Database.h>

namespace Aws
{
namespace Glue
{
namespace Model
{
    // The result of GetDatabases: the members it names, when present with their kind.
    class GetDatabasesResult
    {
    public:
        GetDatabasesResult() = default;
        GetDatabasesResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        GetDatabasesResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        const Aws::Vector<Database>& GetDatabaseList() const { return m_databaseList; }
        bool DatabaseListHasBeenSet() const { return m_databaseListHasBeenSet; }
        void SetDatabaseList(const Aws::Vector<Database>& in_value)
        {
            m_databaseList = in_value;
            m_databaseListHasBeenSet = true;
        }
        GetDatabasesResult& WithDatabaseList(const Aws::Vector<Database>& in_value)
        {
            SetDatabaseList(in_value);
            return *this;
        }
        GetDatabasesResult& AddDatabaseList(const Database& in_value)
        {
            m_databaseList.push_back(in_value);
            m_databaseListHasBeenSet = true;
            return *this;
        }

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }
        GetDatabasesResult& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

    private:
        Aws::Vector<Database> m_databaseList;
        bool m_databaseListHasBeenSet = false;
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
    };
}
}
}
