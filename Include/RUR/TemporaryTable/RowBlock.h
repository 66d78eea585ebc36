#ifndef VIREO_RUR_TEMPORARYTABLE_ROWBLOCK_H
#define VIREO_RUR_TEMPORARYTABLE_ROWBLOCK_H

#include <vector>

#include "Slick/slick.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
struct enslick_s;
struct deslick_s;

namespace Support
{
    class SqlData;
}
namespace RUR
{
    class RowBlockProperties;

    // A run of consecutive rows of one temporary result, raw (rows of a
    // fixed size in one byte array, cells written and read in place) or
    // compressed (values to the column encoder while appending; the saved
    // image decoded whole for reading). Its image is what the swap device
    // stores: the whole byte array of a raw block, the chunk of a compressed
    // one. The layout belongs to the swap manager and must outlive the block.
    class RowBlock
    {
    public:
        explicit RowBlock(const RowBlockProperties& in_properties);

        ~RowBlock();

        void PrepareWrite();

        // Starts a new row; false when the block is full or closed.
        bool AppendRow();

        // One cell of the current row; null data writes NULL.
        void WriteData(vireo_uint16 in_column, const void* in_data, vireo_uint32 in_length);

        void WriteData(vireo_uint16 in_column, const Support::SqlData* in_data);

        // Copies the other block's row into the current row.
        void WriteRow(const RowBlock& in_other, vireo_uint64 in_row);

        // Reads one cell; true when more of the value remains.
        bool RetrieveData(vireo_uint64 in_row, vireo_uint16 in_column, Support::SqlData* io_data,
                          vireo_int32 in_offset, vireo_int32 in_maxSize);

        // Takes over the other block's encoder, with a new row estimate.
        void TransferSlick(RowBlock& io_other);

        // Saves the encoder's rows as the compressed image.
        void Serialize();

        // The image's buffer: a positive in_length sizes a compressed image;
        // io_length comes back as the image's size.
        unsigned char* GetBuffer(vireo_int64& io_length);

        void PrepareRead();

        // The rows an image read back holds; raw rows are checked.
        void Update(vireo_uint64 in_startRow, vireo_uint32 in_numRows);

        void Validate();

        void Reset();

        void Flushed();

        bool IsFlushed() const { return m_flushed; }

        bool IsWritable() const;

        bool IsReadable() const;

        bool HasRow(vireo_uint64 in_row) const
        {
            return (in_row >= m_startRowNum) && (in_row - m_startRowNum < m_numRows);
        }

        void CheckColumn(vireo_uint16 in_column) const;

        // A readable cell of the block's row (unchecked): pointer and length,
        // length -1 for NULL. Read in place by the row comparators of sorts.
        val_s GetCell(vireo_uint64 in_row, vireo_uint16 in_column) const;

        void CheckColumnsWritten(bool in_flag);

        void CloseForAppend() { m_openForAppend = false; }

        bool HoldsEncoder() const { return nullptr != m_enslick; }

        // The encoder's memory estimate, 0 without one.
        vireo_uint64 GetEncoderMemory() const;

        // Empties the encoder of its rows, keeping it for the next block.
        void ClearEncoder();

        // Destroys a surplus encoder.
        void DropEncoder();

        const RowBlockProperties* m_properties;
        vireo_uint32 m_writableRows;
        vireo_uint64 m_startRowNum;
        vireo_uint32 m_numRows;

    private:
        RowBlock(const RowBlock&) = delete;
        RowBlock& operator=(const RowBlock&) = delete;

        void InitSlickColTypes();

        void WriteToCompressionTool(vireo_uint16 in_column, const void* in_data, vireo_uint32 in_length);

        void WriteToDataBlock(vireo_uint16 in_column, const void* in_data, vireo_uint32 in_length);

        void AllocateDataBlock();

        void ForgetDecoder();

        bool m_flushed;
        std::vector<bool> m_columnWritten;
        std::vector<val_s> m_slickDataMap;
        std::vector<unsigned char> m_compSlickData;
        enslick_s* m_enslick;
        deslick_s* m_deslick;
        unsigned char* m_dataBlock;
        std::vector<COLTYPE> m_colTypes;
        vireo_uint64 m_currentRowOffset;
        vireo_uint64 m_locatedRow;
        bool m_openForAppend;
    };
}
}

#endif
