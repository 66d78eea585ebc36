#ifndef VIREO_VOZORO_TQSTREAMINGRESULTSET_H
#define VIREO_VOZORO_TQSTREAMINGRESULTSET_H

#include <cstddef>
#include <vector>

#include "Vozoro/TQBaseResultSet.h"
#include "Vozoro/TQStreamBlockQueue.h"
#include "Vozoro/TQStreamProducer.h"

namespace Vireo
{
namespace Vozoro
{
    class TQQueryExecutor;
    class TQStreamRowBlock;
    struct TQExecutionContext;

    // The rows of a finished query read from the streaming-results service:
    // a producer thread queues them in blocks, already read into cells, and
    // each move takes the next row of the current block (a new block when
    // it is read). The whole stream is
    // one block of the column check, made on its first row.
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
        // The next block into m_currentBlock; raises a cancel before waiting
        // and after taking it, and the producer's error once its end marker
        // is taken. Never waits again after the end marker.
        void Dequeue();

        // The next row into m_rowCells and m_isRow, taking blocks as needed;
        // false at the end marker.
        bool NextRow();

        void StopProducer();

        TQExecutionContext* m_context;
        TQStreamBlockQueue m_queue;
        TQStreamRowBlock* m_currentBlock;
        // The next row of m_currentBlock to read.
        vireo_uint32 m_nextRow;
        // The current row's datums, which point into m_currentBlock; for a
        // line that holds no row, the line.
        std::vector<Cell> m_rowCells;
        TQStreamProducer m_producer;
        bool m_isEndOfData;
        bool m_isRow;
        bool m_isBlockCheckPending;
        // The end marker was taken: the producer has ended.
        bool m_isQueueClosed;
    };
}
}

#endif
