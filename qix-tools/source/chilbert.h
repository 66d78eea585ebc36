#ifndef VIREO_QIX_CHILBERT_H
#define VIREO_QIX_CHILBERT_H

// A compact Hilbert-curve iterator over the grid of block pairs of a block
// join. The relations' sizes are not known in advance: the grid starts
// unbounded, and when the join finds a block number past the end of a
// relation it limits that dimension. Points beyond the limits are skipped,
// the block numbers of a dimension still open are handed out without gaps,
// and once one dimension remains open the grid is walked in stripes along
// it, a limited dimension mirrored at each stripe boundary so that recently
// loaded blocks stay in use.

#include <cstdio>

#include "Support/VireoTypes.h"

namespace Vireo
{
    constexpr vireo_uint32 CHILBERT_MAX_DIMS = 4;

    struct chilbert_s
    {
        vireo_uint32 ndims;
        // Bits per coordinate of the curve in use; grows by ndims at a time.
        vireo_uint32 nbits;
        vireo_uint32 _opendims;
        // The sum of the open dimensions' indices: the open dimension itself
        // once only one is open.
        vireo_uint32 _opendim;
        vireo_uint32 done;
        // One open dimension: the stripe width; none: the grid's size.
        vireo_uint32 _stop;
        // The mirrored dimension of the current stripe; ndims for none.
        vireo_uint32 _flipdim;
        vireo_uint64 i2c;
        // The largest allowed coordinate; 4294967295 while open.
        vireo_int64 _limit[CHILBERT_MAX_DIMS];
        vireo_uint64 _point[CHILBERT_MAX_DIMS];
        // The start of the current stripe along the open dimension.
        vireo_uint32 _dimOffset;
        // A mirrored coordinate x becomes |_flipValue - x|.
        vireo_uint32 _flipValue;
        vireo_uint32 _lastFlip;
        // The largest coordinate seen in the current stripe.
        vireo_uint32 _dimMax[CHILBERT_MAX_DIMS];
        // The largest coordinate handed out.
        vireo_uint64 _limitVisited[CHILBERT_MAX_DIMS];
        // Relabels coordinates of the dimension open last so that they stay
        // gap-free; 0 = not relabelled yet. _remapSize entries.
        vireo_uint32* _remap;
        vireo_uint32 _remapSize;
        vireo_uint32 _remapNext;
        // The dimension left open when all others were limited; ndims before.
        vireo_uint32 _opendimLast;
    };

    // A new iterator for 2 to 4 dimensions; null with EINVAL otherwise.
    chilbert_s* chilbert_create(unsigned in_ndims);

    // Back to the start of the walk.
    void chilbert_reset(chilbert_s* io_it);

    void chilbert_destroy(chilbert_s* in_it);

    // The next point into out_point (ndims coordinates): 0 or the width of a
    // stripe just finished; -1 when no point remains; INT_MIN when the
    // relabelling table cannot be allocated.
    int chilbert_next_point(chilbert_s* io_it, vireo_uint32* out_point);

    // Dimension in_dim has no coordinate beyond in_limit. -1 when it was
    // limited before (nothing changes), else 0.
    int chilbert_limit(chilbert_s* io_it, unsigned in_dim, vireo_int32 in_limit);

    // The open dimension when exactly one is open, else -1.
    int chilbert_opendim(const chilbert_s* in_it);

    // Describes the iterator without a line end (standard error when null).
    void chilbert_dump(const chilbert_s* in_it, FILE* in_stream);

    // Point in_index of the n-dimensional Hilbert curve of in_nbits bits per
    // coordinate (n x bits at most 64).
    void hilbert_i2c(unsigned in_ndims, unsigned in_nbits, vireo_uint64 in_index,
                     vireo_uint64* out_coords);
}

#endif
