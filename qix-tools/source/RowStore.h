#ifndef VIREO_QIX_ROWSTORE_H
#define VIREO_QIX_ROWSTORE_H

// A grid of values, rows by a fixed number of columns, kept in one growing
// byte buffer and serialised into a flat block and back. Cell (row, column)
// is entry row x columns + column; a cell never written but below the
// highest written one reads as NULL.
//
// Block (machine byte order): n (u32), n entries of {offset u32, leng i32},
// m (u32), m data bytes; 8 + 8n + m bytes in all. The column count and the
// alignments are not in the block: the loading store must have the same.

#include <cstddef>
#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
    // A value of the row store: a negative leng is NULL, 0 empty.
    struct Val
    {
        vireo_int32 leng;
        void* data;
    };

    class RowStore
    {
    public:
        // in_aligned gives the alignment (1, 2, 4 or 8) of the leading
        // columns; later columns have alignment 1.
        RowStore(vireo_uint32 in_colCount, const std::vector<vireo_int8>& in_aligned);

        // Stores the value in cell (in_row, in_col). A value no larger than
        // the cell's present one reuses its place; a larger one is appended.
        void Put(const Val& in_val, vireo_uint32 in_col, vireo_uint32 in_row);

        // One Val per cell (CellCount of them), pointing into the store
        // until the next Put or Load.
        void Map(Val* out_vals) const;

        vireo_uint32 ColumnCount() const
        {
            return _colCount;
        }

        size_t CellCount() const
        {
            return _vals.size();
        }

        // The bytes Save writes.
        size_t SaveSize() const;

        // Writes the block (SaveSize bytes) and returns its length.
        size_t Save(unsigned char* out_block) const;

        // Replaces the cells and data with the block, which must lie within
        // in_len bytes; returns the block's length.
        size_t Load(const unsigned char* in_block, size_t in_len);

        // The stored length of cell (in_row, in_col), -1 for NULL; the cell
        // must exist.
        vireo_int32 Len(vireo_uint32 in_row, vireo_uint32 in_col) const;

        // The first byte of cell (in_row, in_col), valid until the next Put
        // or Load; null when the store holds no data. The cell must exist.
        const unsigned char* DataOf(vireo_uint32 in_row, vireo_uint32 in_col) const;

        // Empties the cells and the data, keeping what the arrays reserved.
        void Clear();

        // Make the arrays reserve room for at least that many bytes of data
        // or cells (std::vector::reserve).
        void ReserveData(size_t in_bytes);
        void ReserveCells(size_t in_cells);

        // What the arrays hold reserved: 8 bytes a cell, a byte a data byte
        // and one per alignment.
        size_t ReservedBytes() const;

        size_t DataCapacity() const
        {
            return _data.capacity();
        }

        size_t CellCapacity() const
        {
            return _vals.capacity();
        }

    private:
        struct _Val
        {
            vireo_uint32 offset;
            vireo_int32 leng;
        };

        vireo_uint32 _colCount;
        std::vector<vireo_int8> _aligned;
        std::vector<_Val> _vals;
        std::vector<vireo_uint8> _data;
    };
}

#endif
