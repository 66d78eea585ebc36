/*
 * Maps a query execution between JSON and an object. Its id is plain text, while status and
 * statistics are nested objects that parse and write themselves.
 */
#include <aws/vozoro/model/QueryExecution.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    QueryExecution::QueryExecution(const Utils::Json::JsonView& in_json)
    {
        m_queryExecutionIdHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "QueryExecutionId", m_queryExecutionId);
        // ReadObject handles the nested forms, where Read handles the plain id.
        m_statusHasBeenSet = Utils::Json::JsonMembers::ReadObject(in_json, "Status", m_status);
        m_statisticsHasBeenSet = Utils::Json::JsonMembers::ReadObject(in_json, "Statistics", m_statistics);
    }

    Utils::Json::JsonValue QueryExecution::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_queryExecutionIdHasBeenSet)
        {
            payload.WithString("QueryExecutionId", m_queryExecutionId);
        }
        if (m_statusHasBeenSet)
        {
            // The child builds its own JSON, so changes to the status fields need no edit here.
            payload.WithObject("Status", m_status.Jsonize());
        }
        if (m_statisticsHasBeenSet)
        {
            payload.WithObject("Statistics", m_statistics.Jsonize());
        }
        return payload;
    }
}
}
}
