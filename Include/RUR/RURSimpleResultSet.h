#ifndef VIREO_RUR_RURSIMPLERESULTSET_H
#define VIREO_RUR_RURSIMPLERESULTSET_H

#include <vector>

#include "RUR/IResult.h"

namespace Vireo
{
namespace RUR
{
    // The base of forward-only row sets: keeps the row number and the
    // data-needed flags and leaves to the subclass only the hooks that touch
    // its data (RetrieveData, HasRowCount, GetSelectColumns, DoCloseCursor,
    // MoveToNextRow and, optionally, DoBulkFetch).
    class RURSimpleResultSet : public IResult
    {
    public:
        RURSimpleResultSet();

        ~RURSimpleResultSet() override;

        using IResult::GetRowCount;
        using IResult::RetrieveData;

        // Moves to the first row of the new rowset, fetches through
        // DoBulkFetch and ends on the last row delivered; the rows delivered.
        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<IBulkProcessor*>& in_bulkProcessors) override;

        // Back before the first row, then DoCloseCursor.
        void CloseCursor() override;

        // A column beyond the flags sizes them to GetSelectColumns' count
        // first; a column at or above that count is an assertion.
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;

        // False for a column never flagged.
        bool GetDataNeeded(vireo_uint16 in_column) override;

        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override = 0;

        // "CellmarkingNotSupported".
        void MarkCell(vireo_uint16 in_column) override;

        ResultType GetResultType() override;

        // False; the set is left alone.
        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;

        // RUR_FORWARD_ONLY only ("CursorTypeNotSupported").
        void SetCursorType(RURCursorType in_cursorType) override;

        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;

        // RUR_DIR_NEXT only ("ResultSetTraverseDirNotSupported"); the offset
        // is not used. The row number counts on past the end.
        bool Move(RURDirection in_direction, vireo_int32 in_offset) override;

    protected:
        // Releases what the subclass holds for the open cursor.
        virtual void DoCloseCursor() = 0;

        // The rows delivered; the default refuses: "FuncNotSupported".
        virtual vireo_uint32 DoBulkFetch(vireo_uint32 in_rowsetSize,
                                         const std::vector<IBulkProcessor*>& in_bulkProcessors);

        // Makes the next row current; false when there is none.
        virtual bool MoveToNextRow() = 0;

        bool m_hasStartedFetch;
        // 0-based; after a bulk fetch, the last row of the latest rowset.
        vireo_uint32 m_currentRow;

    private:
        RURSimpleResultSet(const RURSimpleResultSet&) = delete;
        RURSimpleResultSet& operator=(const RURSimpleResultSet&) = delete;

        // Onto the next row, or the first after construction or a close.
        void StepRow();

        std::vector<vireo_uint8> m_dataNeededColumns;
    };
}
}

#endif
