#ifndef VIREO_SUPPORT_IHASHER_H
#define VIREO_SUPPORT_IHASHER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Hashes values of one column for the engine's hash tables; one thread
    // at a time.
    class IHasher
    {
    public:
        virtual ~IHasher();

        virtual vireo_uint64 Hash(const void* in_buffer, vireo_uint32 in_length) = 0;

        // The seed that later Hash calls start from.
        virtual void Seed(vireo_uint32 in_seed) = 0;
    };
}
}

#endif
