#ifndef VIREO_RUR_INTEGERTYPEHASHER_H
#define VIREO_RUR_INTEGERTYPEHASHER_H

#include "RUR/RURBinaryHasher.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    // Hashes an integer of LENGTH bytes as its raw bytes.
    template <vireo_uint32 LENGTH>
    class IntegerTypeHasher : public RURBinaryHasher
    {
    public:
        // A null buffer gives the seed; any other must hold exactly LENGTH
        // bytes.
        vireo_uint64 Hash(const void* in_buffer, vireo_uint32 in_length) override
        {
            VIREO_ASSERT(!in_buffer || (in_length == LENGTH));
            return RURBinaryHasher::Hash(in_buffer, LENGTH);
        }
    };
}
}

#endif
