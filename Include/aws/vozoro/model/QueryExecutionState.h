#pragma once

#include <aws/core/utils/memory/stl/AWSString.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // NOT_SET stands for an absent or unknown text.
    enum class QueryExecutionState
    {
        NOT_SET,
        QUEUED,
        RUNNING,
        SUCCEEDED,
        FAILED,
        CANCELLED
    };

    namespace QueryExecutionStateMapper
    {
        QueryExecutionState GetQueryExecutionStateForName(const Aws::String& in_name);
        // Empty for NOT_SET.
        Aws::String GetNameForQueryExecutionState(QueryExecutionState in_value);
    }
}
}
}
