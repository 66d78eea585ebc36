#ifndef VIREO_VOZORO_TQSTREAMPRODUCER_H
#define VIREO_VOZORO_TQSTREAMPRODUCER_H

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <aws/vozorostreaming/VozoroStreamingClient.h>
#include <rapidjson/document.h>

#include "Support/ErrorException.h"
#include "Support/Thread.h"
#include "Vozoro/TQStreamRowParser.h"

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
    class TQStreamAnswer;
    class TQStreamBlockQueue;
    class TQStreamRowBlock;
    struct TQExecutionContext;

    // The thread that reads a query's result stream: it requests each block
    // of the query, reads each body's rows into blocks as the body arrives
    // (a block is full at the queue's block size), and once the body is in
    // queues the first body's metadata, then that body's blocks; after the
    // last body, an end marker. No body is kept as text. A request starts
    // once its rows will fit in the queue, so that what waits in memory is
    // what the queue holds, and the queue is never waited on while a
    // request is under way, so that a slow reader cannot stall one.
    //
    // Nothing escapes the thread: an error is stored before the end marker
    // is queued, after the rows read before it, and raised on the reader's
    // thread by CheckExceptionAndThrow. A stopped producer never waits for
    // room, so a close always joins it. Stop and cancel are looked at once a
    // block and once a body.
    class TQStreamProducer : public Support::Thread
    {
    public:
        // All arguments outlive the producer. in_rowsPerAnswer: the most rows
        // one request asks for.
        TQStreamProducer(TQClient& in_client, TQQueryExecutor& in_executor, TQExecutionContext& in_context,
                         TQStreamBlockQueue& in_queue, vireo_uint32 in_rowsPerAnswer, Support::ILogger* in_log);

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

        // One request's answer, read whole.
        TQStreamAnswer& FetchAnswer();

        // Queues io_blocks (emptied) in order, with a look at stop and cancel
        // before each ("Shutting down stream read."); false when the
        // producer is to end, the blocks not queued then deleted.
        bool PutAll(std::vector<TQStreamRowBlock*>& io_blocks);

        // The first line's column descriptions into the block; a line that
        // is not a JSON object raises.
        void ParseMetadata(const char* in_line, std::size_t in_length, TQStreamRowBlock& io_block);

        // A body's last line is a row when it holds "/data" or "/Data";
        // anything else is the next-page token.
        bool IsDataRow(const char* in_line, std::size_t in_length);

        // After IsDataRow: the line looked like JSON but did not parse.
        bool IsCutJson(const char* in_line, std::size_t in_length) const;

        void StoreException(Support::ErrorException* in_exception);

        // After an answer without rows that named a next one: the client's
        // pause for such answers in a row (TQClient::GetEmptyPagePause),
        // which a stop or a cancel of the query ends at once; false when the
        // producer is to end.
        bool PauseAfterEmptyAnswers();

        // The watcher of the query's cancel: ends the pause.
        static void WakeFromPause(void* in_producer);

        Aws::VozoroStreaming::Model::GetQueryResultsStreamOutcome m_outcome;
        rapidjson::Document m_lastLineDocument;
        // Reads the rows of every answer, on this thread.
        TQStreamRowParser m_rowParser;
        TQStreamBlockQueue* m_queue;
        const vireo_uint32 m_rowsPerAnswer;
        // An answer's blocks on their way into the queue.
        std::vector<TQStreamRowBlock*> m_blocks;
        TQClient* m_client;
        TQQueryExecutor* m_executor;
        TQExecutionContext* m_context;
        // Written by the producer before its end marker (release), read by
        // the reader after taking it (acquire).
        std::atomic<Support::ErrorException*> m_exception;
        Support::ILogger* m_log;
        bool m_isFirstFetch;
        bool m_isMetadataQueued;
        // The answers in a row that held no rows and named a next one.
        vireo_uint32 m_emptyAnswers;
        // The pause's wait, and the stop that ends it, set under the lock.
        std::mutex m_pauseLock;
        std::condition_variable m_pauseEnd;
        bool m_isStopRequested;
    };
}
}

#endif
