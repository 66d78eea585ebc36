#ifndef VIREO_QIX_CITYHASH_H
#define VIREO_QIX_CITYHASH_H

// The 32-bit CityHash function (version 1.1 of the published algorithm): the
// hash of the SQL engine's hash tables and of the column codec's duplicate
// detection. Its values are part of nothing stored: only equal inputs must
// hash equal, and the distribution must be good.

#include <cstddef>

#include "Support/VireoTypes.h"

namespace Vireo
{
    // Hashes in_length bytes; null is allowed with length 0.
    vireo_uint32 CityHash32(const char* in_data, size_t in_length);
}

#endif
