#ifndef VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_MEMBLOCK_H
#define VIREO_SQLENGINE_EXECUTOR_ETREE_RELATIONAL_JOINALGORITHMS_MEMBLOCK_H

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
class RowStore;

namespace Support
{
    class SqlData;
}
namespace SQLEngine
{
    // Rows of one join input in memory under a byte budget: a row store of
    // packed cells (offset and length, -1 for NULL) and data bytes, with the
    // limit its owner raises as memory is assigned and the largest size one
    // row can add. Rows are written value by value in column order; a row is
    // counted once all its columns are written.
    //
    // Image (Save, Load; native byte order): N (u32 cells), N x {offset i32,
    // length i32}, D (u32), D data bytes; GetSize() = 8 + 8N + D. The column
    // count is not in the image: the loading block must have the saver's.
    //
    // A block built with 0 columns has no row store, and every operation
    // that needs one fails the assertion "!m_rowStore.IsNull()". Load of an
    // image that does not fit its length exactly, or whose cells point
    // outside its data, raises "InvalidOperation" ("Load") and leaves the
    // block as it was. The owner deletes the block.
    class MemBlock
    {
    public:
        MemBlock(vireo_uint16 in_numCols, vireo_uint64 in_maxRowSize);

        virtual ~MemBlock();

        // A new empty row store of the same column count, freeing all memory;
        // the limit and the maximum row size stay.
        virtual void Reset();

        // Whether one more row fits: the image size (in_useSize) or the
        // reserved memory, plus the maximum row size, within the limit.
        virtual bool CanAppendRow(bool in_useSize) const;

        // At most in_maxSize bytes (-1: the rest) of cell (in_row, in_column)
        // from in_offset into io_data; true while more remains. A NULL cell
        // makes io_data NULL and answers false. The position is not checked.
        virtual bool RetrieveData(vireo_uint16 in_column, vireo_uint32 in_row, Support::SqlData* io_data,
                                  vireo_int32 in_offset, vireo_int32 in_maxSize) const;

        // Appends the next cell: NULL for a null pointer or a NULL value.
        virtual void WriteData(Support::SqlData* in_data);

        // Appends the next cell; in_length -1 is NULL.
        virtual void WriteData(const void* in_bytes, vireo_int32 in_length);

        // Rewrites cell (in_row, in_col) in place with a value of its length.
        virtual void UpdateColumn(const void* in_bytes, vireo_int32 in_length, vireo_uint32 in_col,
                                  vireo_uint32 in_row);

        // Replaces the content with the image of exactly in_length bytes.
        virtual void Load(const void* in_bytes, vireo_uint32 in_length);

        // Writes the image into at least GetSize() bytes; its length.
        virtual vireo_uint32 Save(void* out_bytes) const;

        virtual vireo_uint32 GetSize() const;

        // The data area at the limit, the cells for in_rows rows; more than
        // 0x1FFFFFFF cells raise std::length_error "vector::reserve".
        virtual void Reserve(vireo_uint32 in_rows);

        // Empties the cells and the data, keeping their capacity.
        virtual void Clear();

        virtual vireo_uint32 GetNumRows() const;

        // 0 without a row store.
        virtual vireo_uint16 GetNumCols() const;

        // The stored lengths of the row's cells summed, a NULL counting -1.
        virtual vireo_int64 GetRowSize(vireo_uint32 in_row) const;

        // The least limit with which one row fits into an empty block.
        virtual vireo_uint64 GetRequiredMemory() const;

        virtual void IncreaseMemLimit(vireo_uint64 in_bytes);

        // Cuts the limit to the memory in use; the bytes given up.
        virtual vireo_int64 ReduceMemoryUsage();

        // Drops the whole limit; the content stays.
        virtual void RecycleMemory();

        // The arrays' reserved capacity plus the row store's own 40 bytes.
        virtual vireo_int64 GetMemUsage() const;

    private:
        MemBlock(const MemBlock&) = delete;
        MemBlock& operator=(const MemBlock&) = delete;

        // The three checks of an image against its length; false when one
        // fails.
        static bool IsSoundImage(const unsigned char* in_bytes, vireo_uint32 in_length);

        vireo_uint64 m_memLimit;
        vireo_uint64 m_maxRowSize;
        Support::AutoPtr<RowStore> m_rowStore;
    };
}
}

#endif
