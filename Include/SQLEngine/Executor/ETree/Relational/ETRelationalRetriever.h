#ifndef VIREO_SQLENGINE_ETRELATIONALRETRIEVER_H
#define VIREO_SQLENGINE_ETRELATIONALRETRIEVER_H

#include <atomic>
#include <vector>

#include "SQLEngine/AETree/SESortSpec.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IConnection;
    class IMemoryContext;
    class ITemporaryTable;
    class RowProperties;
}

namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    class ETHeapTable;
    class ETRelationalExpr;
    class ETSeenRows;
    class ETSortedTemporaryTable;
    class ETTemporaryTable;
    class RURExtDataEngineContext;

    // Creates the temporary tables of a relation and reads a whole relation
    // into one.
    class ETRelationalRetriever
    {
    public:
        // A table sorted by the specifications over the relation's columns,
        // with swap blocks of in_blockSize bytes and the memory manager's
        // choice for in_blockCountHint as its merge's resident blocks. The
        // connection's RUR_CONN_SHOULD_COMPRESS (16-bit) and
        // RUR_CONN_NULL_COLLATION come through the context. Long data is
        // cached exactly when the relation has no bookmarks. A null context
        // fails the assertion "in_context".
        static Support::AutoPtr<ETSortedTemporaryTable> CreateTable(
            const RUR::IMemoryContext& in_memoryContext, const std::vector<SESortSpec>& in_sortSpecs,
            RUR::IColumns& in_columns, ETRelationalExpr& in_relation, vireo_uint32 in_blockSize,
            vireo_uint32 in_blockCountHint, const std::atomic<bool>& in_cancelFlag, RURExtDataEngineContext* in_context);

        // An in-memory sort of at most in_rowLimit rows; in_limitIsRowCount
        // tells that the limit is the relation's own row count. The memory
        // context is not used.
        static Support::AutoPtr<ETHeapTable> CreateHeapTable(
            const RUR::IMemoryContext& in_memoryContext, const std::vector<SESortSpec>& in_sortSpecs,
            RUR::IColumns& in_columns, ETRelationalExpr& in_relation, vireo_uint32 in_rowLimit,
            bool in_limitIsRowCount, const RUR::RowProperties& in_rowProperties, RURExtDataEngineContext& in_context);

        // An unsorted table over the relation's columns: long data is cached
        // when the relation has no bookmarks or in_flag is false; the swap
        // store keeps at least in_minBlockCount blocks of in_blockSize bytes,
        // at most the memory manager's choice for in_blockCountHint of them
        // resident. The cancel flag is not read.
        static Support::AutoPtr<ETTemporaryTable> CreateTable(
            RUR::IConnection& in_connection, const RUR::IMemoryContext& in_memoryContext, RUR::IColumns& in_columns,
            ETRelationalExpr& in_relation, bool in_compress, const std::atomic<bool>& in_cancelFlag,
            vireo_uint32 in_blockSize, vireo_uint32 in_blockCountHint, vireo_uint32 in_minBlockCount, bool in_flag);

        // The part of a value held whole that a read from in_offset of at
        // most in_maxSize bytes (-1: the rest) asks for, into the caller's
        // data (attached to the held bytes where it points into buffers of
        // its caller's); true when more of it remains. The held value must
        // outlive an attached read.
        static bool DeliverPart(Support::SqlData& in_whole, Support::SqlData& io_data, vireo_int32 in_offset,
                                vireo_int32 in_maxSize);

        // Whether a column's values may be read whole as the cursor moves,
        // to be served from then on (DeliverPart): those of a type that is
        // not long, or whose length something bounds (a set operation over
        // shorter texts).
        static bool IsHeldWhole(const Support::SqlTypeMetadata& in_type);

        // The column's value of the relation's current row, whole, into the
        // request, which asks from offset 0 for everything from then on.
        static void ReadWhole(ETRelationalExpr& in_relation, vireo_uint16 in_column,
                              Support::DataRequest& io_request);

        // An unsorted table over the columns that the caller fills (AppendRow,
        // WriteData) and reads back, every value kept whole: a long value,
        // written whole at once, keeps its first part in the row and the
        // whole in the table's long-data cache, which spills as the rows do;
        // block sizes and counts as above.
        static Support::AutoPtr<ETTemporaryTable> CreateTableToFill(RUR::IConnection& in_connection,
                                                                   const RUR::IMemoryContext& in_memoryContext,
                                                                   RUR::IColumns& in_columns, bool in_compress,
                                                                   vireo_uint32 in_blockSize,
                                                                   vireo_uint32 in_blockCountHint,
                                                                   vireo_uint32 in_minBlockCount);

        // Appends every remaining row of the open relation (assertion
        // "in_relExpr.IsOpen()") to the table, one RetrieveData per cell. The
        // cancel flag is read once per row, before the move: set, it raises
        // "OperationCanceled". A value the table could not keep whole raises
        // "RightDataTruncation"; the rows appended so far stay. With
        // io_seenRows, which must start empty and is left holding the rows,
        // a row of the same bytes as one already appended is not appended
        // again; to judge that, a long value is read whole unless it is
        // longer than io_seenRows can hold.
        static void RetrieveAll(RUR::IColumns& in_columns, ETRelationalExpr& in_relExpr,
                                RUR::ITemporaryTable& io_table, const std::atomic<bool>& in_cancelFlag,
                                ETSeenRows* io_seenRows = nullptr);

        // One request per column, as many as there are columns (assertion):
        // a holder for the column's type and, as largest size, the cached
        // part of a long value for long-data columns, else everything.
        static void InitDataRequests(RUR::IColumns& in_columns, std::vector<Support::DataRequest>& io_dataRequests);

    private:
        ETRelationalRetriever() = delete;

        // The relation's current row, read whole, appended unless a row of
        // the same bytes was. io_wholeRequests holds, for a long-data column,
        // the request that reads its value whole (io_requests then gets the
        // table's first part from it), for another column nothing.
        static void AppendUnseenRow(ETRelationalExpr& in_relExpr, std::vector<Support::DataRequest>& io_requests,
                                    std::vector<Support::AutoPtr<Support::DataRequest>>& io_wholeRequests,
                                    RUR::ITemporaryTable& io_table, ETSeenRows& io_seenRows);

        // Writes the value read into the row just appended; a cut one raises
        // "RightDataTruncation".
        static void WriteRetrieved(RUR::ITemporaryTable& io_table, vireo_uint16 in_column,
                                   Support::DataRequest& in_request);
    };
}
}

#endif
