/*
 * Hashes one exact numeric value, with a null buffer giving the bare seed.
 */
#include "RUR/ExactNumericHasher.h"

#include <cstring>

#include "Support/Vireo.h"
#include "Support/ZUZExactNumericType.h"

using Vireo::Support::ZUZExactNumericType;

namespace Vireo
{
namespace RUR
{
    vireo_uint64 ExactNumericHasher::Hash(const void* in_buffer, vireo_uint32 in_length)
    {
        VIREO_ASSERT(!in_buffer || (in_length == sizeof(ZUZExactNumericType)));
        if (!in_buffer)
        {
            return GetSeed();
        }
        ZUZExactNumericType value;
        // Copying into a local gives the value its proper alignment, whatever address in_buffer
        // has.
        std::memcpy(static_cast<void*>(&value), in_buffer, sizeof(ZUZExactNumericType));
        return value.Hash(GetSeed());
    }
}
}
