/*
 * Describes one query execution by its id, status and statistics, and converts to and from JSON.
 * Status and statistics are objects with flags of their own, so presence is asked level by level:
 * first here, then on the nested object. GetQueryExecutionResult holds one of these as its
 * payload.
 */
#pragma once

#include <aws/vozoro/model/QueryExecutionStatistics.h>
#include <aws/vozoro/model/QueryExecutionStatus.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class QueryExecution
    {
    public:
        QueryExecution() = default;
        explicit QueryExecution(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetQueryExecutionId() const { return m_queryExecutionId; }
        bool QueryExecutionIdHasBeenSet() const { return m_queryExecutionIdHasBeenSet; }
        void SetQueryExecutionId(const Aws::String& in_value)
        {
            m_queryExecutionId = in_value;
            m_queryExecutionIdHasBeenSet = true;
        }
        QueryExecution& WithQueryExecutionId(const Aws::String& in_value)
        {
            SetQueryExecutionId(in_value);
            return *this;
        }

        const QueryExecutionStatus& GetStatus() const { return m_status; }
        // Tells that a status object was given, not that its state was; ask
        // GetStatus().StateHasBeenSet() for that.
        bool StatusHasBeenSet() const { return m_statusHasBeenSet; }
        // Replaces the whole status. To change just the state, copy GetStatus(), call SetState on
        // the copy and pass it back, or an earlier change reason is lost.
        void SetStatus(const QueryExecutionStatus& in_value)
        {
            m_status = in_value;
            m_statusHasBeenSet = true;
        }
        QueryExecution& WithStatus(const QueryExecutionStatus& in_value)
        {
            SetStatus(in_value);
            return *this;
        }

        const QueryExecutionStatistics& GetStatistics() const { return m_statistics; }
        bool StatisticsHasBeenSet() const { return m_statisticsHasBeenSet; }
        void SetStatistics(const QueryExecutionStatistics& in_value)
        {
            m_statistics = in_value;
            m_statisticsHasBeenSet = true;
        }
        QueryExecution& WithStatistics(const QueryExecutionStatistics& in_value)
        {
            SetStatistics(in_value);
            return *this;
        }

    private:
        Aws::String m_queryExecutionId;
        bool m_queryExecutionIdHasBeenSet = false;
        QueryExecutionStatus m_status;
        bool m_statusHasBeenSet = false;
        // Held by value, so copying a QueryExecution copies its statistics too and the two objects
        // share nothing.
        QueryExecutionStatistics m_statistics;
        bool m_statisticsHasBeenSet = false;
    };
}
}
}
