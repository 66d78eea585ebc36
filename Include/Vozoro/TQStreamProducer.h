#ifndef VIREO_VOZORO_TQSTREAMPRODUCER_H
#define VIREO_VOZORO_TQSTREAMPRODUCER_H

#include <atomic>
#include <string>
#include <vector>

#include <aws/vozorostreaming/VozoroStreamingClient.h>
#include <rapidjson/document.h>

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
    class TQStreamBlockQueue;
    class TQStreamRowBlock;
    struct TQExecutionContext;

    // The thread that reads a query's result stream: it requests each block
    // of the query, reads the body line by line and queues the first body's
    // metadata line, then the rows in blocks (a block is full at the queue's
    // block size, and each body's last rows go out when the body is read),
    // then an end marker.
    //
    // Nothing escapes the thread: an error is stored before the end marker
    // is queued, after the rows read before it, and raised on the reader's
    // thread by CheckExceptionAndThrow. A stopped producer never waits for
    // room, so a close always joins it. Stop and cancel are looked at once a
    // block and once a body.
    class TQStreamProducer : public Support::Thread
    {
    public:
        // All arguments outlive the producer.
        TQStreamProducer(TQClient& in_client, TQQueryExecutor& in_executor, TQExecutionContext& in_context,
                         TQStreamBlockQueue& in_queue, Support::ILogger* in_log);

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

        // Queues the rows gathered so far, after a look at stop and cancel
        // ("Shutting down stream read."); false when the producer is to end.
        bool Flush();

        // Adds a row line of m_body to the run of lines not yet copied into
        // m_block; a line that does not follow the run's last one at once
        // ends the run first.
        void AddToRun(const char* in_line, std::size_t in_length);

        // Copies the run into m_block in one piece and empties it.
        void MoveRunToBlock();

        // The first line's column descriptions into the block; a line that
        // is not a JSON object raises.
        void ParseMetadata(const char* in_line, std::size_t in_length, TQStreamRowBlock& io_block);

        // A body's last line is a row when it holds "/data" or "/Data";
        // anything else is the next-page token.
        bool IsDataRow(const char* in_line, std::size_t in_length);

        // After IsDataRow: the line looked like JSON but did not parse.
        bool IsCutJson(const char* in_line, std::size_t in_length) const;

        void StoreException(Support::ErrorException* in_exception);

        Aws::VozoroStreaming::Model::GetQueryResultsStreamOutcome m_outcome;
        // The body being read; its room is kept from answer to answer.
        std::string m_body;
        rapidjson::Document m_lastLineDocument;
        TQStreamBlockQueue* m_queue;
        // The rows gathered for the next Put; never null while running.
        TQStreamRowBlock* m_block;
        // Row lines of m_body that belong to m_block but are not copied yet:
        // the first one's start and where each ends, counted from there. A
        // block's lines are copied at once, so that its room is sized once.
        const char* m_runStart;
        std::vector<std::size_t> m_runEnds;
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
