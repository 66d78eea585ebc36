#ifndef VIREO_QIX_ROWFORM_H
#define VIREO_QIX_ROWFORM_H

// Packed rows of the SQL engine: a fixed number of columns stored as one byte
// block (flag byte, NULL bitmap, table of column end offsets, then the values
// back to back), columns ordered by decreasing alignment. A row of at most
// 255 bytes uses one-byte offsets, a longer row four-byte offsets.

#include <cstddef>
#include <cstdio>

#include "Support/VireoTypes.h"

namespace Vireo
{
    // One value: a negative leng is NULL (data is then not read), 0 is empty.
    struct val_s
    {
        void* data;
        vireo_int32 leng;
    };

    // A row format. order and inverse exist only when _align > 1; otherwise
    // every column is stored at the position of its index.
    struct rowform_s
    {
        vireo_uint32 ncols;
        // The largest column alignment, a power of two (1 without alignments).
        vireo_uint32 _align;
        // Where the end-offset table starts: flag byte plus NULL bitmap,
        // rounded up to a multiple of 4.
        vireo_uint32 offends_at;
        // Storage position -> column index.
        vireo_uint32* order;
        // Column index -> storage position.
        vireo_uint32* inverse;
    };

    // A new format for in_ncols columns with one alignment byte per column
    // (null: all 1). Null with errno EINVAL for no columns or an alignment that
    // is not a power of two, ENOMEM when out of memory.
    rowform_s* rowform_create(unsigned in_ncols, const unsigned char* in_aligns);

    void rowform_destroy(rowform_s* in_format);

    unsigned rowform_cols(const rowform_s* in_format);

    unsigned rowform_aligned(const rowform_s* in_format);

    // The length of the row that would hold in_values (ncols records, by column).
    size_t rowform_size(const rowform_s* in_format, const val_s* in_values);

    // Packs in_values into io_row->data; io_row->leng must be rowform_size of
    // the same values. Returns the row's length.
    size_t rowform_put(const rowform_s* in_format, const val_s* in_values, val_s* io_row);

    // Points out_values (ncols records, by column) into the row; a NULL column
    // gets leng -1 and keeps its data. The row must be aligned to _align.
    // Returns the row's length.
    size_t rowform_map(const rowform_s* in_format, val_s* out_values, const void* in_row);

    // The value of one column; leng -1 (and no data) for NULL.
    val_s rowform_val(const rowform_s* in_format, const void* in_row, unsigned in_column);

    // The row's stored length, or 0 when a non-zero in_available does not
    // reach the end of the offset table.
    size_t rowform_leng(const rowform_s* in_format, const void* in_row, size_t in_available);

    // Describes the format on the stream (standard error when null).
    void rowform_dump(const rowform_s* in_format, FILE* in_stream);
}

#endif
