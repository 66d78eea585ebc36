#ifndef VIREO_SUPPORT_CONVERTSLICES_H
#define VIREO_SUPPORT_CONVERTSLICES_H

#include <cstddef>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Cuts in_source (in_length characters, no NUL needed) at the separator
    // offsets in_indices (in_count of them, strictly increasing, fewer than
    // N) into unsigned decimal fields and stores them through io_fields,
    // leading field first; the fields after the last slice become 0. The
    // separators belong to no field.
    //
    // Each slice is read strictly: an optional "+" and one or more digits, at
    // most 4294967295; NumberConversionInvalidDataException or
    // NumberConversionOutOfRangeException passes through, leaving the fields
    // before the failing one stored and the rest untouched. Null pointers and
    // in_count >= N are assertion failures. Instances exist for N = 2 to 5.
    template <std::size_t N>
    void ConvertSlices(const char* in_source, vireo_uint32 in_length,
                       const vireo_uint32* in_indices, vireo_uint32 in_count,
                       vireo_uint32* (&io_fields)[N]);
}
}

#endif
