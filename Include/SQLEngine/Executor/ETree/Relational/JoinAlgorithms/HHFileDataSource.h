#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HHFILEDATASOURCE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_HHFILEDATASOURCE_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IHHDataSource.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}
namespace SQLEngine
{
    // A spilled hash-join partition: one block chain of the partition file.
    // While writing, whole memory blocks are appended; when reading, rows
    // come back a block at a time through the cache block that the partition
    // state lends. Rows are laid out by the input's needed-data map, as the
    // relational source stores them.
    class HHFileDataSource : public IHHDataSource
    {
    public:
        // A writer for a new partition of in_source's input.
        HHFileDataSource(IHHDataSource* in_source, vireo_uint64 in_partitionNum);

        // Shares the cache block: copy only a source with none lent.
        HHFileDataSource(const HHFileDataSource& in_other);

        ~HHFileDataSource() override;

        const void* GetColumn(vireo_uint32& out_length, vireo_uint16 in_columnNum) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        vireo_uint64 ReadInfoColumn() override;

        void UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length) override;

        void UpdateInfoColumn(vireo_uint64 in_value) override;

        void SetIsInfoStale(bool in_isStale) override;

        bool GetIsInfoStale() const override;

        // The partition's next block; true while more follow.
        bool LoadBlock(MemBlock& io_block) override;

        // Only while writing.
        void WriteBlock(MemBlock& in_block) override;

        void Destroy() override;

        const std::vector<vireo_int16>& GetNeededDataMap() const override;

        vireo_uint16 GetNumNeededCols() const override;

        const std::vector<bool>& GetLongDataFlags() const override;

        void SetCache(MemBlock* in_block) override;

        MemBlock* ReleaseCache() override;

        JoinLongDataCache* GetLongDataCache() const override;

        std::vector<Support::DataRequest>& GetDataRequests() override;

        bool IsFileDataSource() const override;

        Support::SharedPtr<PartitionFile>& GetPartitionFile() override;

        // The column count names the info entry, which is always needed.
        bool GetDataNeeded(vireo_uint16 in_column) override;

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

        bool IsOpen() const override;

        vireo_uint32 GetChildCount() const override;

        Support::vireo_wstring GetLogString() const override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNode* GetChild(vireo_uint32 in_index) override;

        ETNodeType GetNodeType() const override;

        void GetBookmark(unsigned char* out_bookmark) override;

        bool GotoBookmark(const unsigned char* in_bookmark) override;

        vireo_uint16 GetBookmarkSize() override;

        // The next row, block by block through the lent cache block; rows
        // are read again from the first block after the end. Ends writing.
        bool DoMove(const ETMoveRequest& in_request) override;

    private:
        HHFileDataSource& operator=(const HHFileDataSource&) = delete;

        void LoadBlock();

        bool m_isInfoStale;
        vireo_uint64 m_infoValue;
        MemBlock* m_memblock;
        vireo_uint64 m_partitionNum;
        Support::SharedPtr<PartitionFile> m_partitionFile;
        std::vector<Support::DataRequest> m_dataRequests;
        bool m_hasMoreBlocks;
        vireo_int32 m_currentRow;
        RUR::IColumns* m_columns;
        const std::vector<vireo_int16>& m_dataNeeded;
        vireo_uint16 m_numNeededCols;
        JoinLongDataCache* m_longDataCache;
        Support::AutoPtr<Support::SqlTypeMetadata> m_longDataMetadata;
        std::vector<bool> m_longDataFlags;
        vireo_uint32 m_rowCount;
        bool m_isOpen;
        bool m_isWriting;
    };
}
}

#endif
