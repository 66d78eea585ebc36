/*
 * Builds the temporary tables that relational nodes read into, and copies a relation's rows into
 * them. RetrieveAll is the main loop: it prepares one request per column, then moves the relation
 * forward, reads each cell and writes it to the table. Given an ETSeenRows, it reads the complete
 * row first and drops it if it repeats an earlier one. Long values are read up to the table's
 * cache limit, so a table may need its relation again later. DeliverPart cuts parts out of a value
 * held whole, both for this loop and for ETProject and ETRelationalConvert.
 */
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"

#include <algorithm>
#include <cstring>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "RUR/IStatement.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "RUR/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/TemporaryTable/ETHeapTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETMSSwapAssistant.h"
#include "SQLEngine/Executor/TemporaryTable/ETSeenRows.h"
#include "SQLEngine/Executor/TemporaryTable/ETSortedTemporaryTable.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/AttributeData.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using Vireo::Support::AutoPtr;
using Vireo::Support::DataRequest;

namespace
{
    // Every remaining row, offset 1 as the forward-only consumers send it.
    const Vireo::SQLEngine::ETMoveRequest NEXT_ROW(Vireo::RUR::RUR_DIR_NEXT, 1);

    // A negative size means no limit, which is also how DeliverPart takes it.
    const vireo_int32 RETRIEVE_ALL = -1;

    // The length of a long type's values when nothing bounds them.
    const vireo_uint64 UNBOUNDED_LONG_LENGTH = 2147483647;

    // The sorted table caches long data exactly when the relation has no
    // bookmarks: the cancel flag's value when no sort is cancelled.
    const bool SORTED_CACHES_LONG_DATA = false;

    // The property is a number used as a flag: 0 turns compression off and other values turn it
    // on.
    bool ShouldCompress(Vireo::SQLEngine::RURExtDataEngineContext& in_context)
    {
        return 0 != in_context.GetProperty(Vireo::RUR::RUR_CONN_SHOULD_COMPRESS)->GetUInt16Value();
    }

    vireo_uint32 NullCollationOf(Vireo::SQLEngine::RURExtDataEngineContext& in_context)
    {
        return in_context.GetProperty(Vireo::RUR::RUR_CONN_NULL_COLLATION)->GetUInt32Value();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AutoPtr<ETSortedTemporaryTable> ETRelationalRetriever::CreateTable(
        const RUR::IMemoryContext& in_memoryContext, const std::vector<SESortSpec>& in_sortSpecs,
        RUR::IColumns& in_columns, ETRelationalExpr& in_relation, vireo_uint32 in_blockSize,
        vireo_uint32 in_blockCountHint, const std::atomic<bool>& in_cancelFlag, RURExtDataEngineContext* in_context)
    {
        // The connection, the compression flag, the null collation and the custom behaviour all
        // come from this context, so it has to be given although it is passed as a pointer.
        VIREO_ASSERT_MSG(in_context, "%s", "in_context");
        // Read once and given to both the table info and the table, so the two agree.
        const bool compress = ShouldCompress(*in_context);
        RUR::IConnection& connection = *in_context->GetStatement()->GetParentConnection();
        AutoPtr<RUR::TemporaryTableInfo> info(new ETTemporaryTableInfo(
            connection, in_memoryContext, compress, in_columns, &in_relation, SORTED_CACHES_LONG_DATA));
        return AutoPtr<ETSortedTemporaryTable>(new ETSortedTemporaryTable(
            in_memoryContext, in_sortSpecs, std::move(info), &in_relation, in_blockSize, in_blockCountHint,
            in_cancelFlag, *in_context->GetCustomBehaviorProvider(), NullCollationOf(*in_context), compress));
    }

    AutoPtr<ETHeapTable> ETRelationalRetriever::CreateHeapTable(
        const RUR::IMemoryContext&, const std::vector<SESortSpec>& in_sortSpecs, RUR::IColumns& in_columns,
        ETRelationalExpr& in_relation, vireo_uint32 in_rowLimit, bool in_limitIsRowCount,
        const RUR::RowProperties& in_rowProperties, RURExtDataEngineContext& in_context)
    {
        // The null collation comes from the same property that the sorted table uses, so both
        // kinds of table get the same setting in one context.
        return AutoPtr<ETHeapTable>(new ETHeapTable(in_columns, *in_context.GetCustomBehaviorProvider(), in_sortSpecs,
                                                    NullCollationOf(in_context), in_relation, in_rowLimit,
                                                    in_limitIsRowCount, in_rowProperties, in_context));
    }

    AutoPtr<ETTemporaryTable> ETRelationalRetriever::CreateTable(
        RUR::IConnection& in_connection, const RUR::IMemoryContext& in_memoryContext, RUR::IColumns& in_columns,
        ETRelationalExpr& in_relation, bool in_compress, const std::atomic<bool>&, vireo_uint32 in_blockSize,
        vireo_uint32 in_blockCountHint, vireo_uint32 in_minBlockCount, bool in_flag)
    {
        // in_flag is handed on inverted: ETRelationalCache passes true, so its table info receives
        // false, the same value the sorted table's info gets.
        AutoPtr<RUR::TemporaryTableInfo> info(
            new ETTemporaryTableInfo(in_connection, in_memoryContext, in_compress, in_columns, &in_relation, !in_flag));
        // The block count is a hint from which the MemoryManager chooses the number used, while
        // in_minBlockCount goes to the table as given.
        RUR::ISwapAssistant* assistant =
            new ETMSSwapAssistant(RUR::MemoryManager::GetInstance()->ChooseBlockCount(in_blockCountHint));
        return AutoPtr<ETTemporaryTable>(new ETTemporaryTable(in_memoryContext, std::move(info), &in_relation,
                                                              in_blockSize, in_minBlockCount, assistant,
                                                              in_compress));
    }

    // Gives io_data the bytes of in_whole from in_offset on, at most in_maxSize of them, and
    // returns whether more follow. With 10 bytes held, offset 4 and maximum 4 give 4 bytes and
    // true, because 8 is less than 10; offset 8 gives the last 2 bytes and false. Positions count
    // bytes, so a part can end inside a character.
    bool ETRelationalRetriever::DeliverPart(Support::SqlData& in_whole, Support::SqlData& io_data,
                                            vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        // Set for values as well as for NULL, since the target may still be marked NULL from an
        // earlier cell.
        io_data.SetNull(in_whole.IsNull());
        if (in_whole.IsNull())
        {
            return false;
        }
        const vireo_uint32 length = in_whole.GetLength();
        // An offset past the end is pulled back to it: 12 in a 10-byte value becomes 10, which
        // gives an empty part and false. Without this, length - offset would wrap round in
        // unsigned arithmetic.
        const vireo_uint32 offset = std::min(VIREO_NUMBER_CAST(vireo_uint32, in_offset), length);
        // A negative maximum takes the rest of the value, and so does one at least as large as
        // what remains.
        const vireo_uint32 count = ((0 <= in_maxSize) && (static_cast<vireo_uint32>(in_maxSize) < length - offset))
                                       ? static_cast<vireo_uint32>(in_maxSize)
                                       : (length - offset);
        unsigned char* bytes = static_cast<unsigned char*>(in_whole.GetBuffer()) + offset;
        // An attached target receives an address inside in_whole and no copy is made here, so
        // in_whole has to stay unchanged while the caller uses the part.
        if (Support::ZUZ_BUFFER_ATTACHED == io_data.GetMetadata()->GetBufferOwnership())
        {
            io_data.AttachBuffer(bytes, count);
        }
        else
        {
            // The length comes before GetBuffer, so the copy goes into the buffer as it stands for
            // count bytes.
            io_data.SetLength(count);
            // memcpy must not be given a null pointer even for 0 bytes, so an empty part skips it.
            if (0 != count)
            {
                std::memcpy(io_data.GetBuffer(), bytes, count);
            }
        }
        return offset + count < length;
    }

    // Tells whether the type puts a bound on its values. A long type with a column size of 4000
    // has one; a long type with 2147483647 does not, and types that are not long count as bounded.
    bool ETRelationalRetriever::IsHeldWhole(const Support::SqlTypeMetadata& in_type)
    {
        return !in_type.IsLOBType() || (in_type.GetColumnSize() < UNBOUNDED_LONG_LENGTH);
    }

    // Reads one cell in full. The request may have served an earlier cell, so its null flag,
    // offset and size are set again. The result of RetrieveData is dropped because no limit was
    // set that could leave a rest.
    void ETRelationalRetriever::ReadWhole(ETRelationalExpr& in_relation, vireo_uint16 in_column,
                                          Support::DataRequest& io_request)
    {
        io_request.GetSqlData()->SetNull(false);
        io_request.SetOffset(0);
        io_request.SetMaxSize(RETRIEVE_ALL);
        in_relation.RetrieveData(in_column, io_request);
    }

    // Builds a table with no relation behind it: the table gets nullptr and its info gets no
    // relation either, so there is nothing to go back to for values after they were written.
    AutoPtr<ETTemporaryTable> ETRelationalRetriever::CreateTableToFill(RUR::IConnection& in_connection,
                                                                       const RUR::IMemoryContext& in_memoryContext,
                                                                       RUR::IColumns& in_columns, bool in_compress,
                                                                       vireo_uint32 in_blockSize,
                                                                       vireo_uint32 in_blockCountHint,
                                                                       vireo_uint32 in_minBlockCount)
    {
        AutoPtr<RUR::TemporaryTableInfo> info(
            new ETTemporaryTableInfo(in_connection, in_memoryContext, in_compress, in_columns));
        RUR::ISwapAssistant* assistant =
            new ETMSSwapAssistant(RUR::MemoryManager::GetInstance()->ChooseBlockCount(in_blockCountHint));
        return AutoPtr<ETTemporaryTable>(new ETTemporaryTable(in_memoryContext, std::move(info), nullptr, in_blockSize,
                                                              in_minBlockCount, assistant, in_compress));
    }

    // Copies from the relation's current position to its end. The caller opens the relation
    // beforehand and finds it past its last row afterwards; ETRelationalCache therefore resets it
    // before use.
    void ETRelationalRetriever::RetrieveAll(RUR::IColumns& in_columns, ETRelationalExpr& in_relExpr,
                                            RUR::ITemporaryTable& io_table, const std::atomic<bool>& in_cancelFlag,
                                            ETSeenRows* io_seenRows)
    {
        VIREO_ASSERT(in_relExpr.IsOpen());
        const vireo_uint16 columnCount = in_columns.GetColumnCount();
        std::vector<DataRequest> requests;
        requests.reserve(columnCount);
        for (vireo_uint16 column = 0; column < columnCount; ++column)
        {
            // One request per column is made up front and reused for all rows.
            requests.emplace_back(*in_columns.GetColumn(column)->GetMetadata(), true);
        }
        InitDataRequests(in_columns, requests);
        std::vector<AutoPtr<DataRequest>> wholeRequests(columnCount);
        // Telling repeated rows apart needs long values beyond their first part, so each long
        // column gets a second request, limited by the room of the seen rows. The other slots stay
        // null, which AppendUnseenRow takes as a sign to use the ordinary request.
        if (nullptr != io_seenRows)
        {
            for (vireo_uint16 column = 0; column < columnCount; ++column)
            {
                const Support::SqlTypeMetadata& metadata = *in_columns.GetColumn(column)->GetMetadata();
                if (metadata.IsLOBType())
                {
                    wholeRequests[column].Reset(new DataRequest(metadata, true));
                    wholeRequests[column]->CreateSqlData(metadata, true);
                    wholeRequests[column]->SetMaxSize(ETSeenRows::GetRoom());
                }
            }
        }

        for (;;)
        {
            // Checked between rows, so cancelling here does not leave a row with some of its cells
            // unwritten.
            CheckAndThrowIfCanceled(in_cancelFlag);
            if (!in_relExpr.Move(NEXT_ROW))
            {
                return;
            }
            if (nullptr != io_seenRows)
            {
                // This path appends the row itself, once it knows that the row is to be kept.
                AppendUnseenRow(in_relExpr, requests, wholeRequests, io_table, *io_seenRows);
                continue;
            }
            io_table.AppendRow();
            for (vireo_uint16 column = 0; column < columnCount; ++column)
            {
                DataRequest& request = requests[column];
                // The request is shared by all rows, so a NULL read for the previous row has to be
                // cleared.
                request.GetSqlData()->SetNull(false);
                // One read per value: the table keeps the first part and
                // reaches the rest through its long-data cache or by bookmark.
                in_relExpr.RetrieveData(column, request);
                WriteRetrieved(io_table, column, request);
            }
        }
    }

    // Reads a row and appends it unless io_seenRows recognises it. Reading and writing are
    // separate passes, because a repeated row must leave nothing in the table and that is not
    // known until its last column has been added.
    void ETRelationalRetriever::AppendUnseenRow(ETRelationalExpr& in_relExpr, std::vector<DataRequest>& io_requests,
                                                std::vector<AutoPtr<DataRequest>>& io_wholeRequests,
                                                RUR::ITemporaryTable& io_table, ETSeenRows& io_seenRows)
    {
        // Starts a new row before the AddValue calls, which then add its values in column order.
        io_seenRows.BeginRow();
        // A value longer than the held rows' room makes a row that cannot be
        // recognised: it is appended.
        bool canRepeat = true;
        for (vireo_uint16 column = 0; column < io_requests.size(); ++column)
        {
            DataRequest& request = io_requests[column];
            // A null slot belongs to a type that is not long, whose ordinary request already
            // brings the whole value.
            if (io_wholeRequests[column].IsNull())
            {
                request.GetSqlData()->SetNull(false);
                in_relExpr.RetrieveData(column, request);
                io_seenRows.AddValue(*request.GetSqlData());
                continue;
            }
            // One read of a long value, so that a computed one is computed
            // once: the table's first part is cut from it.
            DataRequest& whole = *io_wholeRequests[column];
            Support::SqlData& value = *whole.GetSqlData();
            value.SetNull(false);
            whole.SetOffset(0);
            // The read stands left of the && so that it runs even when canRepeat is already false.
            // It returns true when the value goes on past the limit: if the room were 1000 bytes,
            // a 1500-byte value would make canRepeat false for the whole row.
            canRepeat = !in_relExpr.RetrieveData(column, whole) && canRepeat;
            io_seenRows.AddValue(value);
            // The ordinary request now holds what the writing pass needs: the value's start, up to
            // that request's own limit.
            DeliverPart(value, *request.GetSqlData(), 0, request.GetMaxSize());
        }
        // A row with a cut value is not put to the test, because two long values can agree as far
        // as the room reaches and differ after it.
        if (canRepeat && io_seenRows.IsRepeated())
        {
            return;
        }
        io_table.AppendRow();
        for (vireo_uint16 column = 0; column < io_requests.size(); ++column)
        {
            WriteRetrieved(io_table, column, io_requests[column]);
        }
    }

    // Writes one cell at the request's offset. When WriteData returns true, the value is taken as
    // truncated, and the error ends the whole retrieval.
    void ETRelationalRetriever::WriteRetrieved(RUR::ITemporaryTable& io_table, vireo_uint16 in_column,
                                               DataRequest& in_request)
    {
        if (io_table.WriteData(in_column, in_request.GetSqlData(),
                               VIREO_NUMBER_CAST(vireo_uint32, in_request.GetOffset())))
        {
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_RIGHT_DATA_TRUNCATION, -1, -1)));
        }
    }

    // Gives each request a buffer of its column's type and a read limit. The vector must already
    // hold one request per column, as requests and columns are matched by index.
    void ETRelationalRetriever::InitDataRequests(RUR::IColumns& in_columns, std::vector<DataRequest>& io_dataRequests)
    {
        VIREO_ASSERT(io_dataRequests.size() == in_columns.GetColumnCount());
        const vireo_int32 longDataSize =
            VIREO_NUMBER_CAST(vireo_int32, RUR::TemporaryTable::GetMaxCachedLOBSize());
        for (vireo_uint16 column = 0; column < in_columns.GetColumnCount(); ++column)
        {
            const Support::SqlTypeMetadata& metadata = *in_columns.GetColumn(column)->GetMetadata();
            DataRequest& request = io_dataRequests[column];
            request.CreateSqlData(metadata, true);
            // If the cache limit were 8000, RetrieveAll would read the first 8000 bytes of a
            // 20000-byte long value. Types that are not long are read in full.
            request.SetMaxSize(metadata.IsLOBType() ? longDataSize : RETRIEVE_ALL);
        }
    }
}
}
