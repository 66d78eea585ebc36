#include "Vozoro/TQStreamingResultSet.h"

#include <algorithm>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQStreamRowBlock.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* STREAMING_CLASS = "TQStreamingResultSet";
        // The settings reader refuses smaller sizes; kept here too so that the
        // metadata and one row always fit.
        constexpr vireo_int32 MIN_QUEUE_SIZE = 2;

        vireo_uint32 QueueCapacity(const VozoroSettings& in_settings)
        {
            return static_cast<vireo_uint32>(std::max(in_settings.m_streamingResultQueueSize, MIN_QUEUE_SIZE));
        }
    }

    TQStreamingResultSet::TQStreamingResultSet(TQStatement* in_statement, TQClient& in_client,
                                               TQQueryExecutor& in_executor, TQExecutionContext& in_context,
                                               const VozoroSettings& in_settings, ILogger* in_log,
                                               bool in_hasRowCount, bool in_skipFirstRow) :
        TQBaseResultSet(in_statement, in_client, in_settings, in_log, in_hasRowCount, in_skipFirstRow),
        m_context(&in_context),
        m_queue(QueueCapacity(in_settings)),
        m_currentBlock(nullptr),
        m_nextRow(0),
        m_producer(in_client, in_executor, in_context, m_queue,
                   static_cast<vireo_uint32>(std::max<vireo_int32>(in_settings.m_rowsToFetchPerBlock, 1)), in_log),
        m_isEndOfData(false),
        m_isRow(false),
        m_isBlockCheckPending(true),
        m_isQueueClosed(false)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, STREAMING_CLASS, "TQStreamingResultSet");
        m_producer.Start();
        try
        {
            Dequeue();
            if (m_isQueueClosed || !m_currentBlock->IsMetadata())
            {
                // The producer ended without an error and without metadata.
                throw TQResultSetBuffer::MakeUnknownFetchError("the result stream ended before its metadata");
            }
            CheckColumnList(true, m_currentBlock->GetMetadata().GetColumnInfo().size(), *m_context);
            InitializeColumns(m_currentBlock->GetMetadata().GetColumnInfo());
            ResetCells(m_columns.GetColumnCount());
            if (m_skipFirstRow)
            {
                // The labels row, dropped unread. When the end marker comes
                // instead, the result is empty and no move waits again.
                m_isEndOfData = !NextRow();
            }
        }
        catch (...)
        {
            StopProducer();
            m_queue.Drain();
            delete m_currentBlock;
            m_currentBlock = nullptr;
            throw;
        }
    }

    TQStreamingResultSet::~TQStreamingResultSet()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, STREAMING_CLASS, "~TQStreamingResultSet");
        StopProducer();
        delete m_currentBlock;
        m_queue.Drain();
    }

    void TQStreamingResultSet::StopProducer()
    {
        if (m_producer.IsRunning())
        {
            m_producer.Stop();
        }
        m_producer.Join();
    }

    void TQStreamingResultSet::DoCloseCursor()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, STREAMING_CLASS, "DoCloseCursor");
        StopProducer();
    }

    void TQStreamingResultSet::Dequeue()
    {
        m_client.CheckCancelFlag(*m_context);
        if (!m_isQueueClosed)
        {
            TQStreamRowBlock* block = m_queue.Take();
            m_queue.Recycle(m_currentBlock);
            m_currentBlock = block;
            m_nextRow = 0;
            // The producer's last block, or a queue stopped by a close:
            // nothing will fill the queue again.
            m_isQueueClosed = (nullptr == block) || block->IsEndMarker();
        }
        if (m_isQueueClosed)
        {
            // Raised only now, so that every row queued before the failure
            // was delivered first.
            m_producer.CheckExceptionAndThrow();
        }
        m_client.CheckCancelFlag(*m_context);
    }

    bool TQStreamingResultSet::NextRow()
    {
        for (;;)
        {
            if ((nullptr != m_currentBlock) && (m_nextRow < m_currentBlock->GetRowCount()))
            {
                m_isRow = m_currentBlock->GetRow(m_nextRow++, m_rowCells);
                return true;
            }
            Dequeue();
            if (m_isQueueClosed)
            {
                return false;
            }
        }
    }

    bool TQStreamingResultSet::MoveToNextRow()
    {
        if (m_isTracing)
        {
            ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, STREAMING_CLASS, "MoveToNextRow");
        }
        if (m_isEndOfData)
        {
            return false;
        }
        // The cells point into the row about to be replaced.
        SetAllCellsNull();
        if ((nullptr != m_currentBlock) && (m_nextRow < m_currentBlock->GetRowCount()))
        {
            // A cancel ends the reading at the next row, queued or not.
            TQClient::ThrowIfCancelled(*m_context);
        }
        if (!NextRow())
        {
            m_isEndOfData = true;
            return false;
        }
        if (!m_isRow)
        {
            // A line that is no row: never drop rows silently.
            m_isEndOfData = true;
            throw TQResultSetBuffer::MakeMalformedTextError(
                "a result line is not a row", std::string(m_rowCells[0].first, m_rowCells[0].second));
        }
        if (m_isBlockCheckPending)
        {
            CheckResultSetBlock();
            m_isBlockCheckPending = false;
        }
        LoadStreamCells(m_rowCells);
        return true;
    }

    void TQStreamingResultSet::CheckResultSetBlock()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, STREAMING_CLASS, "CheckResultSetBlock");
        CheckRowShape(m_rowCells.data(), static_cast<vireo_uint32>(m_rowCells.size()));
    }
}
}
