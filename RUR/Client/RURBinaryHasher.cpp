#include "RUR/RURBinaryHasher.h"

#include <cstdint>

#include <murmurhash.h>

namespace Vireo
{
namespace RUR
{
    RURBinaryHasher::RURBinaryHasher() : m_seed(0)
    {
    }

    RURBinaryHasher::~RURBinaryHasher()
    {
    }

    vireo_uint64 RURBinaryHasher::Hash(const void* in_buffer, vireo_uint32 in_length)
    {
        return HashBytes(in_buffer, in_length, m_seed);
    }

    void RURBinaryHasher::Seed(vireo_uint32 in_seed)
    {
        m_seed = in_seed;
    }

    vireo_uint64 RURBinaryHasher::HashBytes(const void* in_buffer, vireo_uint32 in_length,
                                            vireo_uint32 in_seed)
    {
        if (nullptr == in_buffer)
        {
            return in_seed;
        }
        // The library starts both halves of the state from the seed.
        uint64_t digest[2] = { 0, 0 };
        lmmh_x64_128(in_buffer, in_length, in_seed, digest);
        return digest[0];
    }
}
}
