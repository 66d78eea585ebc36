#ifndef VIREO_RUR_RURBINARYHASHER_H
#define VIREO_RUR_RURBINARYHASHER_H

#include "Support/IHasher.h"

namespace Vireo
{
namespace RUR
{
    // The first 64-bit word of MurmurHash3 x64-128 over the bytes as they
    // are, started from the seed.
    class RURBinaryHasher : public Support::IHasher
    {
    public:
        RURBinaryHasher();

        ~RURBinaryHasher() override;

        // A null buffer gives the seed.
        vireo_uint64 Hash(const void* in_buffer, vireo_uint32 in_length) override;

        void Seed(vireo_uint32 in_seed) override;

        // The routine itself, for hashers that prepare their bytes first.
        static vireo_uint64 HashBytes(const void* in_buffer, vireo_uint32 in_length,
                                      vireo_uint32 in_seed);

    protected:
        // For hashers that hash through another routine.
        vireo_uint32 GetSeed() const
        {
            return m_seed;
        }

    private:
        vireo_uint32 m_seed;
    };
}
}

#endif
