#ifndef VIREO_SLICK_DESLICK_H
#define VIREO_SLICK_DESLICK_H

// The Slick decoder: loads one chunk at a time and hands its cells out, by
// copy (deslick_get) or as pointers into its own buffers (deslick_map). A
// malformed chunk fails the load with a level-1 trace and leaves the decoder
// cleared; it never reads outside the chunk. Not thread-safe.

#include <cstdio>

#include "Slick/slick.h"

namespace Vireo
{
    struct deslick_s;

    struct DESLICK_STATS
    {
        vireo_uint64 packed;
        vireo_uint64 unpacked;
    };

    // A new empty decoder; null with errno EINVAL for a version above 0, too
    // many columns or a type out of range, and with ENOMEM when memory runs
    // out.
    deslick_s* deslick_create(vireo_uint32 in_ncols, const COLTYPE* in_types, int in_version);

    void deslick_destroy(deslick_s* my);

    void deslick_clear(deslick_s* my);

    // 0 when the chunk loaded, 1 (the decoder cleared) when it is malformed.
    int deslick_load(deslick_s* my, const void* in_chunk, size_t in_size);

    // The row count that heads a chunk; 0 for an empty or truncated count.
    vireo_uint32 deslick_preload_row_count_from_chunk(const void* in_chunk, size_t in_size);

    vireo_uint32 deslick_rows(const deslick_s* my);

    // The buffer size deslick_get needs for the column: 0 when every row is
    // NULL, else the longest value.
    vireo_uint32 deslick_width(const deslick_s* my, vireo_uint32 in_col);

    // Copies one row into the cells' buffers (deslick_width bytes each); a
    // NULL cell gets length -1 and keeps its pointer.
    void deslick_get(deslick_s* my, vireo_uint32 in_row, val_s* io_cells);

    // Points every cell (column c, row r at c * rows + r) into the decoder's
    // buffers, valid until the next load, clear or destroy.
    void deslick_map(deslick_s* my, val_s* out_cells);

    void deslick_stats(const deslick_s* my, DESLICK_STATS* out_stats);

    // The memory estimate the row blocks size themselves by: a formula, the
    // same on every target.
    vireo_uint64 deslick_mem(const deslick_s* my);

    vireo_uint64 deslick_uncompressed_size(const deslick_s* my);

    void deslick_dump(const deslick_s* my, FILE* in_stream);
}

#endif
