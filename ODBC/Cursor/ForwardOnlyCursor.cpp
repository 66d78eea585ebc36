/*
 * Serves rowset fetches over a result that is read forward, keeping its position as the first row
 * number plus the row count of the current rowset. DoFetchRowset drives a fetch: it emulates
 * relative and absolute orientations by skipping rows, applies the row limit, refreshes the
 * application's bindings, then offers the rowset to FetchBulk. If that declines, rows are moved to
 * and converted one at a time. Bulk converter wrappers are kept between fetches and rebuilt after
 * a binding change. Truncated cells are gathered and posted in groups. Once the location is past
 * the end, further fetches answer SQL_NO_DATA without moving the result.
 */
#include "ODBC/ForwardOnlyCursor.h"

#include <algorithm>
#include <limits>
#include <set>

#include <sqlext.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/DataProcessing/SqlToCBulkConverterWrapper.h"
#include "ODBC/ODBCInternalException.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "RUR/IStatement.h"
#include "RUR/ODBCSemantics.h"
#include "RUR/RURStmtPropertyKey.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SqlCTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace ODBC
{
    namespace
    {
        [[noreturn]] void ThrowFetchTypeNotSupported()
        {
            VIREO_THROW(ErrorException(DIAG_FETCH_TYPE_OUT_OF_RANGE, ODBC_ERROR, vireo_wstring(L"FetchTypeNotSupported")));
        }
    }

    // The position starts as first row 0 with a row count of 1. That makes the last delivered row
    // 0 - 1 + 1 = 0, where the unsigned wrap cancels out, and adding the count after the first
    // fetch gives row 1. A first row of 0 therefore also tells DoFetchRowset that no rowset came
    // before.
    ForwardOnlyCursor::ForwardOnlyCursor(Statement& in_statement, RUR::IResult* in_result, DiagManager* in_diagMgr,
                                         bool in_useBookmarks, bool in_restrictedGetData,
                                         RUR::ODBCSemantics* in_semantics) :
        Cursor(in_statement, in_result, in_diagMgr, in_useBookmarks, in_restrictedGetData, in_semantics),
        m_pendingTruncationCount(0),
        m_firstRowOfRowset(0),
        m_maxRows(0),
        m_rowsInRowset(1),
        m_bulkFetchEnabled(false),
        m_reconsiderBulkFetch(true),
        m_rowLimitFromSemantics(false),
        m_strictForwardOnly(true)
    {
        // Without a semantics object the cursor stays strict and refuses every orientation but
        // SQL_FETCH_NEXT.
        if (nullptr != m_semantics)
        {
            m_strictForwardOnly = m_semantics->StrictFowardOnlyCursorOrientation(GetRURConnection());
        }
        m_result->SetCursorType(RUR::RUR_FORWARD_ONLY);
        if (nullptr != m_rurStatement)
        {
            const AttributeData* maxRows = m_rurStatement->GetProperty(RUR::RUR_STMT_MAX_ROWS);
            if (nullptr != maxRows)
            {
                m_maxRows = maxRows->GetUIntNativeValue();
            }
            if (nullptr != m_semantics)
            {
                const vireo_uint64 limit = m_semantics->GetRowLimit(*m_rurStatement);
                // Zero means no limit on either side, and the smaller nonzero limit wins. With a
                // maximum of 500 and a semantics limit of 100, m_maxRows becomes 100 and the flag
                // is set; with 100 and 500 it stays 100 and the flag stays clear, so
                // OnRowLimitReached is not called for the statement's own maximum.
                if ((0 != limit) && ((0 == m_maxRows) || (limit < m_maxRows)))
                {
                    m_maxRows = limit;
                    m_rowLimitFromSemantics = true;
                }
            }
        }
    }

    ForwardOnlyCursor::~ForwardOnlyCursor()
    {
        ClearBulkProcessors();
    }

    vireo_uint64 ForwardOnlyCursor::GetCurrentRow()
    {
        if (IN_RESULT_SET != m_location)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_CURSOR_STATE, ODBC_ERROR, vireo_wstring(L"InvalidCursorPos")));
        }
        // Row numbers count from 1, and this is the first row of the rowset, not the last one
        // delivered.
        return m_firstRowOfRowset;
    }

    void ForwardOnlyCursor::CheckForGetDataErrors(SQLUSMALLINT in_column)
    {
        // A rowset of several rows has no single row to read from, so this is refused before the
        // base class looks at the column.
        if (1 < m_rowsInRowset)
        {
            VIREO_THROW(ErrorException(DIAG_INVALID_CURSOR_POS, ODBC_ERROR, vireo_wstring(L"InvalidCursorPos"), 0,
                                       static_cast<vireo_int32>(in_column)));
        }
        Cursor::CheckForGetDataErrors(in_column);
    }

    // Leaves the result just before the requested row, so that the ordinary forward fetch in
    // DoFetchRowset delivers it. Targets inside or before the current rowset are refused, because
    // the result cannot go back. The row fields are updated along the way, so skipped rows count
    // towards the row limit.
    void ForwardOnlyCursor::PositionForEmulatedFetchOrientation(SQLSMALLINT in_orientation, SQLLEN in_offset)
    {
        if (m_strictForwardOnly || (0 >= in_offset))
        {
            ThrowFetchTypeNotSupported();
        }
        // Number of the last row already delivered, or 0 before the first fetch.
        const vireo_uint64 last = m_firstRowOfRowset - 1 + m_rowsInRowset;
        const vireo_uint64 offset = static_cast<vireo_uint64>(in_offset);
        vireo_uint64 toSkip = 0;
        if (SQL_FETCH_RELATIVE == in_orientation)
        {
            // A relative offset counts from the first row of the rowset. With 3 rows in it, offset
            // 3 is the plain next rowset and skips nothing, offset 5 skips 2 rows, and offset 2
            // would land on a row already delivered.
            if (offset < m_rowsInRowset)
            {
                ThrowFetchTypeNotSupported();
            }
            toSkip = offset - m_rowsInRowset;
        }
        else if (SQL_FETCH_ABSOLUTE == in_orientation)
        {
            // An absolute offset is a row number. After rows 1 to 3, last is 3 and offset 10 skips
            // 10 - 1 - 3 = 6 rows, numbers 4 to 9.
            if (offset <= last)
            {
                ThrowFetchTypeNotSupported();
            }
            toSkip = offset - 1 - last;
        }
        else
        {
            ThrowFetchTypeNotSupported();
        }
        if ((0 == toSkip) || (AFTER_RESULT_SET == m_location))
        {
            return;
        }
        // The first skipped row is treated as a rowset of one row. DoFetchRowset later adds
        // m_rowsInRowset to m_firstRowOfRowset, so the pair must describe the last skipped row
        // when this method returns.
        m_firstRowOfRowset += m_rowsInRowset;
        m_rowsInRowset = 1;
        if (!m_result->Move(RUR::RUR_DIR_NEXT, 0))
        {
            m_location = AFTER_RESULT_SET;
            return;
        }
        m_location = IN_RESULT_SET;
        // One move is already done, hence the decrement before the first test. Skipping 6 rows
        // after rows 1 to 3 sets the first row to 4 above and raises it to 9 here; the fetch that
        // follows then starts at 10.
        for (--toSkip; 0 < toSkip; --toSkip)
        {
            if (!m_result->Move(RUR::RUR_DIR_NEXT, 0))
            {
                m_location = AFTER_RESULT_SET;
                return;
            }
            ++m_firstRowOfRowset;
        }
    }

    // The order of steps matters: skip rows, apply the limit, refresh the bindings, try the bulk
    // path, and use the row loop only if nothing was fetched in bulk. The position fields are
    // advanced after the rows are in, since the limit check needs their old values to find the
    // last delivered row.
    SQLRETURN ForwardOnlyCursor::DoFetchRowset(SQLSMALLINT in_orientation, SQLLEN in_offset, SQLULEN in_rowsetSize,
                                               AppDescriptor& in_ard, SQLUSMALLINT* out_rowStatus,
                                               SQLULEN* out_rowsFetched)
    {
        if (SQL_FETCH_NEXT != in_orientation)
        {
            PositionForEmulatedFetchOrientation(in_orientation, in_offset);
        }
        SQLULEN rowsetSize = in_rowsetSize;
        bool limitReached = false;
        if ((AFTER_RESULT_SET != m_location) && (0 != m_maxRows))
        {
            if (0 == m_firstRowOfRowset)
            {
                // No earlier rowset exists, so the whole limit is still available.
                rowsetSize = static_cast<SQLULEN>(std::min<vireo_uint64>(rowsetSize, m_maxRows));
            }
            else
            {
                const vireo_uint64 last = m_firstRowOfRowset - 1 + m_rowsInRowset;
                // All permitted rows were delivered by earlier fetches. Moving the location past
                // the end makes later calls skip this block, so OnRowLimitReached is not repeated.
                if (last >= m_maxRows)
                {
                    m_location = AFTER_RESULT_SET;
                    limitReached = true;
                    if (m_rowLimitFromSemantics && (nullptr != m_semantics) && (nullptr != m_rurStatement))
                    {
                        m_semantics->OnRowLimitReached(*m_rurStatement);
                    }
                }
                else if (m_maxRows - last < rowsetSize)
                {
                    // Only the remainder may be fetched: with a limit of 10, 8 rows delivered and
                    // a rowset size of 5, the size drops to 10 - 8 = 2. The subtraction cannot
                    // wrap because last is below the limit here.
                    rowsetSize = static_cast<SQLULEN>(m_maxRows - last);
                }
            }
        }
        if (AFTER_RESULT_SET == m_location)
        {
            // The row limit ends the result the way its last row does.
            (void)limitReached;
            if (nullptr != out_rowsFetched)
            {
                *out_rowsFetched = 0;
            }
            if (nullptr != out_rowStatus)
            {
                // The status array has room for the size the caller passed, so the fill uses
                // in_rowsetSize and not the size trimmed by the limit.
                std::fill(out_rowStatus, out_rowStatus + in_rowsetSize, static_cast<SQLUSMALLINT>(SQL_ROW_NOROW));
            }
            ForbidGetData();
            return SQL_NO_DATA;
        }
        // Changed bindings make the existing bulk wrappers stale, so FetchBulk has to ask the
        // result again and rebuild them.
        if (CheckBoundColumns(in_ard))
        {
            m_reconsiderBulkFetch = true;
        }
        if (rowsetSize != m_rowsInRowset)
        {
            m_result->SetFetchRowsetSize(static_cast<vireo_uint32>(rowsetSize));
        }
        SQLLEN* bindOffsetPtr = nullptr;
        SQLINTEGER bindType = SQL_BIND_BY_COLUMN;
        {
            // Both header fields in one hold of the descriptor's lock, read
            // straight from the header: a fetch of one row makes this per row.
            CriticalSectionLock lock(in_ard.GetCriticalSection());
            bindOffsetPtr = in_ard.GetHeader().GetBindOffsetPtr();
            bindType = in_ard.GetHeader().GetBindType();
        }
        // The offset is read through the pointer on each fetch, which lets the application move
        // all its buffers between fetches without binding again.
        const SQLLEN bindOffset = (nullptr == bindOffsetPtr) ? 0 : *bindOffsetPtr;
        in_ard.SetBindOffsetInEffect(bindOffset);
        SetRowBinding(bindType, bindOffset);
        // Unbound columns below the highest bound one have no record and are passed over.
        for (vireo_uint16 column = 1; column <= m_highestBoundRecord; ++column)
        {
            if (nullptr != m_recordCaches[column].m_record)
            {
                m_recordCaches[column].m_record->PositionOnRow(1, bindType, bindOffset);
            }
        }

        SQLRETURN returnCode = SQL_SUCCESS;
        // A false answer means that no row was taken from the result, so the loop below can start
        // from the same position. A true answer means that the position, row statuses and return
        // code are already settled.
        if (FetchBulk(in_ard, in_offset, rowsetSize, out_rowStatus, out_rowsFetched, returnCode))
        {
            ForbidGetData();
            return returnCode;
        }

        // Row converters are needed on this path only, so creating them waits until the bulk path
        // has declined.
        while (m_needToUpdateConvertersForBoundColumns)
        {
            CreateConverters();
        }
        m_pendingTruncationCount = 0;
        if (1 < rowsetSize)
        {
            ForbidGetData();
        }
        SQLULEN errorRows = 0;
        SQLULEN rowsNotFetched = 0;
        for (SQLULEN row = 1; row <= rowsetSize; ++row)
        {
            // Rows converted before the end remain delivered. Truncations collected so far are
            // posted before either exit.
            if (!m_result->Move(RUR::RUR_DIR_NEXT, 0))
            {
                m_location = AFTER_RESULT_SET;
                FlushTruncationWarnings();
                // The end came before any row, so the rowset is empty and the position fields keep
                // their old values.
                if (1 == row)
                {
                    if (nullptr != out_rowsFetched)
                    {
                        *out_rowsFetched = 0;
                    }
                    if (nullptr != out_rowStatus)
                    {
                        std::fill(out_rowStatus, out_rowStatus + in_rowsetSize,
                                  static_cast<SQLUSMALLINT>(SQL_ROW_NOROW));
                    }
                    return SQL_NO_DATA;
                }
                if (nullptr != out_rowStatus)
                {
                    // If row 4 of a rowset of 5 cannot be reached, rows 1 to 3 keep their statuses
                    // and entries from index 3 onwards become SQL_ROW_NOROW.
                    std::fill(out_rowStatus + (row - 1), out_rowStatus + in_rowsetSize,
                              static_cast<SQLUSMALLINT>(SQL_ROW_NOROW));
                }
                // With a size of 5 and the end met at row 4, this is 5 - 3 = 2.
                rowsNotFetched = rowsetSize - (row - 1);
                break;
            }
            const SQLUSMALLINT status = FetchRow(row);
            switch (status)
            {
                case SQL_ROW_ERROR:
                    ++errorRows;
                    break;
                case SQL_ROW_SUCCESS_WITH_INFO:
                    returnCode = SQL_SUCCESS_WITH_INFO;
                    break;
                case SQL_ROW_SUCCESS:
                    break;
                default:
                    VIREO_THROW(ODBCInternalException(vireo_wstring(L"InvalidRowStatus")));
            }
            if (nullptr != out_rowStatus)
            {
                out_rowStatus[row - 1] = status;
            }
        }
        const SQLULEN rowsFetched = rowsetSize - rowsNotFetched;
        FlushTruncationWarnings();
        if (nullptr != out_rowsFetched)
        {
            *out_rowsFetched = rowsFetched;
        }
        // A short rowset has already set the end location, which must survive so that the next
        // fetch reports no data.
        if (AFTER_RESULT_SET != m_location)
        {
            m_location = IN_RESULT_SET;
        }
        // The old row count has to be added before it is replaced: after rows 1 to 3, the next
        // rowset starts at 1 + 3 = 4.
        m_firstRowOfRowset += m_rowsInRowset;
        m_rowsInRowset = rowsFetched;
        if (0 < errorRows)
        {
            // The call fails as a whole only if every fetched row failed. With a size of 5, 3
            // errors and 2 rows not fetched, 3 + 2 = 5 gives SQL_ERROR; with 2 errors the sum is 4
            // and the result is SQL_SUCCESS_WITH_INFO.
            return (errorRows + rowsNotFetched == rowsetSize) ? SQL_ERROR : SQL_SUCCESS_WITH_INFO;
        }
        return returnCode;
    }

    // Works out where the first row's data, length and indicator go and how far apart the rows
    // are. The cache must have both a record and a target. The bind offset is included, so the
    // addresses hold for the current fetch only and are computed anew for each one.
    ForwardOnlyCursor::ColumnBuffers ForwardOnlyCursor::GetColumnBuffers(const RecordCache& in_cache) const
    {
        const AppDescriptorRecord& record = *in_cache.m_record;
        const SqlCTypeMetadata& metadata = *in_cache.m_target->GetMetadata();
        ColumnBuffers buffers;
        unsigned char* data = static_cast<unsigned char*>(in_cache.m_target->GetBuffer());
        // Null pointers stay null; adding the offset to them would produce a bogus address that
        // looks bound.
        buffers.m_data = (nullptr == data) ? nullptr : data + m_bindOffset;
        buffers.m_bufferLength = metadata.HasFixedCapacity() ? static_cast<SQLLEN>(metadata.GetFixedCapacity())
                                                             : static_cast<SQLLEN>(metadata.GetOctetLength());
        // In row-wise binding m_bindType is the size of one application row, so data and lengths
        // advance by the same step. In column-wise binding each array is packed: data advances by
        // the buffer length and lengths by sizeof(SQLLEN).
        const bool byRow = (SQL_BIND_BY_COLUMN != m_bindType);
        buffers.m_dataStride = byRow ? static_cast<SQLLEN>(m_bindType) : buffers.m_bufferLength;
        buffers.m_lengthStride = byRow ? static_cast<SQLLEN>(m_bindType) : static_cast<SQLLEN>(sizeof(SQLLEN));
        SQLLEN* lengths = record.GetOctetLengthPtr();
        SQLLEN* indicators = record.GetIndicatorPtr();
        buffers.m_lengths = (nullptr == lengths)
                                ? nullptr
                                : reinterpret_cast<SQLLEN*>(reinterpret_cast<unsigned char*>(lengths) + m_bindOffset);
        buffers.m_indicators =
            (nullptr == indicators)
                ? nullptr
                : reinterpret_cast<SQLLEN*>(reinterpret_cast<unsigned char*>(indicators) + m_bindOffset);
        return buffers;
    }

    // The views are plain pointers to wrappers owned by m_bulkProcessors, so they are dropped
    // first. The swap leaves the member empty before the wrappers are destroyed with the local
    // vector.
    void ForwardOnlyCursor::ClearBulkProcessors()
    {
        m_bulkProcessorViews.clear();
        Support::AutoVector<SqlToCBulkConverterWrapper> old;
        old.swap(m_bulkProcessors);
    }

    // Drops the wrappers but leaves the reconsider flag set, so a later, larger rowset can still
    // go in bulk.
    void ForwardOnlyCursor::DisableBulkFetch()
    {
        m_bulkFetchEnabled = false;
        m_reconsiderBulkFetch = true;
        ClearBulkProcessors();
    }

    // Builds one wrapper per bound column. It is all or nothing: a failure on any column discards
    // the wrappers already made and answers false, before any row is fetched.
    bool ForwardOnlyCursor::CreateBulkProcessors()
    {
        ClearBulkProcessors();
        try
        {
            for (vireo_uint16 column = 1; column <= m_highestBoundRecord; ++column)
            {
                const RecordCache& cache = m_recordCaches[column];
                if (nullptr == cache.m_target)
                {
                    continue;
                }
                const ColumnBuffers buffers = GetColumnBuffers(cache);
                AutoPtr<SqlToCBulkConverterWrapper> wrapper(new SqlToCBulkConverterWrapper(
                    static_cast<vireo_uint16>(column - 1), *m_columnInfo[column - 1].m_metadata,
                    *cache.m_target->GetMetadata(), buffers.m_data, buffers.m_bufferLength, buffers.m_dataStride,
                    buffers.m_lengths, buffers.m_indicators, buffers.m_lengthStride, *m_diagMgr,
                    *m_typeConversionInfo, *GetRURConnection().GetSqlToCBulkConverterFactory()));
                // The AutoPtr keeps ownership until both insertions are done. If one throws, the
                // wrapper is freed here and the handler clears the views, so no dangling pointer
                // remains.
                m_bulkProcessorViews.push_back(wrapper.Get());
                m_bulkProcessors.push_back(wrapper.Get());
                wrapper.Relinquish();
            }
        }
        catch (...)
        {
            // No bulk converter for a pair: this rowset goes row by row.
            ERROR_LOG(m_log, "Vireo::ODBC", "ForwardOnlyCursor", "FetchBulk", "%s",
                      ErrorException::GetCurrentExceptionMessage().GetAsUTF8().c_str());
            DisableBulkFetch();
            return false;
        }
        m_reconsiderBulkFetch = false;
        return true;
    }

    // Answers false if the rowset must go row by row, in every case before the result has moved.
    // Otherwise it fetches, fills in the outputs, advances the position and answers true, even
    // when there were no rows.
    bool ForwardOnlyCursor::FetchBulk(AppDescriptor& /* in_ard */, SQLLEN /* in_offset */, SQLULEN in_rowsetSize,
                                      SQLUSMALLINT* out_rowStatus, SQLULEN* out_rowsFetched, SQLRETURN& out_returnCode)
    {
        if (0 == in_rowsetSize)
        {
            return false;
        }
        // A single row normally takes the row path. It may go in bulk if GetData is restricted and
        // the highest bound record is the last column.
        const bool everyColumnBound = m_restrictedGetData && (m_highestBoundRecord == m_columnCount);
        if (!everyColumnBound && (1 == in_rowsetSize))
        {
            if (m_bulkFetchEnabled)
            {
                DisableBulkFetch();
            }
            return false;
        }
        if (!m_bulkFetchEnabled && !m_reconsiderBulkFetch)
        {
            return false;
        }
        if (m_reconsiderBulkFetch)
        {
            std::set<vireo_uint32> columns;
            for (vireo_uint16 column = 1; column <= m_columnCount; ++column)
            {
                // Record caches count columns from 1, while the result and the wrappers count from
                // 0.
                if (nullptr != m_recordCaches[column].m_target)
                {
                    columns.insert(static_cast<vireo_uint32>(column - 1));
                }
            }
            if (columns.empty())
            {
                DisableBulkFetch();
                return false;
            }
            m_bulkFetchEnabled = m_result->IsBulkFetchSupported(columns);
            if (!m_bulkFetchEnabled)
            {
                m_reconsiderBulkFetch = true;
                return false;
            }
            if (!CreateBulkProcessors())
            {
                return false;
            }
        }
        else
        {
            for (SqlToCBulkConverterWrapper* wrapper : m_bulkProcessors)
            {
                // The bindings are unchanged, but the bind offset may have moved, so the kept
                // wrappers get fresh addresses before they are used again.
                const ColumnBuffers buffers = GetColumnBuffers(m_recordCaches[wrapper->GetColumnIndex() + 1]);
                wrapper->Reset(buffers.m_data, buffers.m_bufferLength, buffers.m_dataStride, buffers.m_lengths,
                               buffers.m_indicators, buffers.m_lengthStride);
            }
        }

        SQLULEN rowsFetched = 0;
        // One call may return fewer rows than asked, so the rest is requested until the rowset is
        // full or a call returns 0. For 100 rows, a batch of 60 is followed by a request for 40.
        while (rowsFetched < in_rowsetSize)
        {
            const vireo_uint32 fetched =
                m_result->BulkFetch(static_cast<vireo_uint32>(in_rowsetSize - rowsFetched), m_bulkProcessorViews);
            if (0 == fetched)
            {
                break;
            }
            rowsFetched += fetched;
        }
        VIREO_ASSERT_MSG(rowsFetched <= in_rowsetSize, "%s", "numberFetchedRows <= in_rowsetSize");
        if (nullptr != out_rowsFetched)
        {
            *out_rowsFetched = rowsFetched;
        }
        m_location = IN_RESULT_SET;
        m_firstRowOfRowset += m_rowsInRowset;
        m_rowsInRowset = rowsFetched;
        if (0 == rowsFetched)
        {
            m_location = AFTER_RESULT_SET;
            out_returnCode = SQL_NO_DATA;
            if (nullptr != out_rowStatus)
            {
                std::fill(out_rowStatus, out_rowStatus + in_rowsetSize, static_cast<SQLUSMALLINT>(SQL_ROW_NOROW));
            }
            return true;
        }
        // Fewer rows than requested means that the result ran out. These rows are still reported
        // now, and the next fetch answers SQL_NO_DATA.
        if (rowsFetched < in_rowsetSize)
        {
            m_location = AFTER_RESULT_SET;
        }
        out_returnCode = ProcessBulkDiagnostics(rowsFetched, in_rowsetSize, out_rowStatus);
        return true;
    }

    // Merges the row lists of all column wrappers into one status per row and one return code. The
    // caller handles an empty rowset itself, so at least one row is present; with none, the
    // comparison of error rows to fetched rows would hold and give SQL_ERROR.
    SQLRETURN ForwardOnlyCursor::ProcessBulkDiagnostics(SQLULEN in_rowsFetched, SQLULEN in_rowsetSize,
                                                        SQLUSMALLINT* io_rowStatus)
    {
        SQLUSMALLINT* statuses = io_rowStatus;
        // Statuses are needed for the return code even if the application gave no array, so a
        // scratch vector stands in.
        if (nullptr == statuses)
        {
            m_statusScratch.resize(in_rowsFetched);
            statuses = m_statusScratch.data();
        }
        std::fill(statuses, statuses + in_rowsFetched, static_cast<SQLUSMALLINT>(SQL_ROW_SUCCESS));
        m_bulkTruncations.clear();
        // An error beats a warning, whichever column reported first.
        for (SqlToCBulkConverterWrapper* wrapper : m_bulkProcessors)
        {
            SqlToCBulkConverterWrapper::DiagnosticListener& listener = wrapper->GetListener();
            // Listener rows count from 1 within the rowset, the status array from 0.
            for (const vireo_uint32 row : listener.GetErrorRows())
            {
                VIREO_ASSERT((0 < row) && (row <= in_rowsFetched));
                statuses[row - 1] = SQL_ROW_ERROR;
            }
        }
        for (SqlToCBulkConverterWrapper* wrapper : m_bulkProcessors)
        {
            SqlToCBulkConverterWrapper::DiagnosticListener& listener = wrapper->GetListener();
            for (const vireo_uint32 row : listener.GetWarningRows())
            {
                VIREO_ASSERT((0 < row) && (row <= in_rowsFetched));
                // Errors were marked for all columns in the first pass, so a warning from another
                // column cannot replace one. Held-back rows below follow the same rule.
                if (SQL_ROW_SUCCESS == statuses[row - 1])
                {
                    statuses[row - 1] = SQL_ROW_SUCCESS_WITH_INFO;
                }
            }
            for (const vireo_uint32 row : listener.GetHeldBackRows())
            {
                VIREO_ASSERT((0 < row) && (row <= in_rowsFetched));
                if (SQL_ROW_SUCCESS == statuses[row - 1])
                {
                    statuses[row - 1] = SQL_ROW_SUCCESS_WITH_INFO;
                }
            }
            listener.DrainCachedWarnings(m_bulkTruncations);
        }
        if (!m_bulkTruncations.empty())
        {
            m_diagMgr->PostTruncationWarnings(m_bulkTruncations.data(),
                                              static_cast<vireo_uint32>(m_bulkTruncations.size()));
        }
        SQLULEN errorRows = 0;
        bool anyWarning = false;
        for (SQLULEN index = 0; index < in_rowsFetched; ++index)
        {
            errorRows += (SQL_ROW_ERROR == statuses[index]) ? 1 : 0;
            anyWarning = anyWarning || (SQL_ROW_SUCCESS_WITH_INFO == statuses[index]);
        }
        if ((nullptr != io_rowStatus) && (in_rowsFetched < in_rowsetSize))
        {
            std::fill(io_rowStatus + in_rowsFetched, io_rowStatus + in_rowsetSize,
                      static_cast<SQLUSMALLINT>(SQL_ROW_NOROW));
        }
        // With 3 rows fetched, 3 errors give SQL_ERROR, while 1 or 2 errors, or any warning, give
        // SQL_SUCCESS_WITH_INFO.
        if (errorRows == in_rowsFetched)
        {
            return SQL_ERROR;
        }
        return ((0 < errorRows) || anyWarning) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }

    // Only records the cell, so that warnings reach the diagnostics manager in groups instead of
    // one call per cell.
    void ForwardOnlyCursor::OnTruncation(SQLULEN in_row, SQLUSMALLINT in_column)
    {
        // The array has a fixed capacity; flushing when it is full resets the count to 0, so the
        // index below stays in range.
        if (TRUNCATED_CELL_CAPACITY == m_pendingTruncationCount)
        {
            FlushTruncationWarnings();
        }
        DiagManager::CellCoordinate& cell = m_truncatedCells[m_pendingTruncationCount++];
        cell.m_row = static_cast<vireo_signed_native>(in_row);
        cell.m_column = in_column;
    }

    // Does nothing if no cell is pending. DoFetchRowset calls it at the end of the row loop and on
    // reaching the end of the result, so no cell is carried into the next fetch.
    void ForwardOnlyCursor::FlushTruncationWarnings()
    {
        if (0 < m_pendingTruncationCount)
        {
            m_diagMgr->PostTruncationWarnings(m_truncatedCells, m_pendingTruncationCount);
            m_pendingTruncationCount = 0;
        }
    }
}
}
