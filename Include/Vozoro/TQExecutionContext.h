#ifndef VIREO_VOZORO_TQEXECUTIONCONTEXT_H
#define VIREO_VOZORO_TQEXECUTIONCONTEXT_H

#include <atomic>
#include <string>

#include <aws/vozoro/model/ResultSetMetadata.h>

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"

namespace Vireo
{
namespace Vozoro
{
    // The state of one query execution, owned by the query executor and
    // shared with the service client, the result sets and the thread that
    // cancels. m_isCancelled is read and written only under the client lock.
    //
    // A prefetching or streaming thread writes the next-page token and the
    // all-pages flag while the statement thread tests them: the flag is
    // atomic, and a token that another thread may be writing is read and
    // written through the accessors, under m_tokenLock.
    struct TQExecutionContext
    {
        TQExecutionContext() = default;

        TQExecutionContext(const TQExecutionContext& in_other) :
            m_queryExecutionId(in_other.m_queryExecutionId),
            m_nextToken(in_other.GetNextToken()),
            m_resultSetMetadata(in_other.m_resultSetMetadata),
            m_isCancelled(in_other.m_isCancelled),
            m_isDone(in_other.m_isDone.load()),
            m_query(in_other.m_query)
        {
        }

        TQExecutionContext& operator=(const TQExecutionContext& in_other)
        {
            if (this != &in_other)
            {
                m_queryExecutionId = in_other.m_queryExecutionId;
                SetNextToken(in_other.GetNextToken());
                m_resultSetMetadata = in_other.m_resultSetMetadata;
                m_isCancelled = in_other.m_isCancelled;
                m_isDone = in_other.m_isDone.load();
                m_query = in_other.m_query;
            }
            return *this;
        }

        std::string GetNextToken() const
        {
            Support::CriticalSectionLock lock(m_tokenLock);
            return m_nextToken;
        }

        bool HasNextToken() const
        {
            Support::CriticalSectionLock lock(m_tokenLock);
            return !m_nextToken.empty();
        }

        void SetNextToken(const std::string& in_token)
        {
            Support::CriticalSectionLock lock(m_tokenLock);
            m_nextToken = in_token;
        }

        // The token, leaving it empty.
        std::string TakeNextToken()
        {
            Support::CriticalSectionLock lock(m_tokenLock);
            std::string token;
            token.swap(m_nextToken);
            return token;
        }

        // Empty until the start request returned.
        std::string m_queryExecutionId;
        std::string m_nextToken;
        Aws::Vozoro::Model::ResultSetMetadata m_resultSetMetadata;
        bool m_isCancelled = false;
        // Every page or block of the result has been fetched.
        std::atomic<bool> m_isDone{ false };
        // The SQL text sent; set by the owner before the query starts.
        std::string m_query;

    private:
        mutable Support::CriticalSection m_tokenLock;
    };
}
}

#endif
