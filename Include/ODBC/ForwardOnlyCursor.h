#ifndef VIREO_ODBC_FORWARDONLYCURSOR_H
#define VIREO_ODBC_FORWARDONLYCURSOR_H

#include "ODBC/Cursor.h"
#include "RUR/IBulkProcessor.h"
#include "Support/AutoVector.h"

namespace Vireo
{
namespace ODBC
{
    class SqlToCBulkConverterWrapper;

    // The only concrete cursor: it moves the RUR result forward one row at a
    // time, fetches rowsets row by row or column-wise through the result's
    // bulk fetch, honours the row limit, emulates SQL_FETCH_RELATIVE and
    // SQL_FETCH_ABSOLUTE with positive offsets when the driver allows it,
    // and posts string truncations in batches.
    class ForwardOnlyCursor : public Cursor
    {
    public:
        ForwardOnlyCursor(Statement& in_statement, RUR::IResult* in_result, DiagManager* in_diagMgr,
                          bool in_useBookmarks, bool in_restrictedGetData, RUR::ODBCSemantics* in_semantics);

        ~ForwardOnlyCursor() override;

        // 24000 "InvalidCursorPos" when no rowset is current.
        vireo_uint64 GetCurrentRow() override;

        // HY109 on a rowset of more than one row, then the base's checks.
        void CheckForGetDataErrors(SQLUSMALLINT in_column) override;

        // Skips rows for an orientation other than SQL_FETCH_NEXT, or raises
        // HY106 "FetchTypeNotSupported".
        void PositionForEmulatedFetchOrientation(SQLSMALLINT in_orientation, SQLLEN in_offset);

        // True when the rowset was fetched in bulk, with its return code.
        bool FetchBulk(AppDescriptor& in_ard, SQLLEN in_offset, SQLULEN in_rowsetSize, SQLUSMALLINT* out_rowStatus,
                       SQLULEN* out_rowsFetched, SQLRETURN& out_returnCode);

    protected:
        SQLRETURN DoFetchRowset(SQLSMALLINT in_orientation, SQLLEN in_offset, SQLULEN in_rowsetSize,
                                AppDescriptor& in_ard, SQLUSMALLINT* out_rowStatus,
                                SQLULEN* out_rowsFetched) override;

        void OnTruncation(SQLULEN in_row, SQLUSMALLINT in_column) override;

        void FlushTruncationWarnings() override;

    private:
        // The bound array addresses of one column for the coming rowset.
        struct ColumnBuffers
        {
            void* m_data;
            SQLLEN m_bufferLength;
            SQLLEN m_dataStride;
            SQLLEN* m_lengths;
            SQLLEN* m_indicators;
            SQLLEN m_lengthStride;
        };

        ColumnBuffers GetColumnBuffers(const RecordCache& in_cache) const;

        // Builds one wrapper per bound column; false when one cannot be made.
        bool CreateBulkProcessors();

        void ClearBulkProcessors();

        void DisableBulkFetch();

        // Row statuses from the processors' error and warning rows, and the
        // truncation cells they held back; the return code.
        SQLRETURN ProcessBulkDiagnostics(SQLULEN in_rowsFetched, SQLULEN in_rowsetSize, SQLUSMALLINT* io_rowStatus);

        vireo_uint32 m_pendingTruncationCount;
        Support::AutoVector<SqlToCBulkConverterWrapper> m_bulkProcessors;
        // The same processors as the result takes them.
        std::vector<RUR::IBulkProcessor*> m_bulkProcessorViews;
        vireo_uint64 m_firstRowOfRowset;
        vireo_uint64 m_maxRows;
        SQLULEN m_rowsInRowset;
        bool m_bulkFetchEnabled;
        bool m_reconsiderBulkFetch;
        bool m_rowLimitFromSemantics;
        bool m_strictForwardOnly;
        // Status scratch for a bulk rowset without a status array.
        std::vector<SQLUSMALLINT> m_statusScratch;
        std::vector<DiagManager::CellCoordinate> m_bulkTruncations;
    };
}
}

#endif
