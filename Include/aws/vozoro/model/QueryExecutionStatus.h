/*
 * Holds a query's state and the reason for its last change, for JSON. The state is kept twice, as
 * an enum for comparisons and as text, and one flag covers both forms.
 */
#pragma once

#include <aws/vozoro/model/QueryExecutionState.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class QueryExecutionStatus
    {
    public:
        QueryExecutionStatus() = default;
        explicit QueryExecutionStatus(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        QueryExecutionState GetState() const { return m_state; }
        bool StateHasBeenSet() const { return m_stateHasBeenSet; }
        // The State text as the answer gave it, one the mapper does not know
        // too (GetState() then answers NOT_SET).
        const Aws::String& GetStateName() const { return m_stateName; }
        // Keeps enum and text in step by deriving the text through the mapper. SetState(NOT_SET)
        // therefore empties the text, yet still raises the flag.
        void SetState(QueryExecutionState in_value)
        {
            m_state = in_value;
            // Without this line GetStateName() would go on returning the text of the previous
            // state.
            m_stateName = QueryExecutionStateMapper::GetNameForQueryExecutionState(in_value);
            m_stateHasBeenSet = true;
        }
        QueryExecutionStatus& WithState(QueryExecutionState in_value)
        {
            SetState(in_value);
            return *this;
        }

        const Aws::String& GetStateChangeReason() const { return m_stateChangeReason; }
        bool StateChangeReasonHasBeenSet() const { return m_stateChangeReasonHasBeenSet; }
        void SetStateChangeReason(const Aws::String& in_value)
        {
            m_stateChangeReason = in_value;
            m_stateChangeReasonHasBeenSet = true;
        }
        QueryExecutionStatus& WithStateChangeReason(const Aws::String& in_value)
        {
            SetStateChangeReason(in_value);
            return *this;
        }

    private:
        // Starts at NOT_SET, so a fresh object never reads as queued or running.
        QueryExecutionState m_state = QueryExecutionState::NOT_SET;
        Aws::String m_stateName;
        bool m_stateHasBeenSet = false;
        Aws::String m_stateChangeReason;
        bool m_stateChangeReasonHasBeenSet = false;
    };
}
}
}
