#include "RUR/TemporaryTable/RowBlockProperties.h"

#include <cstring>

#include "RUR/TemporaryTable/RowBlock.h"
#include "RUR/TemporaryTable/TemporaryTableErrors.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    RowBlockProperties::RowBlockProperties(const IColumns* in_columns, const IColumn* in_appendedColumn,
                                           vireo_uint32 in_longDataWidth, vireo_uint64 in_blockSize,
                                           bool in_useCompression,
                                           const std::vector<vireo_uint8>* in_longDataFlags) :
        RowProperties(in_columns, in_appendedColumn, in_longDataWidth, in_useCompression, in_longDataFlags),
        m_maxBlockSize(in_blockSize),
        m_blockMemorySize(0),
        m_rowsPerBlock(0)
    {
        PrepareBlockInfo(in_blockSize);
    }

    RowBlockProperties::RowBlockProperties(const RowBlockProperties& in_other) :
        RowProperties(in_other),
        m_maxBlockSize(in_other.m_maxBlockSize),
        m_blockMemorySize(in_other.m_blockMemorySize),
        m_rowsPerBlock(in_other.m_rowsPerBlock)
    {
    }

    RowBlockProperties& RowBlockProperties::operator=(const RowBlockProperties& in_other)
    {
        if (this != &in_other)
        {
            RowProperties::operator=(in_other);
            m_maxBlockSize = in_other.m_maxBlockSize;
            m_blockMemorySize = in_other.m_blockMemorySize;
            m_rowsPerBlock = in_other.m_rowsPerBlock;
        }
        return *this;
    }

    RowBlockProperties::~RowBlockProperties()
    {
    }

    void RowBlockProperties::PrepareBlockInfo(vireo_uint64 in_blockSize)
    {
        if (!m_useCompression)
        {
            const vireo_uint64 rowSize = m_maxRowSize;
            m_rowsPerBlock = (in_blockSize >= rowSize) ? static_cast<vireo_uint32>(in_blockSize / rowSize) : 1;
            m_maxBlockSize = rowSize * m_rowsPerBlock;
        }
        m_blockMemorySize = m_maxBlockSize + sizeof(RowBlock);
    }

    void RowBlockProperties::Validate(const unsigned char* in_rowBuffer) const
    {
        VIREO_ASSERT(in_rowBuffer);
        for (size_t c = 0; c < m_colProperties.size(); ++c)
        {
            const ColumnProperties& properties = m_colProperties[c];
            const unsigned char* cell = in_rowBuffer + properties.m_offset;
            if (cell[0] > 1)
            {
                VIREO_TRACE(1, "Invalid null indicator for column %d: %d", static_cast<int>(c), cell[0]);
                TemporaryTableErrors::ThrowRUR(L"InvalidTemporaryTableData");
            }
            if (properties.m_hasLength)
            {
                vireo_uint32 length;
                memcpy(&length, cell + RAW_CELL_HEADER, sizeof(length));
                const vireo_uint32 capacity = properties.m_width - RAW_CELL_HEADER - RAW_CELL_LENGTH;
                if (length > capacity)
                {
                    VIREO_TRACE(1, "Invalid length for column %d: was %u, expected max of %u", static_cast<int>(c),
                                length, capacity);
                    TemporaryTableErrors::ThrowRUR(L"InvalidTemporaryTableData");
                }
            }
        }
    }
}
}
