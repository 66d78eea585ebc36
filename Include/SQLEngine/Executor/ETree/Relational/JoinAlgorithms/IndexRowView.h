#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_INDEXROWVIEW_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_INDEXROWVIEW_H

#include <vector>

#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IRowView.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}
namespace Support
{
    class SqlTypeMetadata;
}
namespace SQLEngine
{
    class MemBlock;

    // A cursor over rows held in memory blocks, addressed as (block, row).
    // The data-needed layout maps each input column to its block column (or
    // a negative number when it is not stored), with the info column last;
    // a long-data column holds its 8-byte cache marker and reads as binary.
    // The blocks, the column metadata and the layout belong to the caller.
    class IndexRowView : public IRowView
    {
    public:
        IndexRowView(const std::vector<MemBlock*>& in_blocks, RUR::IColumns* in_columnMeta,
                     const std::vector<vireo_int16>& in_dataNeeded, vireo_uint16 in_numBlockColumns);

        IndexRowView(MemBlock* in_block, RUR::IColumns* in_columnMeta, const std::vector<vireo_int16>& in_dataNeeded,
                     vireo_uint16 in_numBlockColumns);

        ~IndexRowView() override;

        // The bytes stay valid until the same column is read again.
        const void* GetColumn(vireo_uint32& out_length, vireo_uint16 in_columnNum) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        // The cached value while fresh; otherwise the stored cell, neither
        // cached nor freshened (the row hasher does both).
        vireo_uint64 ReadInfoColumn() override;

        // Rewrites the current row's stored info cell in place.
        void UpdateInfoColumn(const void* in_bytes, vireo_int32 in_length) override;

        void UpdateInfoColumn(vireo_uint64 in_value) override;

        void SetIsInfoStale(bool in_isStale) override;

        bool GetIsInfoStale() const override;

        // The row number is checked only when a column is read; the stale
        // flag is the caller's to set.
        void SetRowNum(vireo_uint32 in_blockNum, vireo_uint32 in_rowNum);

        void Reset(const std::vector<MemBlock*>& in_blocks);

        void Reset(MemBlock* in_block);

    private:
        void InitializeDataRequests(vireo_uint16 in_numBlockColumns);

        // Binary of length 8: the long-data markers and the info cell.
        const Support::SqlTypeMetadata& MarkerType();

        bool m_isInfoStale;
        vireo_uint64 m_infoValue;
        std::vector<MemBlock*> m_memBlocks;
        const std::vector<vireo_int16>& m_dataNeeded;
        vireo_int32 m_currentRow;
        vireo_int32 m_currentBlock;
        RUR::IColumns* m_columnMeta;
        std::vector<Support::DataRequest> m_dataRequests;
        Support::AutoPtr<Support::SqlTypeMetadata> m_longDataMetadata;
    };
}
}

#endif
