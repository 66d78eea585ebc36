/*
 * Turns the JSON answer to GetQueryResults into an update count, a result set and a page token.
 * Each has its own flag, so a caller can tell an absent member from a zero count or an empty
 * token.
 */
#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/vozoro/model/ResultSet.h>
#include <cstdint>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The result of GetQueryResults: the members it names, when present with their kind.
    class GetQueryResultsResult
    {
    public:
        GetQueryResultsResult() = default;
        GetQueryResultsResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        // Lets an existing object take over another answer, for instance when one variable is
        // reused from page to page.
        GetQueryResultsResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        // Zero means either a reported count of 0 or no count at all; UpdateCountHasBeenSet()
        // separates the two.
        std::int64_t GetUpdateCount() const { return m_updateCount; }
        bool UpdateCountHasBeenSet() const { return m_updateCountHasBeenSet; }
        void SetUpdateCount(std::int64_t in_value)
        {
            m_updateCount = in_value;
            m_updateCountHasBeenSet = true;
        }
        GetQueryResultsResult& WithUpdateCount(std::int64_t in_value)
        {
            SetUpdateCount(in_value);
            return *this;
        }

        // Reading through the reference copies nothing, but "auto rows = GetResultSet()" does copy
        // the set; use "const auto&" while the result lives.
        const ResultSet& GetResultSet() const { return m_resultSet; }
        bool ResultSetHasBeenSet() const { return m_resultSetHasBeenSet; }
        void SetResultSet(const ResultSet& in_value)
        {
            m_resultSet = in_value;
            m_resultSetHasBeenSet = true;
        }
        GetQueryResultsResult& WithResultSet(const ResultSet& in_value)
        {
            SetResultSet(in_value);
            return *this;
        }

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }
        GetQueryResultsResult& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

    private:
        // A 64-bit count, so do not narrow it to int: a value above 2147483647 would not fit.
        std::int64_t m_updateCount = 0;
        bool m_updateCountHasBeenSet = false;
        ResultSet m_resultSet;
        bool m_resultSetHasBeenSet = false;
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
    };
}
}
}
