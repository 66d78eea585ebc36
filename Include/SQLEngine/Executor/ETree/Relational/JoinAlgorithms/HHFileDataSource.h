#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HHFILEDATASOURCE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HHFILEDATASOURCE_H

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/AbstractHHDataSource.h"

namespace Vireo
{
namespace SQLEngine
{
    // A spilled hash-join partition: one block chain of the partition file.
    // While writing, whole memory blocks are appended; when reading, rows
    // come back a block at a time through the cache block that the partition
    // state lends. Rows are laid out by the input's needed-data map, as the
    // relational source stores them.
    class HHFileDataSource : public AbstractHHDataSource
    {
    public:
        // A writer for a new partition of in_source's input.
        HHFileDataSource(IHHDataSource* in_source, vireo_uint64 in_partitionNum);

        // Shares the cache block: copy only a source with none lent.
        HHFileDataSource(const HHFileDataSource& in_other);

        ~HHFileDataSource() override;

        const void* GetColumn(vireo_uint32& out_length, vireo_uint16 in_columnNum) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        using AbstractHHDataSource::UpdateInfoColumn;

        void UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length) override;

        // The partition's next block; true while more follow.
        bool LoadBlock(MemBlock& io_block) override;

        // Only while writing.
        void WriteBlock(MemBlock& in_block) override;

        void Destroy() override;

        bool IsFileDataSource() const override;

        vireo_uint16 GetColumnCount() override;

        RUR::IColumns* GetColumns() override;

        bool GetRowCount(vireo_uint64& out_rowCount) override;

        bool IsOffsetSupported() override;

        void Open(const Context& in_context) override;

        bool MarkCell(vireo_uint16 in_column) override;

        // Long data is read back from the long-data cache through the marker.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        void Reset() override;

        void Close() override;

        Support::vireo_wstring GetLogString() const override;

        // The next row, block by block through the lent cache block; rows
        // are read again from the first block after the end. Ends writing.
        bool DoMove(const ETMoveRequest& in_request) override;

    private:
        HHFileDataSource& operator=(const HHFileDataSource&) = delete;

        void LoadBlock();

        vireo_uint64 m_partitionNum;
        bool m_hasMoreBlocks;
        vireo_int32 m_currentRow;
        RUR::IColumns* m_columns;
        vireo_uint32 m_rowCount;
        bool m_isWriting;
    };
}
}

#endif
