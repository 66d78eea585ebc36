#ifndef VIREO_RUR_TEMPORARYTABLE_ROWBLOCKPROPERTIES_H
#define VIREO_RUR_TEMPORARYTABLE_ROWBLOCKPROPERTIES_H

#include "RUR/TemporaryTable/RowProperties.h"

namespace Vireo
{
namespace RUR
{
    // A row layout with its block sizing: raw blocks hold a whole number of
    // rows (at least one); a compressed block's size is the budget of its
    // image. The memory manager is charged the block size plus one row-block
    // object per block.
    class RowBlockProperties : public RowProperties
    {
    public:
        // in_longDataFlags: as RowProperties takes them.
        RowBlockProperties(const IColumns* in_columns, const IColumn* in_appendedColumn,
                           vireo_uint32 in_longDataWidth, vireo_uint64 in_blockSize, bool in_useCompression,
                           const std::vector<vireo_uint8>* in_longDataFlags = nullptr);

        RowBlockProperties(const RowBlockProperties& in_other);

        RowBlockProperties& operator=(const RowBlockProperties& in_other);

        ~RowBlockProperties() override;

        // Checks one stored raw row: indicators 0 or 1, lengths within their
        // cells. Throws "InvalidTemporaryTableData".
        void Validate(const unsigned char* in_rowBuffer) const;

        vireo_uint64 m_maxBlockSize;
        vireo_uint64 m_blockMemorySize;
        vireo_uint32 m_rowsPerBlock;

    private:
        void PrepareBlockInfo(vireo_uint64 in_blockSize);
    };
}
}

#endif
