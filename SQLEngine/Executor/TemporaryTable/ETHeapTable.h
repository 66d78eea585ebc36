#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETHEAPTABLE_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_ETHEAPTABLE_H

#include <vector>

#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETRelationalExpr;
    class RURExtCustomBehaviorProvider;
    class RURExtDataEngineContext;

    // The in-memory sort of at most a given number of rows (none of them
    // long data): it reads an open source once and keeps the rows that
    // order first, in fixed-size slots of the row layout; rows of equal keys
    // end in no particular order, and a row tying with the last one kept
    // replaces it. Read-only, forward cursor plus the absolute
    // moves of the sort's bookmarks. The source, columns and context are
    // borrowed.
    class ETHeapTable : public RUR::ITemporaryTable
    {
    public:
        // No sort specification fails the assertion "!in_sortSpecs.empty()";
        // the key set raises for a null collation it does not know.
        ETHeapTable(RUR::IColumns& in_columns, RURExtCustomBehaviorProvider& in_provider,
                    const std::vector<SESortSpec>& in_sortSpecs, vireo_uint32 in_nullCollation,
                    ETRelationalExpr& in_source, vireo_uint32 in_heapSize, bool in_expectExactRowCount,
                    const RUR::RowProperties& in_rowProperties, RURExtDataEngineContext& in_context);

        ~ETHeapTable() override;

        // Reads the source (assertion "m_srcRelExpr.IsOpen()") and sorts.
        // More rows than the heap size when it is the source's exact count
        // raise "MaxRowSizeExceeded"; fewer write the warning "Expecting %zd
        // rows, but only get %zd rows."; otherwise the extra rows that order
        // last are dropped.
        void RetrieveAndSort();

        vireo_uint32 Size() const
        {
            return m_size;
        }

        // The row the cursor stands on (assertion).
        vireo_uint32 GetCurrentRow() const;

        // Back to before the first row; the rows stay.
        void Rewind();

        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<RUR::IBulkProcessor*>& in_bulkProcessors) override;
        void CloseCursor() override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;
        bool GetDataNeeded(vireo_uint16 in_column) override;
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using RUR::IResult::RetrieveData;
        void MarkCell(vireo_uint16 in_column) override;
        RUR::ResultType GetResultType() override;
        bool HasRowCount() override;
        // Both forms give the rows kept (m_size), known once sorted.
        vireo_int32 GetRowCount() override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        RUR::IColumns* GetSelectColumns() override;
        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;
        void SetCursorType(RUR::RURCursorType in_cursorType) override;
        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;
        // The temporary tables' cursor rules; absolute takes the 0-based row.
        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset) override;
        // Refused: the table is filled from its source only. AppendRow raises
        // "FuncNotSupported", WriteData SEInvalidOperationException.
        void AppendRow() override;
        bool WriteData(vireo_uint16 in_column, Support::SqlData* in_sqlData, vireo_uint32 in_offset) override;

    private:
        ETHeapTable(const ETHeapTable&) = delete;
        ETHeapTable& operator=(const ETHeapTable&) = delete;

        unsigned char* Slot(vireo_uint32 in_slot)
        {
            return m_buffer.data() + static_cast<size_t>(in_slot) * m_rowSize;
        }

        void FetchCurrentRow(vireo_uint32 in_slot, std::vector<Support::DataRequest>& io_requests);
        // Whether slot in_left orders before slot in_right.
        bool Less(vireo_uint32 in_left, vireo_uint32 in_right);
        // Top-N over the rest of the source, whose current row is the first
        // beyond the full heap.
        void KeepFirstRows(std::vector<Support::DataRequest>& io_requests);

        RUR::IColumns& m_columns;
        RUR::RowProperties m_rowProperties;
        ETKeySet m_keySet;
        ETRowComparator m_rowComparator;
        ETRelationalExpr& m_srcRelExpr;
        vireo_uint32 m_heapSize;
        vireo_uint32 m_size;
        bool m_expectExactRowCount;
        size_t m_rowSize;
        // m_heapSize + 1 slots: the last free one takes each further row.
        std::vector<unsigned char> m_buffer;
        std::vector<vireo_uint32> m_rows;
        RURExtDataEngineContext& m_context;
        bool m_isCursorStarted;
        vireo_uint64 m_currentRow;
    };
}
}

#endif
