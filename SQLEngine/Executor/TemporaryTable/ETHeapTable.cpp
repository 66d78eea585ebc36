/*
 * Sorts the rows of a source in memory and serves them through a read-only cursor, keeping at most
 * m_heapSize of them. RetrieveAndSort must run first, on an open source: it copies each row into a
 * fixed-size slot of m_buffer and orders only the slot numbers in m_rows, so row bytes are not
 * moved by sorting. If the source has more rows than fit, KeepFirstRows goes on with a heap and
 * one spare slot. Afterwards Move sets m_currentRow, and RetrieveData goes from that position
 * through m_rows to the slot.
 */
#include "SQLEngine/Executor/TemporaryTable/ETHeapTable.h"

#include <sys/types.h>

#include <algorithm>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURException.h"
#include "RUR/TemporaryTable/CursorRule.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/ILogger.h"
#include "Support/NumberConverter.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const HEAP_TABLE_FILE = "Executor/TemporaryTable/ETHeapTable";

        const ETMoveRequest HEAP_NEXT_ROW(RUR::RUR_DIR_NEXT, 1);

        // Builds one request per column, reused for every row that is fetched. Long data is ruled
        // out by the assertion, since each value must fit in a slot of fixed size.
        std::vector<DataRequest> WholeValueRequests(RUR::IColumns& in_columns)
        {
            std::vector<DataRequest> requests;
            requests.reserve(in_columns.GetColumnCount());
            for (vireo_uint16 c = 0; c < in_columns.GetColumnCount(); ++c)
            {
                const SqlTypeMetadata& metadata = *in_columns.GetColumn(c)->GetMetadata();
                VIREO_ASSERT_MSG(!metadata.IsLOBType(), "%s", "!metadata.IsLOBType()");
                requests.emplace_back(metadata, true);
                requests.back().SetMaxSize(-1);
            }
            return requests;
        }

    }

    // The comparator is built on the member m_rowProperties, not on the parameter, so that member
    // must stay declared before it in the class.
    ETHeapTable::ETHeapTable(RUR::IColumns& in_columns, RURExtCustomBehaviorProvider& in_provider,
                             const std::vector<SESortSpec>& in_sortSpecs, vireo_uint32 in_nullCollation,
                             ETRelationalExpr& in_source, vireo_uint32 in_heapSize, bool in_expectExactRowCount,
                             const RUR::RowProperties& in_rowProperties, RURExtDataEngineContext& in_context) :
        m_columns(in_columns),
        m_rowProperties(in_rowProperties),
        m_keySet(ETKeySet::KeysOf(in_sortSpecs, in_columns), in_provider, in_nullCollation),
        m_rowComparator(m_rowProperties),
        m_srcRelExpr(in_source),
        m_heapSize(in_heapSize),
        m_size(0),
        m_expectExactRowCount(in_expectExactRowCount),
        m_rowSize(VIREO_NUMBER_CAST(size_t, in_rowProperties.m_maxRowSize)),
        m_context(in_context),
        m_isCursorStarted(false),
        m_currentRow(0)
    {
        // In 64 bits: the wrapper keeps the heap near 2 MiB, other callers
        // need not.
        const vireo_uint64 slots = static_cast<vireo_uint64>(in_heapSize) + 1;
        // One slot more than the heap size: 100 rows of 64 bytes take 101 * 64 = 6464 bytes. Added
        // in 32 bits, a heap size of 4294967295 would wrap to 0 slots. The buffer is not resized
        // later, so slot addresses stay valid.
        m_buffer.resize(VIREO_NUMBER_CAST(size_t, slots * in_rowProperties.m_maxRowSize));
        m_rowComparator.SetKeySet(m_keySet);
    }

    ETHeapTable::~ETHeapTable()
    {
    }

    // Copies the source's current row into the slot, overwriting what was there. Column c of the
    // source must match column c of the row layout.
    void ETHeapTable::FetchCurrentRow(vireo_uint32 in_slot, std::vector<DataRequest>& io_requests)
    {
        unsigned char* row = Slot(in_slot);
        for (vireo_uint16 c = 0; c < io_requests.size(); ++c)
        {
            SqlData& value = *io_requests[c].GetSqlData();
            // The requests are reused, so a NULL left by the row before must be cleared first.
            value.SetNull(false);
            m_srcRelExpr.RetrieveData(c, io_requests[c]);
            // A value without a buffer counts as NULL too, even if it is not marked so; both reach
            // WriteData as a null pointer with length 0.
            const bool isNull = value.IsNull() || (nullptr == value.GetBuffer());
            m_rowProperties.WriteData(row, c, isNull ? nullptr : value.GetBuffer(), isNull ? 0 : value.GetLength());
        }
    }

    // Takes slot numbers, not positions in m_rows, so the sort and heap algorithms can use it
    // directly on the elements of m_rows.
    bool ETHeapTable::Less(vireo_uint32 in_left, vireo_uint32 in_right)
    {
        return m_rowComparator(Slot(in_left), Slot(in_right));
    }

    // Fills up to m_heapSize slots in source order, then looks for one row more: if there is none,
    // a plain sort is enough, otherwise the rest of the source goes through the heap. Can be
    // called again, as the earlier result is dropped first.
    void ETHeapTable::RetrieveAndSort()
    {
        VIREO_ASSERT_MSG(m_srcRelExpr.IsOpen(), "%s", "m_srcRelExpr.IsOpen()");
        m_rows.clear();
        m_size = 0;
        m_isCursorStarted = false;
        // No row can be kept, so the source is not moved at all.
        if (0 == m_heapSize)
        {
            return;
        }
        vireo_uint64 sourceRows = 0;
        // The count matters only when the source can give one. A known count of 0 ends here,
        // before the warning about missing rows.
        if (m_srcRelExpr.GetRowCount(sourceRows) && (0 == sourceRows))
        {
            return;
        }
        std::vector<DataRequest> requests = WholeValueRequests(m_columns);
        m_rows.reserve(m_heapSize);
        // The slot test must come before Move: with the heap full, another Move here would step
        // over a row that is never fetched. With a heap size of 3 and 5 source rows, the loop
        // takes three, the Move below reaches the fourth, and KeepFirstRows fetches the fourth and
        // fifth.
        for (vireo_uint32 slot = 0; (slot < m_heapSize) && m_srcRelExpr.Move(HEAP_NEXT_ROW); ++slot)
        {
            FetchCurrentRow(slot, requests);
            m_rows.push_back(slot);
        }
        // Too few rows are only logged; the rows found are still sorted and served.
        if ((m_rows.size() < m_heapSize) && m_expectExactRowCount)
        {
            RURExtSqlDataEngine* engine = m_context.GetDataEngine();
            WARNING_LOG((nullptr == engine) ? nullptr : engine->GetLog(), "Vireo::SQLEngine", "ETHeapTable",
                        "RetrieveAndSort", "Expecting %zd rows, but only get %zd rows.",
                        static_cast<ssize_t>(m_heapSize), static_cast<ssize_t>(m_rows.size()));
        }
        // Asked also after the source reported its end: it must say so again.
        if (m_srcRelExpr.Move(HEAP_NEXT_ROW))
        {
            // The source now stands on the first row that does not fit. With an exact count
            // expected this is an error, and no row is dropped silently.
            if (m_expectExactRowCount)
            {
                SETHROW(SESqlErrorException(SESqlError(SE_ERR_MAX_ROW_SIZE_EXCEEDED, -1, -1),
                                            std::vector<vireo_wstring>{
                                                NumberConverter::ConvertUInt32ToWString(m_heapSize) }));
            }
            KeepFirstRows(requests);
        }
        else
        {
            std::sort(m_rows.begin(), m_rows.end(),
                      [this](vireo_uint32 in_left, vireo_uint32 in_right) { return Less(in_left, in_right); });
        }
        // Set last: if the source or the sort throws, the size stays 0 and the cursor finds no
        // rows.
        m_size = static_cast<vireo_uint32>(m_rows.size());
    }

    // Needs m_rows full and not empty, and the source standing on a row not yet fetched. Each
    // further row is compared with the worst one kept and either replaces it or is overwritten by
    // the next.
    void ETHeapTable::KeepFirstRows(std::vector<DataRequest>& io_requests)
    {
        auto less = [this](vireo_uint32 in_left, vireo_uint32 in_right) { return Less(in_left, in_right); };
        // A max-heap: the kept row that orders last on top.
        std::make_heap(m_rows.begin(), m_rows.end(), less);
        // The spare slot behind the kept ones. With keys 5, 9, 7 in slots 0, 1, 2, a row of key 6
        // goes into slot 3 and beats 9; slot 1 becomes the spare one. A row of key 8 then lands in
        // slot 1, loses against 7 and is dropped, leaving slots 0, 3, 2 in order.
        vireo_uint32 scratch = m_heapSize;
        // The test stands at the end because the caller has already moved to the first extra row;
        // moving first would lose it.
        do
        {
            FetchCurrentRow(scratch, io_requests);
            // A row tying with the top replaces it.
            if (!Less(m_rows.front(), scratch))
            {
                // pop_heap puts the top's slot number at the back, the swap trades it for the new
                // row's slot, and push_heap restores the heap. No row bytes are copied, and the
                // freed slot takes the next row.
                std::pop_heap(m_rows.begin(), m_rows.end(), less);
                std::swap(scratch, m_rows.back());
                std::push_heap(m_rows.begin(), m_rows.end(), less);
            }
        } while (m_srcRelExpr.Move(HEAP_NEXT_ROW));
        // Turns the heap into ascending order, the same order the plain sort gives.
        std::sort_heap(m_rows.begin(), m_rows.end(), less);
    }

    vireo_uint32 ETHeapTable::GetCurrentRow() const
    {
        VIREO_ASSERT_MSG(m_isCursorStarted && (m_currentRow < m_size), "%s",
                         "0 <= m_currentRow && m_currentRow < m_size");
        // The narrowing loses nothing, as the asserted bound m_size is itself a 32-bit value.
        return static_cast<vireo_uint32>(m_currentRow);
    }

    void ETHeapTable::Rewind()
    {
        m_isCursorStarted = false;
        m_currentRow = 0;
    }

    vireo_uint32 ETHeapTable::BulkFetch(vireo_uint32, const std::vector<RUR::IBulkProcessor*>&)
    {
        SE_THROW_INVALID_OPR("BulkFetch", HEAP_TABLE_FILE);
    }

    // Drops the rows but keeps the buffer's memory. RetrieveAndSort has to run again before any
    // row can be read.
    void ETHeapTable::CloseCursor()
    {
        m_rows.clear();
        m_size = 0;
        Rewind();
    }

    void ETHeapTable::SetDataNeeded(vireo_uint16, bool)
    {
        SE_THROW_INVALID_OPR("SetDataNeeded", HEAP_TABLE_FILE);
    }

    bool ETHeapTable::GetDataNeeded(vireo_uint16)
    {
        SE_THROW_INVALID_OPR("GetDataNeeded", HEAP_TABLE_FILE);
    }

    bool ETHeapTable::RetrieveData(vireo_uint16 in_column, SqlData* io_data, vireo_int32 in_offset,
                                   vireo_int32 in_maxSize)
    {
        VIREO_ASSERT(io_data);
        // The cursor position counts in sorted order, so it is first translated to a slot: if
        // m_rows holds 0, 3, 2, position 1 reads slot 3.
        return m_rowProperties.RetrieveData(Slot(m_rows[GetCurrentRow()]), in_column, io_data, in_offset, in_maxSize);
    }

    void ETHeapTable::MarkCell(vireo_uint16)
    {
    }

    RUR::ResultType ETHeapTable::GetResultType()
    {
        return RUR::RESULT_SET;
    }

    bool ETHeapTable::HasRowCount()
    {
        return true;
    }

    vireo_int32 ETHeapTable::GetRowCount()
    {
        return VIREO_NUMBER_CAST(vireo_int32, m_size);
    }

    bool ETHeapTable::GetRowCount(vireo_uint64& out_rowCount)
    {
        out_rowCount = m_size;
        return true;
    }

    RUR::IColumns* ETHeapTable::GetSelectColumns()
    {
        return &m_columns;
    }

    bool ETHeapTable::IsBulkFetchSupported(std::set<vireo_uint32>&)
    {
        return false;
    }

    void ETHeapTable::SetCursorType(RUR::RURCursorType in_cursorType)
    {
        VIREO_ASSERT_MSG(RUR::RUR_FORWARD_ONLY == in_cursorType, "%s", "in_cursorType == RUR_FORWARD_ONLY");
    }

    void ETHeapTable::SetFetchRowsetSize(vireo_uint32)
    {
    }

    bool ETHeapTable::Move(RUR::RURDirection in_direction, vireo_int32 in_offset)
    {
        // DecideMove must see whether the cursor had started before this call, so the flag is set
        // only afterwards. The new position is stored even when the move fails, and GetCurrentRow
        // then asserts if that position is past the rows.
        const RUR::CursorOutcome outcome = RUR::DecideMove(m_isCursorStarted, static_cast<vireo_int32>(in_direction),
                                                           in_offset, m_currentRow, m_size);
        m_isCursorStarted = true;
        m_currentRow = outcome.m_row;
        return RUR::CursorOutcome::SUCCESS == outcome.m_kind;
    }

    void ETHeapTable::AppendRow()
    {
        VIREO_THROW(RUR::RURException(DIAG_GENERAL_ERROR, vireo_wstring(L"FuncNotSupported"),
                                      std::vector<vireo_wstring>(), -1, -1));
    }

    bool ETHeapTable::WriteData(vireo_uint16, SqlData*, vireo_uint32)
    {
        SE_THROW_INVALID_OPR("WriteData", HEAP_TABLE_FILE);
    }
}
}
