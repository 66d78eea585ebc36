#ifndef VIREO_VOZORO_TQRESULTSET_H
#define VIREO_VOZORO_TQRESULTSET_H

#include "Vozoro/TQBaseResultSet.h"
#include "Vozoro/TQResultSetBuffer.h"

namespace Vireo
{
namespace Vozoro
{
    struct TQExecutionContext;

    // The rows of a finished query, page by page through GetQueryResults on
    // the statement's thread. One page buffer serves the whole result; the
    // multi-buffered kind replaces only how the next page arrives
    // (HasMoreBlocks, RetrieveNextBlock).
    //
    // Refilling the page invalidates the cells of the previous row.
    class TQResultSet : public TQBaseResultSet
    {
    public:
        // Fetches and checks the first page; raises what that fetch met.
        TQResultSet(TQStatement* in_statement, TQClient& in_client, TQExecutionContext& in_context,
                    const VozoroSettings& in_settings, Support::ILogger* in_log, bool in_hasRowCount,
                    bool in_skipFirstRow);

        ~TQResultSet() override;

    protected:
        void DoCloseCursor() override;

        // Raises "TQQueryCancel" once the query was cancelled, before moving.
        bool MoveToNextRow() override;

        // Compares the current row's datum count with the column count; a
        // short row either switches the page to tab-split rows with a warning
        // or raises "TQUnexpectedNumResultColumns".
        void CheckResultSetBlock() override;

        // True while the context holds a next-page token.
        virtual bool HasMoreBlocks();

        // Makes the next page current (m_currentBuffer; null when none).
        virtual void RetrieveNextBlock();

        TQResultSetBuffer m_buffer;
        TQResultSetBuffer* m_currentBuffer;
        TQExecutionContext& m_context;
        // The current row and the end of the current page's rows, as row
        // numbers of the page; the base's row number of the same name is not
        // used here.
        vireo_uint32 m_currentRow;
        vireo_uint32 m_rowsEnd;

    private:
        // The current page's rows as the row range.
        void SetRowRange();

        // The cells of the current row.
        void LoadCurrentRow();
    };
}
}

#endif
