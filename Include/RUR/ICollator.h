#ifndef VIREO_RUR_ICOLLATOR_H
#define VIREO_RUR_ICOLLATOR_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // Compares two values encoded in the collator's encoding; one thread at
    // a time.
    class ICollator
    {
    public:
        virtual ~ICollator();

        // Negative, zero or positive as the first sorts before, equal to or
        // after the second.
        virtual vireo_int32 Compare(const void* in_string1, vireo_uint32 in_length1,
                                    const void* in_string2, vireo_uint32 in_length2) const = 0;
    };
}
}

#endif
