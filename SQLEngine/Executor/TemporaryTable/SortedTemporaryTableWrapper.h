#ifndef VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_SORTEDTEMPORARYTABLEWRAPPER_H
#define VIREO_SQLENGINE_EXECUTOR_TEMPORARYTABLE_SORTEDTEMPORARYTABLEWRAPPER_H

#include <atomic>
#include <vector>

#include "RUR/RURCursorType.h"
#include "RUR/RURDirection.h"
#include "SQLEngine/AETree/SESortSpec.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
    class IMemoryContext;
    class ITemporaryTable;
    class RowProperties;
}

namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    class ETHeapTable;
    class ETSeenRows;
    class ETSortedTemporaryTable;
    class RURExtDataEngineContext;

    // The sort's table: at Open it chooses a bounded in-memory heap for an
    // input without long data whose row limit, or else known row count,
    // fits 2 MiB of rows, and an external sorted table otherwise; then it
    // fills, sorts and reads the chosen table. The operand, columns, memory
    // context, cancel flag and data-engine context are borrowed.
    class SortedTemporaryTableWrapper
    {
    public:
        // The restricted column count is kept, not consulted. A null context
        // fails the assertion "in_context".
        SortedTemporaryTableWrapper(const RUR::IMemoryContext& in_memoryContext, ETRelationalExpr& in_operand,
                                    RUR::IColumns& in_columns, const std::vector<SESortSpec>& in_sortSpecs,
                                    vireo_uint16 in_restrictedColCount, const std::atomic<bool>& in_cancelFlag,
                                    RURExtDataEngineContext* in_context);

        ~SortedTemporaryTableWrapper();

        // Creates the table (the operand must be open: assertion
        // "m_operand.IsOpen()"), replacing the previous one.
        void Open(const ETRelationalExpr::Context& in_context);

        // Reads every row of the operand into the table and sorts.
        void Sort();

        // From the next Sort on, the table keeps one of the rows whose bytes
        // are all the same, for a caller that keeps one row of each run of
        // equal rows and reads nothing else of the others.
        void DropRepeatedRows();

        bool Move(RUR::RURDirection in_direction, vireo_int32 in_offset);

        // Back to before the first sorted row: the next move delivers the
        // first row again.
        void Rewind();

        void SetCursorType(RUR::RURCursorType in_cursorType);

        // The 0-based sorted row the table stands on.
        vireo_uint64 GetCurrentRow() const;

        // 0 without a table.
        vireo_uint64 Size() const;

        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize);

        // Drops the rows; nothing when not opened.
        void CloseCursor();

        vireo_uint16 GetRestrictedColCount() const
        {
            return m_restrictedColCount;
        }

        bool IsOpened() const
        {
            return m_IsTableOpened;
        }

        // Whether the table chosen at the last Open is the heap.
        bool IsHeapTableUsed() const
        {
            return m_hasHeapTableUsed;
        }

    private:
        SortedTemporaryTableWrapper(const SortedTemporaryTableWrapper&) = delete;
        SortedTemporaryTableWrapper& operator=(const SortedTemporaryTableWrapper&) = delete;

        bool UseHeapTable(const RUR::RowProperties& in_rowProperties, ETRelationalExpr::Context& io_context);
        ETHeapTable& asHeapTable() const;
        ETSortedTemporaryTable& asSortedTable() const;
        void CheckOpened() const;

        Support::AutoPtr<RUR::ITemporaryTable> m_table;
        const RUR::IMemoryContext& m_memoryContext;
        ETRelationalExpr& m_operand;
        RUR::IColumns& m_columns;
        std::vector<SESortSpec> m_sortSpecs;
        vireo_uint16 m_restrictedColCount;
        bool m_isExactRowCount;
        const std::atomic<bool>& m_cancelFlag;
        RURExtDataEngineContext* m_context;
        bool m_hasHeapTableUsed;
        bool m_IsTableOpened;

        // Set by DropRepeatedRows; empty but while the table fills.
        Support::AutoPtr<ETSeenRows> m_seenRows;
    };
}
}

#endif
