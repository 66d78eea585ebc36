#ifndef VIREO_VOZORO_TQSTREAMINGRESULTSET_H
#define VIREO_VOZORO_TQSTREAMINGRESULTSET_H

#include <vector>

#include <aws/vozoro/model/Datum.h>

#include "Support/AutoPtr.h"
#include "Vozoro/TQBaseResultSet.h"
#include "Vozoro/TQStreamProducer.h"

namespace Vireo
{
namespace Vozoro
{
    class TQQueryExecutor;
    class TQStreamRowBuffer;
    struct TQExecutionContext;

    // The rows of a finished query read from the streaming-results service:
    // a producer thread queues one buffer per line, and each move takes one
    // out and parses it into cells on the statement's thread. The whole
    // stream is one block, checked against the columns on its first row.
    //
    // Closing stops and joins the producer, also while it waits for room.
    class TQStreamingResultSet : public TQBaseResultSet
    {
    public:
        // Starts the producer and waits for the metadata line; raises what
        // the producer met before it (the producer is joined first).
        TQStreamingResultSet(TQStatement* in_statement, TQClient& in_client, TQQueryExecutor& in_executor,
                             TQExecutionContext& in_context, const VozoroSettings& in_settings,
                             Support::ILogger* in_log, bool in_hasRowCount, bool in_skipFirstRow);

        ~TQStreamingResultSet() override;

    protected:
        void DoCloseCursor() override;

        bool MoveToNextRow() override;

        void CheckResultSetBlock() override;

    private:
        // The next buffer into m_currentRowBuffer; raises a cancel before
        // waiting and after taking it, and the producer's error once its end
        // marker is taken. Never waits again after the end marker.
        void Dequeue();

        void StopProducer();

        // Deletes what is still queued.
        void DrainQueue();

        TQExecutionContext* m_context;
        TQStreamProducer::Queue m_queue;
        TQStreamRowBuffer* m_currentRowBuffer;
        std::vector<Support::AutoPtr<Aws::Vozoro::Model::Datum>> m_currentDatums;
        TQStreamProducer m_producer;
        bool m_isEndOfData;
        bool m_isBlockCheckPending;
        // The end marker was taken: the producer has ended.
        bool m_isQueueClosed;
    };
}
}

#endif
