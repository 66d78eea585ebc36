/*
 * Turns the JSON answer to ListDatabases into a list of Database objects and a page token. The
 * list can be replaced as a whole or grown one entry at a time, and both ways mark it as given.
 */
#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/vozoro/model/Database.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The result of ListDatabases: the members it names, when present with their kind.
    class ListDatabasesResult
    {
    public:
        ListDatabasesResult() = default;
        ListDatabasesResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        ListDatabasesResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        // Gives an empty vector when no list was set, so looping over it needs no check
        // beforehand.
        const Aws::Vector<Database>& GetDatabaseList() const { return m_databaseList; }
        bool DatabaseListHasBeenSet() const { return m_databaseListHasBeenSet; }
        void SetDatabaseList(const Aws::Vector<Database>& in_value)
        {
            m_databaseList = in_value;
            m_databaseListHasBeenSet = true;
        }
        ListDatabasesResult& WithDatabaseList(const Aws::Vector<Database>& in_value)
        {
            SetDatabaseList(in_value);
            return *this;
        }
        // Adds at the end without looking for duplicates: the same Database passed twice appears
        // twice.
        ListDatabasesResult& AddDatabaseList(const Database& in_value)
        {
            m_databaseList.push_back(in_value);
            // Needed here because push_back bypasses SetDatabaseList; without it a list built by
            // this method alone would read as absent.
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
        ListDatabasesResult& WithNextToken(const Aws::String& in_value)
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
