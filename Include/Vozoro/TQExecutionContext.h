#ifndef VIREO_VOZORO_TQEXECUTIONCONTEXT_H
#define VIREO_VOZORO_TQEXECUTIONCONTEXT_H

#include <string>

#include <aws/vozoro/model/ResultSetMetadata.h>

namespace Vireo
{
namespace Vozoro
{
    // The state of one query execution, owned by the query executor and
    // shared with the service client, the result sets and the thread that
    // cancels. m_isCancelled is read and written only under the client lock.
    struct TQExecutionContext
    {
        // Empty until the start request returned.
        std::string m_queryExecutionId;
        std::string m_nextToken;
        Aws::Vozoro::Model::ResultSetMetadata m_resultSetMetadata;
        bool m_isCancelled = false;
        bool m_isDone = false;
        // The SQL text sent; set by the owner before the query starts.
        std::string m_query;
    };
}
}

#endif
