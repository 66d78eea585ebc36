/*
 * Maps a query's status between JSON and an object, holding the state both as received text and as
 * an enum value.
 */
#include <aws/vozoro/model/QueryExecutionStatus.h>

#include <aws/core/utils/json/JsonMembers.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    QueryExecutionStatus::QueryExecutionStatus(const Utils::Json::JsonView& in_json)
    {
        if (in_json.GetObject("State").IsString())
        {
            // The text is kept because the enum can lose it: an unlisted "PAUSED" gives NOT_SET in
            // m_state, yet Jsonize still writes "PAUSED" from m_stateName.
            m_stateName = in_json.GetString("State");
            m_state = QueryExecutionStateMapper::GetQueryExecutionStateForName(m_stateName);
            m_stateHasBeenSet = true;
        }
        m_stateChangeReasonHasBeenSet = Utils::Json::JsonMembers::Read(in_json, "StateChangeReason", m_stateChangeReason);
    }

    Utils::Json::JsonValue QueryExecutionStatus::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_stateHasBeenSet)
        {
            payload.WithString("State", m_stateName);
        }
        if (m_stateChangeReasonHasBeenSet)
        {
            payload.WithString("StateChangeReason", m_stateChangeReason);
        }
        return payload;
    }
}
}
}
