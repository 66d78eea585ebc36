#ifndef VIREO_SLICK_ENSLICK_H
#define VIREO_SLICK_ENSLICK_H

// The Slick encoder: collects one row block column by column and saves it as
// a chunk. One encoder may serve block after block: a save clears the cells,
// while the per-column back-off of duplicate detection and Huffman coding,
// the options and the buffer capacities carry over. Not thread-safe.

#include <cstdio>

#include "Slick/slick.h"

namespace Vireo
{
    struct enslick_s;

    enum ENSLICK_OPT : vireo_uint32
    {
        // The Huffman threshold of an ETC column in percent (80 by default, 0
        // switches coding off): a block is coded only when the code takes
        // less than this share of the raw bytes.
        ENSLICK_OPT_HUFFINESS = 0
    };

    // A new encoder with every column cleared; null with errno EINVAL for a
    // version above 0, no columns or a type out of range.
    enslick_s* enslick_create(vireo_uint32 in_ncols, const COLTYPE* in_types, int in_version);

    void enslick_destroy(enslick_s* my);

    void enslick_clear(enslick_s* my);

    void enslick_set(enslick_s* my, vireo_uint32 in_col, ENSLICK_OPT in_option, int in_value);

    // One row: cell i goes into column i.
    void enslick_put(enslick_s* my, const val_s* in_cells);

    // One cell; a negative length puts NULL.
    void enslick_putval(enslick_s* my, vireo_uint32 in_col, const void* in_value, vireo_int32 in_length);

    // in_count cells of one column: cell j starts at in_values[j] +
    // in_bytePos. Returns the number of cells put.
    vireo_uint32 enslick_putcol(enslick_s* my, vireo_uint32 in_col, vireo_uint32 in_count,
                                size_t in_bytePos, const void* const* in_values,
                                const vireo_int32* in_lengths);

    // The row count common to all columns, negative when two differ.
    vireo_int64 enslick_rows(const enslick_s* my);

    // A bound on the bytes enslick_save would write now.
    size_t enslick_size(const enslick_s* my);

    // Writes the chunk into out_chunk (enslick_size bytes) and clears the
    // columns; the chunk's length, 1 for no rows, -1 when the columns' row
    // counts differ.
    vireo_int64 enslick_save(enslick_s* my, void* out_chunk);

    // Value bytes put since the last clear.
    vireo_uint64 enslick_uncompressed_size(const enslick_s* my);

    // The memory estimate the row blocks size themselves by: a formula, the
    // same on every target.
    vireo_uint64 enslick_mem(const enslick_s* my);

    void enslick_dump(const enslick_s* my, FILE* in_stream);
}

#endif
