#ifndef VIREO_RUR_EXACTNUMERICHASHER_H
#define VIREO_RUR_EXACTNUMERICHASHER_H

#include "RUR/RURBinaryHasher.h"

namespace Vireo
{
namespace RUR
{
    // Hashes an exact-numeric record through its canonical key, so that
    // equal numbers of different scale hash alike.
    class ExactNumericHasher : public RURBinaryHasher
    {
    public:
        // A null buffer gives the seed; any other must hold one record.
        vireo_uint64 Hash(const void* in_buffer, vireo_uint32 in_length) override;
    };
}
}

#endif
