#include "Vozoro/TQStreamingResultSet.h"

#include <algorithm>

#include <rapidjson/pointer.h>

#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/TQStreamRowBuffer.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* STREAMING_CLASS = "TQStreamingResultSet";
        // The settings reader raises smaller sizes; kept here too so that the
        // metadata and one row always fit.
        constexpr vireo_int32 MIN_QUEUE_SIZE = 2;

        vireo_uint32 QueueCapacity(const VozoroSettings& in_settings)
        {
            return static_cast<vireo_uint32>(std::max(in_settings.m_streamingResultQueueSize, MIN_QUEUE_SIZE));
        }

        // True when the parsed line holds a row array, even an empty one.
        bool HasRowArray(const TQStreamRowBuffer& in_buffer)
        {
            static const rapidjson::Pointer s_lower("/data");
            static const rapidjson::Pointer s_upper("/Data");
            const rapidjson::Value* row = s_lower.Get(in_buffer.m_document);
            if (nullptr == row)
            {
                row = s_upper.Get(in_buffer.m_document);
            }
            return (nullptr != row) && row->IsArray();
        }

        // A buffer that is neither the metadata nor the end marker.
        bool HoldsLine(const TQStreamRowBuffer& in_buffer)
        {
            return !in_buffer.m_line.empty();
        }

        bool IsEndMarker(const TQStreamRowBuffer& in_buffer)
        {
            return !HoldsLine(in_buffer) && !in_buffer.m_resultSetMetadata.ColumnInfoHasBeenSet();
        }
    }

    TQStreamingResultSet::TQStreamingResultSet(TQStatement* in_statement, TQClient& in_client,
                                               TQQueryExecutor& in_executor, TQExecutionContext& in_context,
                                               const VozoroSettings& in_settings, ILogger* in_log,
                                               bool in_hasRowCount, bool in_skipFirstRow) :
        TQBaseResultSet(in_statement, in_client, in_settings, in_log, in_hasRowCount, in_skipFirstRow),
        m_context(&in_context),
        m_queue(QueueCapacity(in_settings)),
        m_currentRowBuffer(nullptr),
        m_producer(in_client, in_executor, in_context, m_queue, in_log),
        m_isEndOfData(false),
        m_isBlockCheckPending(true),
        m_isQueueClosed(false)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, STREAMING_CLASS, "TQStreamingResultSet");
        m_producer.Start();
        try
        {
            Dequeue();
            if (m_isQueueClosed)
            {
                // The producer ended without an error and without metadata.
                throw TQResultSetBuffer::MakeUnknownFetchError("the result stream ended before its metadata");
            }
            InitializeColumns(m_currentRowBuffer->m_resultSetMetadata.GetColumnInfo());
            m_cells.assign(m_columns.GetColumnCount(), Cell(nullptr, 0));
            if (m_skipFirstRow)
            {
                // The labels row, dropped unread. When it is already the end
                // marker the result is empty and no move waits again.
                Dequeue();
                if (!HoldsLine(*m_currentRowBuffer))
                {
                    m_isEndOfData = true;
                }
            }
        }
        catch (...)
        {
            StopProducer();
            DrainQueue();
            delete m_currentRowBuffer;
            m_currentRowBuffer = nullptr;
            throw;
        }
    }

    TQStreamingResultSet::~TQStreamingResultSet()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, STREAMING_CLASS, "~TQStreamingResultSet");
        StopProducer();
        m_currentDatums.clear();
        delete m_currentRowBuffer;
        DrainQueue();
    }

    void TQStreamingResultSet::StopProducer()
    {
        if (m_producer.IsRunning())
        {
            m_producer.Stop();
        }
        m_producer.Join();
    }

    void TQStreamingResultSet::DrainQueue()
    {
        void* item = nullptr;
        while (m_queue.TryDequeue(item))
        {
            delete static_cast<TQStreamRowBuffer*>(item);
        }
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
            void* item = nullptr;
            if (!m_queue.Dequeue(item))
            {
                throw TQResultSetBuffer::MakeUnknownFetchError("the row queue could not be read");
            }
            m_currentDatums.clear();
            delete m_currentRowBuffer;
            m_currentRowBuffer = static_cast<TQStreamRowBuffer*>(item);
            // The producer's last buffer: nothing will fill the queue again.
            m_isQueueClosed = IsEndMarker(*m_currentRowBuffer);
        }
        if (m_isQueueClosed)
        {
            // Raised only now, so that every row queued before the failure
            // was delivered first.
            m_producer.CheckExceptionAndThrow();
        }
        m_client.CheckCancelFlag(*m_context);
    }

    bool TQStreamingResultSet::MoveToNextRow()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, STREAMING_CLASS, "MoveToNextRow");
        if (m_isEndOfData)
        {
            return false;
        }
        // The cells point into the buffer about to be replaced.
        SetAllCellsNull();
        Dequeue();
        if (!HoldsLine(*m_currentRowBuffer))
        {
            m_isEndOfData = true;
            return false;
        }
        m_currentRowBuffer->GetResultRow(m_currentDatums);
        if (m_currentDatums.empty() && !HasRowArray(*m_currentRowBuffer))
        {
            // A line that is no row: never drop rows silently.
            m_isEndOfData = true;
            throw TQResultSetBuffer::MakeMalformedTextError("a result line is not a row", m_currentRowBuffer->m_line);
        }
        if (m_isBlockCheckPending)
        {
            CheckResultSetBlock();
            m_isBlockCheckPending = false;
        }
        if (!ParseCurStreamRow(m_currentDatums))
        {
            // A row without cells is a row of NULLs, as a page row without datums.
            SetAllCellsNull();
        }
        return true;
    }

    void TQStreamingResultSet::CheckResultSetBlock()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, STREAMING_CLASS, "CheckResultSetBlock");
        CheckRowShape(static_cast<vireo_uint32>(m_currentDatums.size()));
    }
}
}
