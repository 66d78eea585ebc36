// A Slick chunk as the decoder meets it in a swap file: the first byte picks
// the column types, the rest is the chunk. A load succeeds or fails; after a
// success every cell is read by copy and by map. Exhausted memory
// (std::bad_alloc) is the only exception a damaged chunk may raise.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "Slick/deslick.h"

using namespace Vireo;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

namespace
{
    const std::vector<COLTYPE> COLUMN_SETS[] = {
        { I32 }, { ETC }, { I32, ETC }, { DBL }, { I08 }, { I16 }, { I64 },
        { U08 }, { U16 }, { U32 }, { U64 }, { FLT }, { ETC, DBL }, { U64, ETC },
    };

    // A damaged count may legitimately ask for gigabytes; the fuzzer looks
    // for faults, not for the allocator's limits.
    const vireo_uint32 MAX_ROWS = 1 << 16;

    void ReadAll(deslick_s* io_decoder, vireo_uint32 in_ncols)
    {
        const vireo_uint32 rows = deslick_rows(io_decoder);
        std::vector<std::string> buffers;
        std::vector<val_s> row(in_ncols);
        for (vireo_uint32 c = 0; c < in_ncols; ++c)
        {
            buffers.emplace_back(deslick_width(io_decoder, c) + 1, '\0');
        }
        for (vireo_uint32 c = 0; c < in_ncols; ++c)
        {
            row[c].data = &buffers[c][0];
        }
        for (vireo_uint32 r = 0; r < rows; ++r)
        {
            deslick_get(io_decoder, r, row.data());
            for (vireo_uint32 c = 0; c < in_ncols; ++c)
            {
                if ((row[c].leng > 0) && (static_cast<size_t>(row[c].leng) >= buffers[c].size()))
                {
                    __builtin_trap();
                }
            }
        }
        std::vector<val_s> cells(static_cast<size_t>(in_ncols) * rows);
        deslick_map(io_decoder, cells.data());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* in_data, std::size_t in_size)
{
    if (0 == in_size)
    {
        return 0;
    }
    const std::vector<COLTYPE>& types = COLUMN_SETS[in_data[0] % (sizeof(COLUMN_SETS) / sizeof(COLUMN_SETS[0]))];
    // The chunk in a block of its own size, so that any read past it shows.
    const std::vector<std::uint8_t> chunk(in_data + 1, in_data + in_size);
    if (deslick_preload_row_count_from_chunk(chunk.data(), chunk.size()) > MAX_ROWS)
    {
        return 0;
    }
    const vireo_uint32 ncols = static_cast<vireo_uint32>(types.size());
    deslick_s* decoder = deslick_create(ncols, types.data(), 0);
    try
    {
        const std::uint8_t none = 0;
        if (0 == deslick_load(decoder, chunk.empty() ? &none : chunk.data(), chunk.size()))
        {
            ReadAll(decoder, ncols);
        }
        else if (0 != deslick_rows(decoder))
        {
            __builtin_trap();
        }
    }
    catch (const std::bad_alloc&)
    {
    }
    deslick_destroy(decoder);
    return 0;
}
