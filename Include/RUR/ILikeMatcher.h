#ifndef VIREO_RUR_ILIKEMATCHER_H
#define VIREO_RUR_ILIKEMATCHER_H

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // One compiled LIKE pattern; one thread at a time.
    class ILikeMatcher
    {
    public:
        virtual ~ILikeMatcher();

        // Whether the value, bytes in the matcher's encoding, matches.
        virtual bool Match(const void* in_data, vireo_uint32 in_length) const = 0;
    };
}
}

#endif
