#include "Vozoro/TQMultiBufferedResultSet.h"

#include "Support/ILogger.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConstants.h"
#include "Vozoro/TQExecutionContext.h"
#include "Vozoro/TQResultSetBuffer.h"
#include "Vozoro/VozoroSettings.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace Vozoro
{
    namespace
    {
        constexpr const char* MULTI_BUFFERED_CLASS = "TQMultiBufferedResultSet";
    }

    bool TQFetchRequestCallback(DBMHandle, void* in_userData, void* in_buffer)
    {
        TQFetchResultCallbackContext* context = static_cast<TQFetchResultCallbackContext*>(in_userData);
        if (context->m_hasFailed)
        {
            return false;
        }
        // FetchRows keeps every failure in the buffer; the statement thread
        // raises it when it reaches that page.
        TQResultSetBuffer& buffer = *static_cast<TQResultSetBuffer*>(in_buffer);
        context->m_client->FetchRows(*context->m_context, buffer);
        context->m_hasFailed = (nullptr != buffer.GetFetchError());
        context->FilledOneBuffer();
        return true;
    }

    TQMultiBufferedResultSet::TQMultiBufferedResultSet(TQStatement* in_statement, TQClient& in_client,
                                                       TQExecutionContext& in_context,
                                                       const VozoroSettings& in_settings, ILogger* in_log,
                                                       bool in_hasRowCount, bool in_skipFirstRow) :
        TQResultSet(in_statement, in_client, in_context, in_settings, in_log, in_hasRowCount, in_skipFirstRow),
        m_doubleBufferManager(nullptr),
        m_numBuffersOut(0)
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, MULTI_BUFFERED_CLASS, "TQMultiBufferedResultSet");
        m_callbackContext.m_client = &m_client;
        m_callbackContext.m_context = &m_context;
        m_callbackContext.m_log = m_log;
    }

    TQMultiBufferedResultSet::~TQMultiBufferedResultSet()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, MULTI_BUFFERED_CLASS, "~TQMultiBufferedResultSet");
        CleanUpDoubleBufferManager();
    }

    void TQMultiBufferedResultSet::DoCloseCursor()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, MULTI_BUFFERED_CLASS, "DoCloseCursor");
        TQResultSet::DoCloseCursor();
        CleanUpDoubleBufferManager();
    }

    void TQMultiBufferedResultSet::CleanUpDoubleBufferManager()
    {
        if (nullptr == m_doubleBufferManager)
        {
            return;
        }
        // The join waits for a page request in flight; only then may the
        // buffers go.
        DBMStop(m_doubleBufferManager);
        DBMJoin(m_doubleBufferManager);
        DBMDestroy(m_doubleBufferManager);
        m_doubleBufferManager = nullptr;
        m_numBuffersOut = 0;
    }

    bool TQMultiBufferedResultSet::HasMoreBlocks()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, MULTI_BUFFERED_CLASS, "HasMoreBlocks");
        return TQResultSet::HasMoreBlocks() || m_callbackContext.HasBuffersToConsume() || (0 != m_numBuffersOut);
    }

    void TQMultiBufferedResultSet::AllowToBePopulated(TQResultSetBuffer* in_buffer)
    {
        DBMAllowBufferToBePopulated(m_doubleBufferManager, in_buffer);
        ++m_numBuffersOut;
    }

    void TQMultiBufferedResultSet::RetrieveNextBlock()
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(m_log, TQ_LOG_COMPONENT, MULTI_BUFFERED_CLASS, "RetrieveNextBlock");
        if (nullptr == m_doubleBufferManager)
        {
            m_doubleBufferManager = DBMCreate();
            AllowToBePopulated(&m_buffer);
            for (vireo_uint32 i = 0; i < m_settings.m_numResultSetBuffers; ++i)
            {
                m_buffers.push_back(new TQResultSetBuffer(m_log));
                AllowToBePopulated(m_buffers.back());
            }
            DBMSetRequestBufferCallback(m_doubleBufferManager, TQFetchRequestCallback);
            DBMSetUserData(m_doubleBufferManager, &m_callbackContext);
            DBMBegin(m_doubleBufferManager);
        }
        else if ((nullptr != m_currentBuffer) && !m_context.m_isDone)
        {
            // Every row of it was read. Once all pages are in, used buffers
            // leave circulation.
            AllowToBePopulated(m_currentBuffer);
        }
        m_currentBuffer = static_cast<TQResultSetBuffer*>(DBMGetNextBuffer(m_doubleBufferManager));
        if (nullptr == m_currentBuffer)
        {
            m_numBuffersOut = 0;
            return;
        }
        --m_numBuffersOut;
        m_callbackContext.ConsumedOneBuffer();
    }
}
}
