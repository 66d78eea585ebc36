#ifndef VIREO_VOZORO_TQEXECUTIONCONTEXT_H
#define VIREO_VOZORO_TQEXECUTIONCONTEXT_H

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_set>

#include <aws/core/http/RequestCancellation.h>
#include <aws/vozoro/model/ResultSetMetadata.h>

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"

namespace Vireo
{
namespace Vozoro
{
    // The state of one query execution, owned by the query executor and
    // shared with the service client, the result sets and the thread that
    // cancels. The cancel flag is m_cancellation, which every thread reads
    // without a lock and which also ends the requests of the query's polls
    // and results that are in flight.
    //
    // A prefetching or streaming thread writes the next-page token and the
    // all-pages flag while the statement thread tests them: the flag is
    // atomic, and a token that another thread may be writing is read and
    // written through the accessors, under m_tokenLock.
    struct TQExecutionContext
    {
        // How the service took the stops that cancels of the query sent.
        enum StopReply
        {
            STOP_NOT_SENT,
            // Accepted, at least one: the service may have stopped it.
            STOP_ACCEPTED,
            // Each refused, or never answered: the query may run on.
            STOP_FAILED
        };

        // How far the last query the client ran got at the service, for what
        // it may have changed.
        enum Reach
        {
            // It ran nothing: not sent, its start refused, or FAILED.
            REACH_NOTHING_RAN,
            // Sent, but how it ended is not known: cancelled, its start or a
            // poll without an answer, the connection lost.
            REACH_UNKNOWN,
            REACH_SUCCEEDED
        };

        TQExecutionContext() = default;

        TQExecutionContext(const TQExecutionContext& in_other) :
            m_queryExecutionId(in_other.m_queryExecutionId),
            m_nextToken(in_other.GetNextToken()),
            m_resultSetMetadata(in_other.m_resultSetMetadata),
            m_isDone(in_other.m_isDone.load()),
            m_query(in_other.m_query),
            m_reach(in_other.m_reach),
            m_stopReply(in_other.m_stopReply),
            m_stopFailure(in_other.m_stopFailure),
            m_tokensAskedWith(in_other.m_tokensAskedWith)
        {
            CopyCancel(in_other);
        }

        TQExecutionContext& operator=(const TQExecutionContext& in_other)
        {
            if (this != &in_other)
            {
                m_queryExecutionId = in_other.m_queryExecutionId;
                SetNextToken(in_other.GetNextToken());
                m_resultSetMetadata = in_other.m_resultSetMetadata;
                CopyCancel(in_other);
                m_isDone = in_other.m_isDone.load();
                m_query = in_other.m_query;
                m_reach = in_other.m_reach;
                m_stopReply = in_other.m_stopReply;
                m_stopFailure = in_other.m_stopFailure;
                m_tokensAskedWith = in_other.m_tokensAskedWith;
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

        bool IsCancelled() const
        {
            return m_cancellation.IsCancelled();
        }

        // The token, leaving it empty.
        std::string TakeNextToken()
        {
            Support::CriticalSectionLock lock(m_tokenLock);
            std::string token;
            token.swap(m_nextToken);
            return token;
        }

        // Notes in_token (not empty) as one the result was asked with; false
        // when it was already. Only the thread that fetches the result's
        // pages calls it, one at a time, in page order.
        bool NoteTokenAskedWith(const std::string& in_token)
        {
            return m_tokensAskedWith.insert(TokenHash(in_token)).second;
        }

        // Whether the result was asked with in_token already: a page that
        // names it as the next one would repeat the result's pages for ever.
        bool WasAskedWith(const std::string& in_token) const
        {
            return 0 != m_tokensAskedWith.count(TokenHash(in_token));
        }

        // A new query's result has been asked with no token.
        void ForgetTokensAskedWith()
        {
            m_tokensAskedWith.clear();
        }

        // Empty until the start request returned.
        std::string m_queryExecutionId;
        std::string m_nextToken;
        Aws::Vozoro::Model::ResultSetMetadata m_resultSetMetadata;
        // A cancel was requested: set by CancelQuery, cleared by ClearCancel
        // of the client.
        Aws::Http::RequestCancellation m_cancellation;
        // Every page or block of the result has been fetched.
        std::atomic<bool> m_isDone{ false };
        // The SQL text sent; set by the owner before the query starts.
        std::string m_query;
        // Written by the client on the thread that runs the query.
        Reach m_reach = REACH_NOTHING_RAN;
        // The stops of the current query, and why the last failed one did;
        // under the client lock.
        StopReply m_stopReply = STOP_NOT_SENT;
        std::string m_stopFailure;

    private:
        // 64-bit FNV-1a: eight bytes a page kept instead of the service's
        // opaque token of up to 1024, the same on every width.
        static std::uint64_t TokenHash(const std::string& in_token)
        {
            std::uint64_t hash = 14695981039346656037ULL;
            for (const char c : in_token)
            {
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
            }
            return hash;
        }

        void CopyCancel(const TQExecutionContext& in_other)
        {
            if (in_other.IsCancelled())
            {
                m_cancellation.Cancel();
            }
            else
            {
                m_cancellation.Reset();
            }
        }

        mutable Support::CriticalSection m_tokenLock;
        std::unordered_set<std::uint64_t> m_tokensAskedWith;
    };
}
}

#endif
