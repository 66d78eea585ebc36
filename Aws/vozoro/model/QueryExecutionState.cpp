/*
 * Converts a query state between its enum value and its JSON name through one shared table.
 * QueryExecutionStatus uses the name lookup when it parses a response.
 */
#include <aws/vozoro/model/QueryExecutionState.h>

#include <iterator>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    namespace QueryExecutionStateMapper
    {
        namespace
        {
            struct Entry
            {
                const char* name;
                QueryExecutionState value;
            };

            // A state added to the enum also needs a row here; without one its name would be read
            // as NOT_SET and its value written as empty text.
            constexpr Entry ENTRIES[] = {
                {"QUEUED", QueryExecutionState::QUEUED},
                {"RUNNING", QueryExecutionState::RUNNING},
                {"SUCCEEDED", QueryExecutionState::SUCCEEDED},
                {"FAILED", QueryExecutionState::FAILED},
                {"CANCELLED", QueryExecutionState::CANCELLED},
            };
        }

        QueryExecutionState GetQueryExecutionStateForName(const Aws::String& in_name)
        {
            for (const Entry& entry : ENTRIES)
            {
                if (in_name == entry.name)
                {
                    return entry.value;
                }
            }
            // Unrecognised names end here, so callers that need the original text must keep it
            // themselves.
            return QueryExecutionState::NOT_SET;
        }

        Aws::String GetNameForQueryExecutionState(QueryExecutionState in_value)
        {
            for (const Entry& entry : ENTRIES)
            {
                if (in_value == entry.value)
                {
                    return entry.name;
                }
            }
            return Aws::String();
        }
    }
}
}
}
