#ifndef VIREO_RUR_TEMPORARYTABLE_TABLEINROWLIST_H
#define VIREO_RUR_TEMPORARYTABLE_TABLEINROWLIST_H

#include <vector>

#include "RUR/TemporaryTable/ITemporaryTable.h"
#include "RUR/TemporaryTable/TemporaryTableInfo.h"
#include "Support/AutoPtr.h"
#include "Support/SwapFile.h"

namespace Vireo
{
class FileMap;
class RowForm;
class RowList;

namespace RUR
{
    class RowlistReader;
    class RowlistWriter;

    // A temporary table whose rows are packed into fixed-size views of a
    // mapped swap file of its own, read view by view or row by row. Column
    // numbers of WriteData and RetrieveData are row-format positions, chosen
    // by InitializeColumns. A mapped file cannot be enciphered: when swap
    // files must be encrypted the table is refused.
    class TableInRowlist : public ITemporaryTable
    {
    public:
        // Throws "FileMapCreationError" when swap files must be encrypted,
        // when there is no folder for the file, or when it cannot be mapped.
        TableInRowlist(Support::AutoPtr<TemporaryTableInfo> in_info, vireo_uint32 in_blockSize, bool in_direct);

        ~TableInRowlist() override;

        // The info columns the rows hold, in row-format order (empty: column
        // 0); the bookmark follows them when the info has a bookmark cache.
        void InitializeColumns(const std::vector<vireo_uint16>& in_columns);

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

        // The view's row count once mapped; -1 beyond the last view.
        virtual vireo_int32 MoveToBlock(vireo_uint64 in_view);

        virtual bool RetrieveDataFromSource(vireo_uint16 in_column, Support::SqlData* io_data, vireo_int32 in_offset,
                                            vireo_int32 in_maxSize) = 0;

        virtual bool WriteDataToCacheFromSource(vireo_uint16 in_column, vireo_uint16 in_sourceColumn,
                                                Support::SqlData* in_sqlData, vireo_uint32 in_offset) = 0;

        // Closes the current view.
        virtual void FlushDataBlock();

        // Adds the row written since AppendRow; true when it completed a view.
        bool RowDone();

        bool LastAppendFilledBlock() const { return m_filled; }

        vireo_uint64 GetBlockCount() const;

        vireo_uint64 GetNonEmptyBlockCount() const;

        vireo_uint64 Size() const;

        void Reset() { CloseCursor(); }

        vireo_uint64 GetCurrentRow() const { return m_currentRow; }

        const Support::vireo_wstring& GetFileName() const { return m_memMappedFile.GetName(); }

        static vireo_uint32 GetMaxCachedLOBSize() { return s_maxCachedLOBSize; }

    protected:
        static const vireo_uint32 s_maxCachedLOBSize = 256;

        // Makes row in_row of the current view the current one; its cells
        // are read only when a column is retrieved.
        void SetRowInBlock(vireo_uint64 in_row);

        Support::AutoPtr<TemporaryTableInfo> m_info;
        vireo_uint64 m_currentRow;
        vireo_int32 m_rowMarker;
        bool m_filled;
        bool m_cacheMoved;
        vireo_uint32 m_bookmarkBufferSize;
        // Receives the cache table's bookmark of the row appended last;
        // derived tables size it.
        std::vector<unsigned char> m_bookmarkBuffer;

    private:
        // The row-format position's info column, and whether it is read in
        // parts or holds long data; a bad position throws.
        void CheckPosition(vireo_uint16 in_position) const;
        bool IsLongDataPosition(vireo_uint16 in_position) const;

        Support::SwapFile m_memMappedFile;
        Support::AutoPtr<FileMap> m_fileMap;
        Support::AutoPtr<RowForm> m_rowForm;
        Support::AutoPtr<RowList> m_rowList;
        bool m_moved;
        vireo_uint32 m_blockSize;
        std::vector<vireo_uint8> m_partialReadFlags;
        // The info column listed at each row-format position; the bookmark's
        // position holds the info's column count.
        std::vector<vireo_uint16> m_positionColumns;
        Support::AutoPtr<RowlistReader> m_reader;
        Support::AutoPtr<RowlistWriter> m_writer;
        bool m_direct;
    };
}
}

#endif
