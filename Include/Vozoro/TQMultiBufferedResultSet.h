#ifndef VIREO_VOZORO_TQMULTIBUFFEREDRESULTSET_H
#define VIREO_VOZORO_TQMULTIBUFFEREDRESULTSET_H

#include "DriverSupport/DoubleBufferManager.h"
#include "Support/AutoVector.h"
#include "Vozoro/TQFetchResultCallbackContext.h"
#include "Vozoro/TQResultSet.h"

namespace Vireo
{
namespace Vozoro
{
    // The paged result set with the following pages fetched ahead by a
    // background thread into "NumResultSetBuffers" spare page buffers, while
    // the application reads the current one. The first page still comes from
    // the base constructor; the thread starts only when that page is used
    // up, so a one-page result never starts one.
    //
    // No buffer is freed while the thread may still write into it: closing
    // stops and joins the thread first.
    class TQMultiBufferedResultSet : public TQResultSet
    {
    public:
        TQMultiBufferedResultSet(TQStatement* in_statement, TQClient& in_client, TQExecutionContext& in_context,
                                 const VozoroSettings& in_settings, Support::ILogger* in_log, bool in_hasRowCount,
                                 bool in_skipFirstRow);

        ~TQMultiBufferedResultSet() override;

    protected:
        void DoCloseCursor() override;

        // A next-page token, a filled page not yet taken, or a page still
        // with the thread.
        bool HasMoreBlocks() override;

        // The next filled page in the service's order; blocks while the
        // thread fetches it. Null once the thread was stopped.
        void RetrieveNextBlock() override;

    private:
        void CleanUpDoubleBufferManager();

        // Hands a buffer to the thread, counting it as out.
        void AllowToBePopulated(TQResultSetBuffer* in_buffer);

        Support::AutoVector<TQResultSetBuffer> m_buffers;
        TQFetchResultCallbackContext m_callbackContext;
        DBMHandle m_doubleBufferManager;
        // Buffers handed to the thread and not yet taken back. Touched by the
        // statement thread only; unlike the filled count it also covers a
        // page whose fetch is under way, so the last page cannot be missed
        // between its token being cleared and its buffer being counted.
        vireo_uint32 m_numBuffersOut;
    };

    // The fill callback: the next page into in_buffer, an error kept in the
    // buffer. Always 1: the thread never ends by itself; once every page was
    // fetched the buffers come back empty.
    bool TQFetchRequestCallback(DBMHandle in_handle, void* in_userData, void* in_buffer);
}
}

#endif
