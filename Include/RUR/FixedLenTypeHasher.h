#ifndef VIREO_RUR_FIXEDLENTYPEHASHER_H
#define VIREO_RUR_FIXEDLENTYPEHASHER_H

#include <cstring>

#include "RUR/RURBinaryHasher.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    // Hashes one date, time, interval or GUID record through the value
    // type's own hash, so that the hash follows the value's fields.
    template <class ZUZTypeClass>
    class FixedLenTypeHasher : public RURBinaryHasher
    {
    public:
        // A null buffer gives the seed; any other must hold one record.
        vireo_uint64 Hash(const void* in_buffer, vireo_uint32 in_length) override
        {
            VIREO_ASSERT(!in_buffer || (in_length == sizeof(ZUZTypeClass)));
            if (!in_buffer)
            {
                return GetSeed();
            }
            // A copy, since the caller's buffer need not be aligned for the
            // record.
            ZUZTypeClass value;
            std::memcpy(static_cast<void*>(&value), in_buffer, sizeof(ZUZTypeClass));
            return value.Hash(static_cast<const unsigned char*>(in_buffer), GetSeed());
        }
    };
}
}

#endif
