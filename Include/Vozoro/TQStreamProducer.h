#ifndef VIREO_VOZORO_TQSTREAMPRODUCER_H
#define VIREO_VOZORO_TQSTREAMPRODUCER_H

#include <atomic>
#include <string>

#include <aws/vozorostreaming/VozoroStreamingClient.h>
#include <rapidjson/document.h>

#include "Support/BoundedSynchronousQueue.h"
#include "Support/ErrorException.h"
#include "Support/Thread.h"

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace Vozoro
{
    class TQClient;
    class TQQueryExecutor;
    class TQStreamRowBuffer;
    struct TQExecutionContext;

    // The thread that reads a query's result stream: it requests each block,
    // reads the body line by line and queues one row buffer per line, the
    // first body's metadata line first, then the rows, then an end marker
    // (an empty buffer). The queue holds TQStreamRowBuffer pointers; whoever
    // takes one owns it.
    //
    // Nothing escapes the thread: an error is stored before the end marker
    // is queued and raised on the reader's thread by CheckExceptionAndThrow.
    // A stopped producer never waits for room, so a close always joins it.
    class TQStreamProducer : public Support::Thread
    {
    public:
        typedef Support::BoundedSynchronousQueue<void*> Queue;

        // All arguments outlive the producer.
        TQStreamProducer(TQClient& in_client, TQQueryExecutor& in_executor, TQExecutionContext& in_context,
                         Queue& in_queue, Support::ILogger* in_log);

        ~TQStreamProducer() override;

        // Throws a copy of the stored error, on every call; never waits.
        void CheckExceptionAndThrow();

    protected:
        void DoExecute() override;

        // Empties the queue so that a producer waiting for room sees the stop.
        void DoStop() override;

    private:
        // One response: false when the producer stopped in the middle. An
        // answer that is not a well-formed sequence of lines raises
        // "TQUnknownFetchError" once the lines before the fault are queued.
        bool ProcessNextStream();

        bool ShouldStop();

        // Waits for room in slices, giving up (and deleting the buffer) once
        // the producer was stopped. False then.
        bool Enqueue(TQStreamRowBuffer* in_buffer);

        void EnqueueEndMarker();

        // The first line's column descriptions into the buffer; a line that is
        // not a JSON object raises.
        void ParseMetadata(const std::string& in_line, TQStreamRowBuffer& io_buffer);

        // A body's last line is a row when it holds "/data" or "/Data";
        // anything else is the next-page token.
        bool IsDataRow(const std::string& in_line);

        // After IsDataRow: the line looked like JSON but did not parse.
        bool IsCutJson(const std::string& in_line) const;

        void StoreException(Support::ErrorException* in_exception);

        Aws::VozoroStreaming::Model::GetQueryResultsStreamOutcome m_outcome;
        rapidjson::Document m_lastLineDocument;
        Queue* m_queue;
        TQClient* m_client;
        TQQueryExecutor* m_executor;
        TQExecutionContext* m_context;
        // Written by the producer before its end marker (release), read by
        // the reader after taking it (acquire).
        std::atomic<Support::ErrorException*> m_exception;
        Support::ILogger* m_log;
        bool m_isFirstFetch;
        bool m_isMetadataQueued;
    };
}
}

#endif
