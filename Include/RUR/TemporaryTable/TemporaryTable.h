#ifndef VIREO_RUR_TEMPORARYTABLE_TEMPORARYTABLE_H
#define VIREO_RUR_TEMPORARYTABLE_TEMPORARYTABLE_H

#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "RUR/TemporaryTable/TemporaryTableInfo.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace RUR
{
    class IMemoryContext;
    class ISwapAssistant;
    class RowBlock;
    class SwapManager;

    // An intermediate result kept in row blocks under a swap manager, so that
    // it may outgrow the memory budget. Long-data cells keep their first 256
    // bytes in the row; the rest comes from the cache table or the source.
    // A long-data value shorter than that is whole in the row and goes
    // nowhere else; a longer one is handed to WriteDataToCacheFromSource,
    // which gives the row the bookmark of where its rest lies (appending the
    // cache table's row for it when the row's first value goes there).
    class TemporaryTable : public ITemporaryTable
    {
    public:
        TemporaryTable(const IMemoryContext& in_context, Support::AutoPtr<TemporaryTableInfo> in_info,
                       vireo_uint32 in_longDataWidth, vireo_uint32 in_hintBlockSize, vireo_uint32 in_minimumBlockCount,
                       ISwapAssistant* in_swapAssistant, bool in_useCompression);

        ~TemporaryTable() override;

        vireo_uint32 BulkFetch(vireo_uint32 in_rowsetSize,
                               const std::vector<IBulkProcessor*>& in_bulkProcessors) override;
        void CloseCursor() override;
        void SetDataNeeded(vireo_uint16 in_column, bool in_dataNeeded) override;
        bool GetDataNeeded(vireo_uint16 in_column) override;
        bool RetrieveData(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override;
        using IResult::RetrieveData;
        void MarkCell(vireo_uint16 in_column) override;
        ResultType GetResultType() override;
        bool HasRowCount() override;
        using IResult::GetRowCount;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        IColumns* GetSelectColumns() override;
        bool IsBulkFetchSupported(std::set<vireo_uint32>& io_columns) override;
        void SetCursorType(RURCursorType in_cursorType) override;
        void SetFetchRowsetSize(vireo_uint32 in_rowsetSize) override;
        bool Move(RURDirection in_direction, vireo_int32 in_offset) override;
        void AppendRow() override;
        bool WriteData(vireo_uint16 in_column, Support::SqlData* in_sqlData, vireo_uint32 in_offset) override;

        // Whether the last AppendRow filled its block.
        virtual bool LastAppendFilledBlock();

        // Long data fetched again from the source or stored in the cache:
        // derived tables supply them.
        virtual bool RetrieveDataFromSource(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                                            vireo_int32 in_maxSize);
        virtual bool WriteDataToCacheFromSource(vireo_uint16 in_column, vireo_uint16 in_sourceColumn,
                                                Support::SqlData* in_sqlData, vireo_uint32 in_offset);

        void MoveToBeforeFirstRow();

        vireo_uint64 GetCurrentRow() const { return m_currentRow; }

        vireo_uint64 Size() const;

        SwapManager& GetSwapManager() { return *m_swapManager; }

        static vireo_uint32 GetMaxCachedLOBSize() { return s_maxCachedLOBSize; }

    protected:
        static const vireo_uint32 s_maxCachedLOBSize = 256;

        Support::AutoPtr<TemporaryTableInfo> m_info;
        Support::AutoPtr<SwapManager> m_swapManager;
        RowBlock* m_currentBlock;
        vireo_uint64 m_currentRow;
        vireo_int32 m_rowMarker;
        bool m_filled;
        bool m_moved;

    private:
        bool MoveTo(vireo_uint64 in_row);
        bool FailBelowStart();
        bool FailPastEnd(vireo_uint64 in_rowCount);
        bool MoveRelative(vireo_int64 in_distance, vireo_uint64 in_rowCount);
        void CheckCurrentRow() const;
    };
}
}

#endif
