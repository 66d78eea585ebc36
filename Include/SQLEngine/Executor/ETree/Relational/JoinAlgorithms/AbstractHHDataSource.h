#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ABSTRACTHHDATASOURCE_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_ABSTRACTHHDATASOURCE_H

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
    // What the relational and the file data source share: the needed-data
    // map, the requests per position, the long-data flags and file markers,
    // the info value and its stale mark, the lent cache block, the partition
    // file, and the node operations a data source refuses. Refusals raise
    // SEInvalidOperationException with the operation and the source's file.
    class AbstractHHDataSource : public IHHDataSource
    {
    public:
        ~AbstractHHDataSource() override;

        // The value given last while fresh; once stale, the info cell of the
        // current row, as stored.
        vireo_uint64 ReadInfoColumn() override;

        void UpdateInfoColumn(vireo_uint64 in_value) override;

        void SetIsInfoStale(bool in_isStale) override;

        bool GetIsInfoStale() const override;

        const std::vector<vireo_int16>& GetNeededDataMap() const override;

        vireo_uint16 GetNumNeededCols() const override;

        const std::vector<bool>& GetLongDataFlags() const override;

        // A block while one is lent is refused ("SetCache").
        void SetCache(MemBlock* in_block) override;

        MemBlock* ReleaseCache() override;

        JoinLongDataCache* GetLongDataCache() const override;

        std::vector<Support::DataRequest>& GetDataRequests() override;

        Support::SharedPtr<PartitionFile>& GetPartitionFile() override;

        // The column count names the info entry, which is always needed.
        bool GetDataNeeded(vireo_uint16 in_column) override;

        bool IsOpen() const override;

        vireo_uint32 GetChildCount() const override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNode* GetChild(vireo_uint32 in_index) override;

        ETNodeType GetNodeType() const override;

        void GetBookmark(unsigned char* out_bookmark) override;

        bool GotoBookmark(const unsigned char* in_bookmark) override;

        vireo_uint16 GetBookmarkSize() override;

    protected:
        // in_sourceFile names the source in refusals. The map and the
        // long-data cache are the join's, the partition file shared.
        AbstractHHDataSource(const char* in_sourceFile, bool in_isInfoStale,
                             const std::vector<vireo_int16>& in_dataNeeded, vireo_uint16 in_numNeededCols,
                             JoinLongDataCache* in_longDataCache,
                             const Support::SharedPtr<PartitionFile>& in_partitionFile);

        // Shares the cache block and the partition file; the marker type is
        // the copy's own, and so are the requests made on it.
        AbstractHHDataSource(const AbstractHHDataSource& in_other);

        // Binary of length 8, the type of the long-data cache's markers, made
        // at its first use and kept.
        const Support::SqlTypeMetadata* GetMarkerType();

        // Cell in_position of row in_row of the cache block, read whole or
        // in part as that position's request asks; null for NULL.
        const void* ReadBlockCell(vireo_int16 in_position, vireo_uint32 in_row, vireo_uint32& out_length);

        // Raises SEInvalidOperationException for in_operation.
        [[noreturn]] void Refuse(const char* in_operation) const;

        // A value emptied before it is filled: not NULL, no length.
        static void ClearValue(Support::SqlData* io_value);

        // A request on the caller's type (not cloned) of at most in_maxSize.
        static Support::DataRequest MakeRequest(const Support::SqlTypeMetadata& in_metadata, vireo_int32 in_maxSize);

        bool m_isInfoStale;
        vireo_uint64 m_infoValue;
        std::vector<Support::DataRequest> m_dataRequests;
        const std::vector<vireo_int16>& m_dataNeeded;
        vireo_uint16 m_numNeededCols;
        JoinLongDataCache* m_longDataCache;
        std::vector<bool> m_longDataFlags;
        bool m_isOpen;
        Support::SharedPtr<PartitionFile> m_partitionFile;
        MemBlock* m_memblock;

    private:
        AbstractHHDataSource& operator=(const AbstractHHDataSource&) = delete;

        const char* m_sourceFile;
        Support::AutoPtr<Support::SqlTypeMetadata> m_longDataMetadata;
    };
}
}

#endif
